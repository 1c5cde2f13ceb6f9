// Renders the program's pictures with its own code: the icons for the desktop, and a
// screenshot of the window after an analysis for the README.
//   zintara-render-pictures icons DIR    (DIR/hicolor/NxN/apps/zintara.png for each
//                                         size, DIR/hicolor/scalable/apps/zintara.svg)
//   zintara-render-pictures screenshot SAMPLE.bmp OUT.png
//   zintara-render-pictures difference SAMPLE.bmp CLASS OUT.png   (the difference view
//                                                                  against class CLASS)

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/recognizer_dialog.h"
#include "display/layout.h"
#include "image/svg_writer.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_pictures.h"
#include "res/resources.h"

using namespace zintara;

namespace {

// Stops at the first folder or picture that fails, so a false result can leave some of the sizes
// already written.
bool WriteDesktopIcons(const QString& dir) {
    for (int side : kDesktopIconSides) {
        // Both %2 marks take the same number, so a side of 48 gives hicolor/48x48/apps under dir.
        const QString folder = QString("%1/hicolor/%2x%2/apps").arg(dir).arg(side);
        if (!QDir().mkpath(folder) || !ToPixmap(ProgramIconPicture(side)).save(folder + "/zintara.png")) return false;
    }
    const QString folder = dir + "/hicolor/scalable/apps";
    QFile svg(folder + "/zintara.svg");
    const std::string text = BitmapSvg(ProgramIcon().large);
    // The order matters: open() does not create missing folders, so mkpath has to run first.
    // Comparing the count from write() with the text size turns a short write into a failure.
    return QDir().mkpath(folder) && svg.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           svg.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "icons") == 0) {
        // QPixmap needs a live QGuiApplication; no widgets are made on this path, so the full
        // QApplication is not required.
        QGuiApplication application(argc, argv);
        return WriteDesktopIcons(argv[2]) ? 0 : 1;
    }
    const bool difference = argc == 5 && std::strcmp(argv[1], "difference") == 0;
    if (!difference && (argc != 4 || std::strcmp(argv[1], "screenshot") != 0)) {
        std::fprintf(stderr,
                     "usage: zintara-render-pictures icons DIR | screenshot SAMPLE.bmp OUT.png |\n"
                     "       difference SAMPLE.bmp CLASS OUT.png\n");
        return 2;
    }
    QApplication application(argc, argv);
    QtDialogHost host("zintara", ProgramIcon(), MakePencilCursor());
    CRecognizerDialog dialog(host);
    const std::string sample = argv[2];
    // Answers the file request with the sample path, so no user has to pick a file. It must be set
    // before the Open click below.
    host.fileChooser = [&](const FileDialogSettings&) -> std::optional<std::string> { return sample; };
    // The lambdas hold references to locals of main, which stay alive until the picture is saved.
    host.Start(CRecognizerDialog::Template(), [&](const Message& m) { return dialog.HandleMessage(m); }, [&] { return dialog.OnInitDialog(); });
    host.Button(kIdOpen)->click();
    host.Button(kIdAnalyze)->click();
    if (difference) {
        const Rect band = LegendBand(std::atoi(argv[3]));
        // A press and a release at one point make a click inside the legend band: a band at left
        // 10, top 40 gets it at (110, 48).
        dialog.HandleMessage(Message::Mouse(kMsgLButtonDown, band.left + 100, band.top + 8));
        dialog.HandleMessage(Message::Mouse(kMsgLButtonUp, band.left + 100, band.top + 8));
    }
    QApplication::processEvents();
    host.repaint();
    // CLASS takes argv[3] in difference mode, which moves the output path to argv[4].
    return host.grab().save(argv[difference ? 4 : 3]) ? 0 : 1;
}
