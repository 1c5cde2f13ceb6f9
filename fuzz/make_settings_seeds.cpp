// Writes the settings fuzzer's seeds as Qt writes the window's settings: a remembered
// set read from each SET.json given, the set that comes with the program, and the
// other keys the window keeps.
//   zintara-fuzz-settings-seeds DIR SET.json...

#include <QFile>
#include <QSettings>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zintara-fuzz-settings-seeds DIR SET.json...\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    auto write = [&](const QString& name, const QString& set, const QString& file) {
        QSettings settings(dir + "/" + name + ".conf", QSettings::IniFormat);
        settings.setValue("templates/set", set);
        settings.setValue("templates/file", file);
        settings.setValue("window/live", "1");
        settings.setValue("window/pen", "3");
        settings.setValue("files/recent", "/tmp/a.bmp");
        settings.sync();
        return settings.status() == QSettings::NoError;
    };
    bool written = write("drawn", ":drawn", "") && write("built-in", "", "");
    for (int i = 2; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) return 1;
        written = written && write("set-" + QString::number(i - 1), QString::fromUtf8(file.readAll()),
                                   QString::fromLocal8Bit(argv[i]));
    }
    return written ? 0 : 1;
}
