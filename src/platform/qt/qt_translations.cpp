#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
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
    static QTranslator own, standard, missing;
    if (LocaleAsksForEnglish()) {
        if (own.load(":/i18n/zintara_en.qm")) application.installTranslator(&own);
        return;
    }
    // The file dialog's dates and file types (from the MIME database) in Japanese too,
    // also under the C locale.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    if (standard.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&standard);
    // Installed last, asked first: the few words qtbase_ja lacks.
    if (missing.load(":/i18n/qt_missing_ja.qm")) application.installTranslator(&missing);
}

}  // namespace zintara
