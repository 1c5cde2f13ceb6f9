/*
 * Chooses the interface language from the environment and installs the matching translator.
 */
#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdlib>
#include <cstring>

namespace zintara {

bool LocaleAsksForEnglish() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides alone: LC_ALL=ja_JP with LANG=en_US is not English.
        if (value && *value) return std::strncmp(value, "en", 2) == 0;
    }
    return false;
}

void InstallTranslations(QCoreApplication& application) {
    // The application keeps only pointers to installed translators, so they are static to outlive
    // this call.
    static QTranslator own, standard;
    if (LocaleAsksForEnglish()) {
        if (own.load(":/i18n/zintara_en.qm")) application.installTranslator(&own);
        return;
    }
    if (standard.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&standard);
}

}  // namespace zintara
