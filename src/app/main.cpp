// zintara: draw a shape, open a BMP file or import a picture, press "FFT", and see how
// much the spectrum resembles a circle, a triangle, a cross and a square.
//   zintara [FILE.bmp]

#include <xcb/xcb.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/application_title.h"
#include "app/recognizer_app.h"
#include "app/recognizer_dialog.h"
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

// Whether the X display can be reached. Qt ends the process when it cannot, so this
// is asked first; other platforms (Wayland, offscreen) are left to Qt.
bool DisplayReachable(std::string& display) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && wayland && *wayland && !platform) return true;
    display = x && *x ? x : "(DISPLAY is not set)";
    if (!x || !*x) return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

}  // namespace

int main(int argc, char** argv) {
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
    if (!DisplayReachable(display)) {
        std::fprintf(stderr, "zintara: cannot reach the display %s\n", display.c_str());
        return 1;
    }

    QApplication application(argc, argv);
    zintara::InstallTranslations(application);
    // The title is the executable's name without its extension: every message box
    // is captioned with it.
    const QString title = QString::fromLocal8Bit(zintara::ApplicationTitle(argv[0]).c_str());
    QApplication::setApplicationName(title);
    QApplication::setOrganizationName("zintara");  // where the settings are kept
    QApplication::setWindowIcon(zintara::ToIcon(zintara::ProgramIcon()));

    zintara::QtDialogHost host(title, zintara::ProgramIcon(), zintara::MakePencilCursor());
    const std::string setAside = zintara::SetAsideOversizedSettings(zintara::UserSettingsFile());
    if (!setAside.empty())
        host.ShowMessage(zintara::kRememberedSetRefusedMessage, zintara::MessageIcon::kWarning,
                         "the settings file is larger than 4 MiB: set aside as " + setAside);
    zintara::CRecognizerApp app;
    app.InitInstance(host, file);
    return 0;
}
