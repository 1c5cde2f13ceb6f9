// zintara: draw a shape or open a BMP file, press "FFT", and see how much the
// spectrum resembles a circle, a triangle, a cross and a square.

#include <QApplication>

#include "app/application_title.h"
#include "app/recognizer_app.h"
#include "app/recognizer_dialog.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_pictures.h"
#include "res/resources.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The title is the executable's name without its extension: every message box
    // is captioned with it.
    const QString title = QString::fromLocal8Bit(zintara::ApplicationTitle(argv[0]).c_str());
    QApplication::setApplicationName(title);
    QApplication::setOrganizationName("zintara");  // where the settings are kept
    QApplication::setWindowIcon(zintara::ToIcon(zintara::ProgramIcon()));

    zintara::QtDialogHost host(title, zintara::ProgramIcon(), zintara::MakePencilCursor());
    zintara::CRecognizerApp app;
    app.InitInstance(host);
    return 0;
}
