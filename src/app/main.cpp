// zintara: draw a shape, open a BMP file or import a picture, press "FFT", and see how
// much the spectrum resembles a circle, a triangle, a cross and a square.
//   zintara [FILE.bmp]

#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/application_title.h"
#include "app/recognizer_app.h"
#include "app/recognizer_dialog.h"
#include "base/atomic_write.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_settings_file.h"
#include "platform/qt/qt_translations.h"
#include "res/resources.h"
#include "res/window_texts.h"

namespace {

constexpr const char kUsage[] =
    "Usage: zintara [FILE.bmp]\n"
    "Draw a shape with the mouse (or open a 128 x 128 8-bit BMP file), press FFT, and see\n"
    "how much its Fourier spectrum resembles a circle, a triangle, a cross and a square.\n"
    "\n"
    "  FILE.bmp   open this file at start, as the Open button would; a picture it\n"
    "             refuses (PNG, JPEG, a BMP of another size or depth) is imported\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

// The X display's connection of the check below, kept open until Qt has its own: a
// server that resets or ends when its last client leaves would otherwise be going
// away just as Qt connects.
class DisplayCheck {
public:
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;
    DisplayCheck() = default;
    ~DisplayCheck() { Release(); }

    // Whether the X display can be reached. Qt ends the process when it cannot, so
    // this is asked first; other platforms (Wayland, offscreen) are left to Qt.
    // `where` names the window system for a later failure.
    bool Reach(std::string& display, std::string& where) {
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0) {
            where = std::string("with the platform ") + platform;
            return true;
        }
        const char* x = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((!x || !*x) && wayland && *wayland && !platform) {
            where = std::string("on the Wayland display ") + wayland;
            return true;
        }
        display = x && *x ? x : "(DISPLAY is not set)";
        where = "on the display " + display;
        if (!x || !*x) return false;
        connection_ = xcb_connect(nullptr, nullptr);
        return xcb_connection_has_error(connection_) == 0;
    }
    void Release() {
        if (connection_) xcb_disconnect(connection_);
        connection_ = nullptr;
    }

private:
    xcb_connection_t* connection_ = nullptr;
};

// What goes to standard error while the program connects to the display (Qt's
// messages, and the X library's, which writes there itself), held back in a file:
// given on once the window system is up, and replaced by one line when it cannot be.
class HeldStandardError {
public:
    void Hold() {
        std::fflush(stderr);
        held_ = std::tmpfile();
        saved_ = ::dup(STDERR_FILENO);
        if (held_ && saved_ >= 0) ::dup2(::fileno(held_), STDERR_FILENO);
    }
    // Ends the holding; what was held follows when `giveOn`.
    void Release(bool giveOn) {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
        if (!held_) return;
        if (giveOn) {
            std::rewind(held_);
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, held_)) > 0) std::fwrite(buffer, 1, n, stderr);
        }
        std::fclose(held_);
        held_ = nullptr;
    }

private:
    FILE* held_ = nullptr;
    int saved_ = -1;
};

HeldStandardError heldError;
const std::string* startingWhere = nullptr;

// Qt ends the process on a fatal message, as when it cannot connect after all.
void EndOnFatalQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        heldError.Release(false);
        std::fprintf(stderr, "zintara: cannot open a window %s\n", startingWhere->c_str());
        std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
    zintara::KeepFileSizeLimitFromEndingProcess();
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::printf("zintara %s\n", ZINTARA_VERSION);
            return 0;
        }
        if ((argument.size() > 1 && argument[0] == '-') || !file.empty()) {
            std::fprintf(stderr, "zintara: unexpected argument '%s'\n%s", argv[i], kUsage);
            return 2;
        }
        file = argument;
    }
    std::string display;
    std::string where;
    DisplayCheck check;
    heldError.Hold();
    if (!check.Reach(display, where)) {
        heldError.Release(false);
        std::fprintf(stderr, "zintara: cannot reach the display %s\n", display.c_str());
        return 1;
    }

    startingWhere = &where;
    const QtMessageHandler previous = qInstallMessageHandler(EndOnFatalQtMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    check.Release();
    heldError.Release(true);
    zintara::InstallTranslations(application);
    // The title is the executable's name without its extension: every message box
    // is captioned with it.
    const QString title = QString::fromLocal8Bit(zintara::ApplicationTitle(argv[0]).c_str());
    QApplication::setApplicationName(title);
    QApplication::setOrganizationName("zintara");  // where the settings are kept
    QApplication::setWindowIcon(zintara::ToIcon(zintara::ProgramIcon()));

    zintara::QtDialogHost host(title, zintara::ProgramIcon(), zintara::MakePencilCursor());
    const QString settingsFile = zintara::UserSettingsFile();
    if (!zintara::SettingsFileCanBeOpened(settingsFile)) {
        host.KeepSettingsInMemory();
        host.ShowMessage(zintara::kSettingsFileRefusedMessage, zintara::MessageIcon::kWarning,
                         QFile::encodeName(settingsFile).toStdString() +
                             ": not a regular file: the default settings are used, and nothing is remembered");
    }
    const std::string setAside = zintara::SetAsideOversizedSettings(settingsFile);
    if (!setAside.empty())
        host.ShowMessage(zintara::kRememberedSetRefusedMessage, zintara::MessageIcon::kWarning,
                         "the settings file is larger than 4 MiB: set aside as " + setAside);
    zintara::CRecognizerApp app;
    app.InitInstance(host, file);
    return 0;
}
