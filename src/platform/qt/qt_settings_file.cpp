/*
 * Works out where the settings file lies and checks its kind and size on disk, without reading its
 * contents.
 */
#include "platform/qt/qt_settings_file.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zintara {

QString UserSettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" +
           QCoreApplication::organizationName() + "/" + QCoreApplication::applicationName() + ".conf";
}

bool SettingsFileCanBeOpened(const QString& file) {
    struct stat st;
    // stat follows links, so a link to a regular file passes; a failing stat counts as no file
    // yet.
    if (::stat(QFile::encodeName(file).constData(), &st) != 0) return true;
    return S_ISREG(st.st_mode);
}

std::string SetAsideOversizedSettings(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile() || static_cast<uint64_t>(info.size()) <= kMaxSettingsFileBytes) return {};
    const QString aside = file + ".refused";
    // QFile::rename does not replace an existing file, so an earlier .refused has to go first.
    QFile::remove(aside);
    if (!QFile::rename(file, aside)) return {};
    return QFile::encodeName(aside).toStdString();
}

}  // namespace zintara
