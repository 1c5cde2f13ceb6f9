// The desktop window on real Qt widgets (the offscreen platform): strokes from
// simulated mouse events, the buttons, the radios, the window menu, the message
// boxes and the keys that end the dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QTranslator>
#include <QUrl>
#include <cstdlib>
#include <QContextMenuEvent>
#include <unistd.h>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QActionGroup>
#include <QRegularExpression>
#include <map>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include "app/text_fill.h"
#include "app/recognizer_dialog.h"
#include "base/unicode_categories.h"
#include "bmp_fixture.h"
#include "display/layout.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_settings_file.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_translations.h"
#include "platform/qt/text_lines.h"
#include "recognition/analysis.h"
#include "recognition/features.h"
#include "recognition/template_set_file.h"
#include "image/open_image.h"
#include "res/resources.h"

namespace zintara {
namespace {

// Each test gets its own window and drives it with simulated events in client pixels. The drawing
// sits at (20, 20), the view at (168, 20) and the legend at (20, 160), so screen pixel (85, 80) is
// pixel (65, 60) of the picture. A call that opens a box or a menu blocks in its own event loop,
// so whatever answers it has to be put on a timer before that call.
class QtWindow : public testing::TempDir {
protected:
    // One application serves the whole process and is not deleted here. QApplication keeps
    // references to argc and argv, so they are static; as locals they would dangle once this
    // function returned.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "zintara";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        // The base goes first because it provides dir_, which the settings path below is built
        // from.
        TempDir::SetUp();
        // Every test starts as a first run, with settings of its own: ctest runs
        // the tests as parallel processes, and one's pen width must not reach another.
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(dir_.string()));
        // This has to come after setPath, which affects only QSettings objects made later. Cleared
        // any earlier, the settings would be those of another folder.
        QSettings().clear();
        // The host is made first because the dialog is built on it, and the dialog must exist
        // before Start, whose two callbacks forward every message and the initialisation to it.
        host = std::make_unique<QtDialogHost>("zintara", ProgramIcon(), MakePencilCursor());
        dialog = std::make_unique<CRecognizerDialog>(*host);
        host->Start(CRecognizerDialog::Template(), [this](const Message& m) { return dialog->HandleMessage(m); },
                    [this] { return dialog->OnInitDialog(); });
        // Until the window is exposed, mouse events and grabs have nothing dependable to work on.
        // A timeout here fails the set-up, and gtest then skips the test's body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        Settle();
    }
    void TearDown() override {
        // The dialog goes before the host it was built on. The members are declared host first, so
        // plain destruction would keep the same order.
        dialog.reset();
        host.reset();
        TempDir::TearDown();
    }

    // Delivers the events still queued and then paints at once, where update() would only schedule
    // a paint. Tests call this between an action and a look at the pixels or the labels.
    void Settle() {
        QApplication::processEvents();
        host->repaint();
    }
    // Until the frame's tick asked for has come (at most 5 s, for a loaded machine).
    void AwaitTick() {
        // qWait keeps the event loop running so that the timer can fire; a plain sleep would hold
        // back the very tick being waited for.
        for (int i = 0; i < 500 && host->TickPending(); ++i) QTest::qWait(10);
        EXPECT_FALSE(host->TickPending());
        Settle();
    }
    void Click(int id) {
        QTest::mouseClick(host->Button(id), Qt::LeftButton);
        Settle();
    }
    // Presses at the first point, moves through the others and releases at the last. At least one
    // point is needed, since the first is read without a check; with just one, the press and the
    // release fall on the same place.
    void Stroke(std::initializer_list<QPoint> points) {
        auto it = points.begin();
        QTest::mousePress(host.get(), Qt::LeftButton, {}, *it);
        for (++it; it != points.end(); ++it) QTest::mouseMove(host.get(), *it);
        QTest::mouseRelease(host.get(), Qt::LeftButton, {}, *(points.end() - 1));
        Settle();
    }
    // Returns a copy, so a test can keep the picture and compare it after the dialog has changed
    // its own.
    std::vector<uint8_t> Image() const { return {dialog->Bench().Image(), dialog->Bench().Image() + kImageBytes}; }
    // Renders the window with its child widgets on every call and reads one pixel from the result.
    // The coordinates are client pixels, not those of the picture.
    QColor OnScreen(int x, int y) { return host->grab().toImage().pixelColor(x, y); }

    // Runs `inside` once a modal box is up, then closes it the given way.
    void WhenModal(std::function<void(QWidget*)> inside) {
        // The callback is copied because this function returns long before the timer fires. It has
        // to close the box itself, as the call that opened the box waits for that. A failed ASSERT
        // leaves only the callback, so the tests set a `seen` flag to prove that it got through.
        QTimer::singleShot(50, [inside] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            inside(modal);
        });
    }

    // Kept in this order so that the dialog, declared last, is destroyed first.
    std::unique_ptr<QtDialogHost> host;
    std::unique_ptr<CRecognizerDialog> dialog;
};

TEST_F(QtWindow, LayoutHoldsThePaintedRegionsClearOfControls) {
    EXPECT_EQ(host->windowTitle(), "Zintara");
    EXPECT_EQ(host->size(), QSize(kClientWidth, kClientHeight));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, so the fixed
    // pixel positions used throughout these tests hold.
    EXPECT_EQ(host->minimumSize(), host->maximumSize());
    EXPECT_FALSE(host->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The drawing, the view and the legend, which the window paints itself. A control lying over
    // one of them would hide part of it and take its mouse events.
    const QRect regions[] = {{20, 20, 128, 128}, {168, 20, 128, 128}, {20, 160, 276, 128}};
    for (const QRect& region : regions) EXPECT_TRUE(host->rect().contains(region));
    for (const auto& [id, widget] : host->Controls()) {
        // Hidden controls such as Copy and Save have no place to keep clear of, so only the
        // visible ones are measured.
        if (!widget->isVisible()) continue;
        for (const QRect& region : regions) EXPECT_FALSE(widget->geometry().intersects(region)) << id;
        EXPECT_TRUE(host->rect().contains(widget->geometry())) << id;
    }
    EXPECT_FALSE(host->Button(kIdCopy)->isVisible());
    EXPECT_FALSE(host->Button(kIdSaveImage)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), host->Button(kIdOk));
    EXPECT_TRUE(static_cast<QRadioButton*>(host->Button(kIdViewWhole))->isChecked());
    for (int id : std::initializer_list<int>{kIdOk, kIdAnalyze, kIdOpen, kIdClear})
        EXPECT_FALSE(static_cast<QPushButton*>(host->Button(id))->isDefault());
    // Japanese texts render in a Gothic face that has them.
    EXPECT_TRUE(QFontMetrics(host->font()).inFont(QChar(0x5168)));  // 全
}

TEST_F(QtWindow, DrawnShapeThenFftMatchesTheAnalyzer) {
    Stroke({{50, 40}, {120, 120}, {30, 120}, {50, 40}});
    EXPECT_TRUE(dialog->Bench().Dirty());
    // The segment runs from (50, 40) to (120, 120). Halfway along, x is 85 and y is 40 + 35 * 80 /
    // 70 = 80.
    EXPECT_EQ(OnScreen(85, 80), QColor(255, 255, 255));  // on the first segment
    Click(kIdAnalyze);
    const std::vector<uint8_t> image = Image();
    Analysis expected;
    ASSERT_TRUE(AnalyzeImage(image.data(), BuiltInTemplateSet(), expected));
    // The floats are compared exactly: the window has to give what a direct AnalyzeImage call
    // gives for the same bytes and the same set, with no tolerance.
    for (int k = 0; k < kShapeCount; ++k) EXPECT_EQ(dialog->Bench().Match().score[k], expected.match.score[k]);
    EXPECT_EQ(image[PixelOffset(85 - 20, 80 - 20)], 255);
    // The bars show: the best score reaches column 240 of the legend.
    const int best = expected.match.best;
    // Bars begin at x 60 and take two pixels for each point of score, so a score of 100 ends at 60
    // + 200 - 1 = 259, which is 20 + 239. Bands are 32 rows high, and this looks 8 rows into the
    // best one.
    EXPECT_EQ(OnScreen(20 + 239, 160 + 8 + 32 * best), QColor(255, 255, 255));
}

// On the real window a stroke drawn after FFT stays through every view radio and a
// bar click, and the next FFT analyses it.
TEST_F(QtWindow, AStrokeAfterFftStaysThroughTheRadiosAndABarClick) {
    Stroke({{50, 40}, {120, 120}});
    Click(kIdAnalyze);
    Stroke({{30, 130}, {130, 130}});
    // The whole view is already chosen at the start, so it comes last; that way each of the four
    // clicks really changes the view.
    for (int id : {kIdViewZoom2, kIdViewZoom4, kIdViewBlockMeans, kIdViewWhole}) {
        Click(id);
        EXPECT_EQ(OnScreen(80, 130), QColor(255, 255, 255)) << id;
    }
    // Bands are 32 rows high and the cross is class 2, so y = 160 + 64 + 16 = 240 is the middle of
    // its band.
    QTest::mouseClick(host.get(), Qt::LeftButton, {}, QPoint(150, 160 + 32 * 2 + 16));  // the cross's bar
    Settle();
    EXPECT_EQ(OnScreen(80, 130), QColor(255, 255, 255));
    Click(kIdAnalyze);
    // Screen pixel (80, 130) on the second stroke, less the drawing's origin of 20, is (60, 110)
    // in the picture. With the next check it shows that the second analysis took both strokes
    // together.
    EXPECT_EQ(Image()[PixelOffset(60, 110)], 255);
    EXPECT_EQ(Image()[PixelOffset(65, 60)], 255);  // the first stroke, analysed before
}

TEST_F(QtWindow, OpenRadiosAndClear) {
    // Setting fileChooser answers the request for a file directly, so no file dialog opens and the
    // click below does not block.
    host->fileChooser = [&](const FileDialogSettings& s) -> std::optional<std::string> {
        EXPECT_TRUE(s.open);
        return std::string(ZINTARA_SOURCE_DIR) + "/samples/cross-large.bmp";
    };
    Click(kIdOpen);
    EXPECT_EQ(OnScreen(20 + 21, 20 + 21), QColor(255, 255, 255));  // near the cross's corner
    Click(kIdAnalyze);
    EXPECT_EQ(BestClass(dialog->Bench().Match().score, kShapeCount), kCross);

    QTest::mouseClick(host->Button(kIdViewZoom4), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(static_cast<QRadioButton*>(host->Button(kIdViewZoom4))->isChecked());
    // At zoom 4 the view shows spectrum pixels 48 to 79, each as a 4 x 4 block. Pixel 64 therefore
    // covers view columns 64 to 67, and rows 64 to 67 counted from the bottom. Column 65 and row
    // 127 - 65 from the top fall inside that block.
    const uint8_t centre = dialog->Bench().Spectrum()[64 * 128 + 64];
    EXPECT_EQ(OnScreen(168 + 65, 20 + 127 - 65).red(), centre);  // 4 x 4 block around the middle

    Click(kIdClear);
    EXPECT_TRUE(static_cast<QRadioButton*>(host->Button(kIdViewWhole))->isChecked());
    // Clear also empties the view and the drawing and puts the radio back to the whole view, so
    // nothing of the last analysis stays on the screen.
    EXPECT_EQ(OnScreen(168 + 64, 20 + 64), QColor(0, 0, 0));
    EXPECT_EQ(OnScreen(20 + 60, 20 + 60), QColor(0, 0, 0));
}

TEST_F(QtWindow, RefusedFileShowsItsMessage) {
    testing::BmpLayout small;
    // Only the size differs from the builder's usual picture, so the refusal has to be about the
    // size and not about some other part of the file.
    small.width = small.height = 64;
    const std::string path = WriteFile("small.bmp", testing::BuildBmp(small));
    host->fileChooser = [&](const FileDialogSettings&) -> std::optional<std::string> { return path; };
    bool seen = false;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8("画像サイズが 128 x 128 でありません"));
        EXPECT_EQ(box->windowTitle(), "zintara");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        // The box's text is the translated message, while the details carry the path and the
        // reason in English.
        EXPECT_EQ(box->detailedText(), QString::fromStdString(path + ": not 128 x 128"));
        EXPECT_EQ(box->parentWidget(), host.get());
        seen = true;
        box->accept();
    });
    Click(kIdOpen);
    EXPECT_TRUE(seen);
}

// A file named at start is opened once the window shows: its box stands over it.
TEST_F(QtWindow, AFileOpenedAtStartIsRefusedOverTheShownWindow) {
    const std::string missing = PathOf("missing.bmp");
    bool seen = false;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(host->isVisible());
        EXPECT_EQ(box->text(), QString::fromUtf8("画像の読み込みに失敗しました。"));
        EXPECT_EQ(box->detailedText(), QString::fromStdString(missing + ": no such file"));
        seen = true;
        box->accept();
    });
    // Posted after WhenModal has started its timer. The box opens from inside the event loop that
    // the next line runs, so the timer fires while that box is up.
    host->PostWhenShown(Message::DropFile(missing));
    // Longer than the 50 ms timer, and it runs the event loop, which both the posted message and
    // the timer depend on.
    QTest::qWait(200);
    EXPECT_TRUE(seen);
}

TEST_F(QtWindow, FailedSaveShowsTheErrorBox) {
    host->fileChooser = [&](const FileDialogSettings& s) -> std::optional<std::string> {
        EXPECT_FALSE(s.open);
        // The folder does not exist, so the file cannot be created and the save fails after a name
        // was chosen.
        return PathOf("no/such/folder.bmp");
    };
    bool seen = false;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8("ファイルの書き出しに失敗しました。"));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->windowTitle(), "zintara");
        seen = true;
        box->accept();
    });
    // click() works on a hidden button, whereas a simulated mouse press needs a widget that is on
    // the screen.
    host->Button(kIdSaveImage)->click();  // hidden: reached only by its command
    EXPECT_TRUE(seen);
}

// A file type chosen in the file dialog as by the keyboard, and a name typed into its
// name field, in the test's folder.
void ChooseType(QFileDialog* chooser, const char* type) {
    // The object name is the one Qt gives the type list inside its own file dialog. A native
    // dialog of the platform would have no such child, and the ASSERT would stop here.
    auto* types = chooser->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    const int wanted = types->findText(QString::fromUtf8(type));
    ASSERT_GE(wanted, 0);
    // Each key moves the list by one entry, down or up, until the wanted one is current. Keys are
    // used because setCurrentIndex does not emit activated(), the signal that tells the file
    // dialog that the user picked another type.
    while (types->currentIndex() != wanted)
        QTest::keyClick(types, types->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
}

void TypeName(QFileDialog* chooser, const char* name, const std::filesystem::path& folder) {
    // The folder is set before the name, so that a bare name such as "levels" resolves inside the
    // test's own folder.
    chooser->setDirectory(QString::fromStdString(folder.string()));
    auto* field = chooser->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    field->setText(QString::fromUtf8(name));
}

// The window's own picture saves: the extension added follows the type chosen in the
// file dialog; the hidden Save keeps bmp whatever is chosen.
TEST_F(QtWindow, SavedPictureTakesTheChosenTypesExtension) {
    Stroke({{40, 40}, {120, 120}});
    Click(kIdAnalyze);
    // The first two cases add the extension of the chosen type. The third has a type that names no
    // extension and falls back to bmp. In the fourth the typed name already has an extension,
    // which wins over the chosen PNG.
    struct Case {
        const char* type;
        const char* typed;
        uint32_t command;
        const char* written;
    } cases[] = {
        {"PNG(*.png)", "levels", CRecognizerDialog::kCmdSaveSpectrum, "levels.png"},
        {"bmp(*.bmp)", "view", CRecognizerDialog::kCmdSaveView, "view.bmp"},
        {"All Files(*.*)", "any", CRecognizerDialog::kCmdSaveSpectrum, "any.bmp"},
        {"PNG(*.png)", "named.bmp", CRecognizerDialog::kCmdSaveView, "named.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        bool seen = false;
        WhenModal([&](QWidget* modal) {
            auto* chooser = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(chooser, nullptr);
            // A question about overwriting would be a further modal box, and nothing here would
            // answer it.
            chooser->setOption(QFileDialog::DontConfirmOverwrite);
            // The type is picked before the name is typed, because Qt's save dialog may swap the
            // extension of a name already there when the type changes. Done the other way round,
            // named.bmp could become named.png.
            ChooseType(chooser, c.type);
            EXPECT_EQ(chooser->selectedNameFilter(), QString::fromUtf8(c.type));
            TypeName(chooser, c.typed, dir_);
            seen = true;
            // QFileDialog declares accept() protected while in QDialog it is public. The cast
            // makes the call legal, and as the function is virtual, QFileDialog's own version
            // still runs.
            static_cast<QDialog*>(chooser)->accept();
        });
        dialog->HandleMessage(Message::SysCommand(c.command));
        Settle();
        ASSERT_TRUE(seen);
        const std::vector<uint8_t> bytes = ReadFile(PathOf(c.written));
        ASSERT_GE(bytes.size(), 4u);
        // A PNG file starts with one byte outside ASCII and then the letters PNG, so bytes 1 to 3
        // tell the format. The next check makes sure that the contents, and not just the name,
        // follow the extension.
        const bool png = bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
        EXPECT_EQ(png, std::string(c.written).ends_with(".png"));
    }
    WhenModal([&](QWidget* modal) {
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(chooser, nullptr);
        ChooseType(chooser, "All Files(*.*)");
        TypeName(chooser, "hidden", dir_);
        static_cast<QDialog*>(chooser)->accept();
    });
    host->Button(kIdSaveImage)->click();
    // A BMP of 256 colours: 14 bytes of file header, 40 of info header and 256 * 4 of palette make
    // 1078, followed by one byte for each of the 128 x 128 pixels.
    EXPECT_EQ(ReadFile(PathOf("hidden.bmp")).size(), 1078u + 128u * 128u);
}

// Every command of a menu and of its submenus, the submenus' own entries included.
QList<QAction*> AllActions(QMenu* menu) {
    // Depth first: a submenu's own entry comes right before the entries inside it. Callers can
    // therefore look up a command by its text without knowing which submenu holds it.
    QList<QAction*> all;
    for (QAction* action : menu->actions()) {
        all.push_back(action);
        if (action->menu()) all.append(AllActions(action->menu()));
    }
    return all;
}

TEST_F(QtWindow, AboutBoxFromTheContextMenu) {
    // The second round shows that closing the box leaves the window able to open the menu and the
    // box again.
    for (int round = 0; round < 2; ++round) {
        bool aboutSeen = false;
        // Two boxes are nested here. Sending the context menu event blocks while the menu is up,
        // so this timer runs inside the menu's loop. Triggering the entry then blocks while the
        // about box is up, so the inner timer has to be started before trigger().
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            ASSERT_GE(menu->actions().size(), 2);  // the template sets' entries follow
            EXPECT_TRUE(menu->actions()[0]->isSeparator());
            EXPECT_EQ(menu->actions()[1]->text(), QString::fromUtf8("Zintara のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
            QTimer::singleShot(50, [&] {
                QWidget* about = QApplication::activeModalWidget();
                ASSERT_NE(about, nullptr);
                EXPECT_EQ(about->windowTitle(), QString::fromUtf8("Zintaraのﾊﾞｰｼﾞｮﾝ情報"));
                // Holds when the main window is disabled or when the box is modal; either one
                // keeps the user from working in the window behind it.
                EXPECT_FALSE(host->isEnabled() && about != host.get() && !about->isModal());
                aboutSeen = true;
                QTest::keyClick(about, Qt::Key_Escape);
            });
            menu->actions()[1]->trigger();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), host->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(host.get(), &event);
        EXPECT_TRUE(aboutSeen) << round;
        // Escape was sent to the about box and must end that alone; in the main window the same
        // key cancels the whole dialog.
        EXPECT_FALSE(host->Ended());
    }
}

// body(window, shown, inEnglish) in a window of its own, in Japanese and then in English.
template <class Body>
void InBothLanguages(Body body) {
    // Declared outside the loop so that it outlives the English window that uses it.
    QTranslator english;
    ASSERT_TRUE(english.load(":/i18n/zintara_en.qm"));
    for (bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "English" : "Japanese");
        // Installed before the window is built, since the controls take their texts when the
        // window starts.
        if (inEnglish) QApplication::installTranslator(&english);
        QtDialogHost window("zintara", ProgramIcon(), MakePencilCursor());
        CRecognizerDialog shown(window);
        // The callbacks capture locals by reference. That is sound because the window does not
        // outlive the loop's round and `shown`, declared after it, is destroyed first.
        window.Start(CRecognizerDialog::Template(), [&](const Message& m) { return shown.HandleMessage(m); },
                     [&] { return shown.OnInitDialog(); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // A failed ASSERT inside the body returns from the body alone, so the translator is still
        // removed and the window ended afterwards.
        body(window, shown, inEnglish);
        if (inEnglish) QApplication::removeTranslator(&english);
        window.EndDialog(1);
    }
}

// Every level of the window menu at its fullest (eight recent files with long names,
// as many classes as a set holds, the filter mode on) fits a 1024 x 768 screen at
// scale factor 2, in both languages: 512 x 384 of Qt's pixels.
TEST_F(QtWindow, EveryLevelOfTheWindowMenuFitsASmallScreen) {
    TemplateSet set = BuiltInTemplateSet();
    set.namesClasses = true;
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    ASSERT_EQ(LoadBmp((std::string(ZINTARA_SOURCE_DIR) + "/samples/cross-large.bmp").c_str(), header, pixels),
              Reason::kNone);
    Analysis analysis;
    ASSERT_TRUE(AnalyzeImage(pixels.get(), set, analysis));
    // Fills the set up to its limit. The index at the end keeps the 40-letter names distinct, and
    // each new class is given the same example and then retrained.
    while (set.classes.size() < static_cast<size_t>(kMaxClasses)) {
        set.classes.push_back(NewTemplateClass(std::string(40, 'w') + std::to_string(set.classes.size())));
        const int k = static_cast<int>(set.classes.size()) - 1;
        AddExample(set, k, pixels.get(), analysis.spectrum, analysis.feature);
        Retrain(set, k);
    }
    const std::string setFile = PathOf("many.json");
    ASSERT_EQ(WriteTemplateSetFile(setFile.c_str(), set), Reason::kNone);
    std::string recent;
    // Each entry is one line of the form "drawing:path". The names have 120 letters, a different
    // letter for each of the eight files, so no two entries are the same file.
    for (int i = 0; i < 8; ++i)
        recent += "drawing:" + WriteFile(std::string(120, 'a' + i) + ".bmp", testing::BuildBmp({})) + "\n";
    // Written before either window is created, so that both find the eight files in the settings
    // when they start.
    QSettings().setValue("files/recent", QString::fromStdString(recent));

    InBothLanguages([&](QtDialogHost& window, CRecognizerDialog& shown, bool) {
        window.fileChooser = [&](const FileDialogSettings&) -> std::optional<std::string> { return setFile; };
        shown.HandleMessage(Message::SysCommand(WindowMenu::kOpenSet));
        shown.HandleMessage(Message::SysCommand(WindowMenu::kFilterMode));
        ASSERT_EQ(shown.Bench().Session().Set().classes.size(), static_cast<size_t>(kMaxClasses));
        int levels = 0;
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            std::vector<QMenu*> all{menu};
            for (QAction* action : AllActions(menu))
                if (action->menu()) all.push_back(action->menu());
            // Only the top menu is open; the submenus have not been shown and have no real size
            // yet. sizeHint() gives the size each would take.
            for (QMenu* level : all) {
                const QSize size = level->sizeHint();
                EXPECT_LE(size.height(), 384) << level->title().toStdString();
                EXPECT_LE(size.width(), 512) << level->title().toStdString();
                ++levels;
            }
            menu->close();
        });
        window.ShowWindowMenu({10, 10});
        QApplication::processEvents();
        // The menu, its seven submenus, and those the classes are taught from.
        const int classMenus = kMaxClasses > static_cast<int>(WindowMenu::kFlatClasses)
                                   ? (kMaxClasses + static_cast<int>(WindowMenu::kClassesPerGroup) - 1) /
                                         static_cast<int>(WindowMenu::kClassesPerGroup)
                                   : 0;
        EXPECT_EQ(levels, 8 + classMenus);
    });
}

// The window menu teaches the drawing to a class; the next FFT's bars follow.
TEST_F(QtWindow, TeachingFromTheWindowMenuChangesTheBars) {
    Stroke({{50, 50}, {110, 50}, {110, 110}, {50, 110}, {50, 50}});
    Click(kIdAnalyze);
    // A copy of the scores, since the dialog writes the next analysis over its own array.
    const std::vector<float> before(dialog->Bench().Match().score, dialog->Bench().Match().score + 4);
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* teach = nullptr;
        for (QAction* action : AllActions(menu))
            if (action->text() == QString::fromUtf8("この図を「四角形 (square)」として教える")) teach = action;
        ASSERT_NE(teach, nullptr);
        // Started before trigger(), which does not return until the box it opens is closed.
        QTimer::singleShot(50, [] {  // the box that says it was taught
            if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
        });
        teach->trigger();
        menu->close();
    });
    host->ShowWindowMenu({10, 10});
    Settle();
    EXPECT_EQ(dialog->Bench().Session().Set().classes[3].blockExamples.size(), 1u);
    Click(kIdAnalyze);
    EXPECT_NE(std::vector<float>(dialog->Bench().Match().score, dialog->Bench().Match().score + 4), before);
    // The score is cut to whole points because the bar takes two pixels a point. A score of 87.6
    // counts as 87, and its last lit column is 60 + 174 - 1 = 233. The row is 12 down in band 3,
    // the square's.
    const int square = static_cast<int>(dialog->Bench().Match().score[3]);
    EXPECT_EQ(OnScreen(60 + 2 * square - 1, 160 + 96 + 12), QColor(255, 255, 255));
}

// The window menu shows the keys beside their commands, greys what cannot be done,
// and offers the pen widths as one radio group.
TEST_F(QtWindow, TheWindowMenuShowsKeysStatesAndThePenGroup) {
    bool seen = false;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // Entries are keyed by their full text, shortcut included. Separators have no text and
        // share a single key, which does no harm as none is looked up.
        std::map<QString, QAction*> byText;
        for (QAction* action : AllActions(menu)) byText[action->text()] = action;
        for (const char* text : {"元に戻す\tCtrl+Z", "やり直す\tCtrl+Shift+Z", "画像を開く...\tCtrl+O",
                                 "図を保存...\tCtrl+S", "表示をコピー\tCtrl+C"})
            EXPECT_TRUE(byText.count(QString::fromUtf8(text))) << text;
        // Nothing has been drawn or taught in this fresh window, so undo and taking back an
        // example both have to be greyed.
        EXPECT_FALSE(byText[QString::fromUtf8("元に戻す\tCtrl+Z")]->isEnabled());
        EXPECT_FALSE(byText[QString::fromUtf8("最後に教えた例を取り消す")]->isEnabled());
        QAction* thin = byText[QString::fromUtf8("線の太さ 1 px")];
        QAction* usual = byText[QString::fromUtf8("線の太さ 4 px")];
        ASSERT_TRUE(thin && usual && thin->actionGroup());
        // One exclusive group for all the widths makes Qt clear the old check mark when another
        // width is chosen.
        EXPECT_EQ(thin->actionGroup(), usual->actionGroup());
        EXPECT_TRUE(thin->actionGroup()->isExclusive());
        EXPECT_TRUE(usual->isChecked());
        seen = true;
        menu->close();
    });
    host->ShowWindowMenu({10, 10});
    EXPECT_TRUE(seen);
    // After a stroke, Ctrl+Z from the keyboard and the menu's undo are one command.
    Stroke({{50, 50}, {110, 50}});
    // The key goes to the window itself and not through the menu, which is closed by now. The
    // stroke ran along y = 50, so black at (80, 50) means it is gone.
    QTest::keyClick(host.get(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(OnScreen(80, 50), QColor(0, 0, 0));
}

// The width a control's text needs in the font it is really drawn with.
int TextWidthNeeded(QWidget* widget) {
    // A button is measured by its text alone, because its size hint adds padding that the layout
    // need not grant. Labels and radios use the hint, which for a radio takes in the round mark.
    // Any other widget needs 0 and so passes at every width.
    if (auto* push = qobject_cast<QPushButton*>(widget)) return push->fontMetrics().horizontalAdvance(push->text());
    if (qobject_cast<QLabel*>(widget) || qobject_cast<QRadioButton*>(widget)) return widget->sizeHint().width();
    return 0;
}

void ExpectEveryTextFits(QWidget* dialog) {
    for (QObject* child : dialog->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // isVisibleTo() asks whether the child would show if the dialog did, so the check also
        // works on a window that is not yet exposed. Children that are not widgets, such as
        // layouts, are passed over.
        if (!widget || !widget->isVisibleTo(dialog)) continue;
        EXPECT_GE(widget->width(), TextWidthNeeded(widget)) << widget->metaObject()->className();
        EXPECT_TRUE(dialog->rect().contains(widget->geometry())) << widget->metaObject()->className();
    }
}

TEST_F(QtWindow, EveryTextOfBothDialogsFits) {
    ExpectEveryTextFits(host.get());
    bool seen = false;
    QTimer::singleShot(50, [&] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        ExpectEveryTextFits(about);
        bool copyrightShown = false;
        for (auto* label : about->findChildren<QLabel*>())
            copyrightShown = copyrightShown || label->text() == "Copyright (C) 2026 the Zintara developers";
        EXPECT_TRUE(copyrightShown);
        seen = true;
        QTest::keyClick(about, Qt::Key_Escape);
    });
    // Does not return until the box has closed, so the timer above is what measures the box and
    // then dismisses it.
    host->RunModalBox(AboutDialogTemplate());
    EXPECT_TRUE(seen);
}

TEST_F(QtWindow, ADroppedFileOpensAsOpenWould) {
    testing::BmpLayout layout;
    layout.pixelSeed = 9;
    const std::string path = WriteFile("dropped.bmp", testing::BuildBmp(layout));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // Drags from other programs cannot be simulated with QTest's mouse calls, so the enter and
    // drop events are built by hand. They hold only a pointer to the data, which has to outlive
    // them.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.get(), &drop);
    Settle();
    EXPECT_EQ(Image()[0], 9);  // pixel i is 7i + seed

    // Two files: the first opens, and a box says the second was not.
    layout.pixelSeed = 2;
    // A seed other than the dropped file's 9 makes pixel 0 tell which of the two files was opened:
    // 2 for this one.
    const std::string first = WriteFile("first.bmp", testing::BuildBmp(layout));
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(first)), QUrl::fromLocalFile(QString::fromStdString(path))});
    QString said;
    // The box opens while the drop event is being handled, so the timer is started before the
    // events are sent. The text is copied out because the box is gone by the time it is checked.
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        said = box->text();
        box->accept();
    });
    QDragEnterEvent again(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.get(), &again);
    QDropEvent both(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.get(), &both);
    Settle();
    EXPECT_EQ(Image()[0], 2);
    EXPECT_TRUE(said.startsWith(QString::fromUtf8("2 個のファイル"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromStdString(first))) << said.toStdString();
}

// In Japanese, Qt's own dialogs speak it too, the file dialog's type column included,
// which Qt's Japanese translation lacks and the program's own supplies.
TEST(QtLanguage, QtsOwnDialogsSpeakJapanese) {
    static int argc = 1;
    static char name[] = "zintara";
    static char* argv[] = {name, nullptr};
    // These tests do not use the window fixture and can run in a process of their own, so the
    // application is made here if none exists yet.
    if (!QApplication::instance()) new QApplication(argc, argv);
    ::setenv("LANG", "C", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    // Runs after the variables are set, since they decide the language. The C locale does not ask
    // for English, so the window's Japanese stands and Qt's own texts have to match it.
    InstallTranslations(*QCoreApplication::instance());
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
              QString::fromUtf8("フォルダ"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8("アドレス:"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("キャンセル"));
}

TEST(QtLanguage, EnglishOnlyWhenTheLocaleAsksForIt) {
    const struct {
        // LC_ALL is asked first, then LC_MESSAGES, then LANG, and the first one that is set and
        // not empty decides. So "C" in LC_ALL beats two English values below it, while two empty
        // strings let "en" in LANG count.
        const char *all, *messages, *lang;
        bool english;
    } cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", true}, {nullptr, nullptr, "C", false},
        {nullptr, nullptr, "ja_JP.UTF-8", false}, {nullptr, "en_GB", "ja_JP.UTF-8", true},
        {"C", "en_GB", "en_US", false}, {"", "", "en", true}, {nullptr, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        const char* values[] = {c.all, c.messages, c.lang};
        // A null pointer stands for a variable that is not set at all, which is a different case
        // from one set to the empty string.
        for (int i = 0; i < 3; ++i) values[i] ? ::setenv(names[i], values[i], 1) : ::unsetenv(names[i]);
        EXPECT_EQ(LocaleAsksForEnglish(), c.english) << (c.lang ? c.lang : "-");
    }
    ::unsetenv("LC_ALL"), ::unsetenv("LC_MESSAGES"), ::unsetenv("LANG");
}

TEST_F(QtWindow, TheEnglishTranslationCoversTheWindow) {
    QTranslator english;
    ASSERT_TRUE(english.load(":/i18n/zintara_en.qm"));
    // Installed before the second window is built, so that its controls are English. The fixture's
    // own window was made earlier and is used at the end for the Japanese texts.
    QApplication::installTranslator(&english);
    QtDialogHost translated("zintara", ProgramIcon(), MakePencilCursor());
    CRecognizerDialog other(translated);
    translated.Start(CRecognizerDialog::Template(), [&](const Message& m) { return other.HandleMessage(m); },
                     [&] { return other.OnInitDialog(); });
    EXPECT_EQ(translated.Button(kIdOk)->text(), "Exit");
    EXPECT_EQ(translated.Button(kIdViewBlockMeans)->text(), "Block means");
    EXPECT_EQ(Tr("画像の読み込みに失敗しました。"), "The image could not be read.");
    // NAME is a placeholder that the translation has to keep, since the class's name is put in its
    // place later.
    EXPECT_EQ(translated.Translate("この図を「NAME」として教える"), "Teach this drawing as “NAME”");
    EXPECT_EQ(translated.Translate(kNotBmpText), "not a BMP picture");
    EXPECT_EQ(translated.Translate(kTaughtTwiceMessage),
              "This drawing is the same as an example “NAME” already holds. The same example is taught only once.");
    // Counts take their plural form; a built-in shape is named once.
    EXPECT_EQ(translated.Translate(kTaughtMessage, 1), "Added an example to “NAME” (1 example).");
    EXPECT_EQ(translated.Translate(kTaughtMessage, 3), "Added an example to “NAME” (3 examples).");
    const TemplateSet builtIn = BuiltInTemplateSet();
    EXPECT_EQ(ClassTitle(builtIn.classes[kCircle], [&](const char* t, int n) { return translated.Translate(t, n); }), "Circle");
    // Every Japanese text of the program has its English.
    for (const char* header : {"/res/window_texts.h", "/src/platform/host_texts.h", "/src/image/messages.h"}) {
        std::ifstream in(std::string(ZINTARA_SOURCE_DIR) + header);
        const std::string source((std::istreambuf_iterator<char>(in)), {});
        // Matches a string literal with at least one byte of 0x80 or above, which in UTF-8 source
        // means text beyond ASCII. Literals in plain ASCII need no translation and are left out.
        const std::regex literal("\"([^\"]*[\x80-\xff][^\"]*)\"");
        int texts = 0;
        for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it, ++texts) {
            const std::string text = (*it)[1];
            // A text with a bar in it is a file filter, and that is translated as it is turned
            // into Qt's form. Every other text goes through Tr.
            const QString shown = text.find('|') != std::string::npos ? QtFilter(text) : Tr(text.c_str());
            EXPECT_NE(shown, QString::fromStdString(text)) << header << ": " << text;
            // The range covers kana and the common Chinese characters, so a translation that is
            // only partly English fails even though it differs from the original.
            EXPECT_FALSE(shown.contains(QRegularExpression("[\\x{3000}-\\x{9fff}]"))) << header << ": " << text;
        }
        // If the pattern found nothing in a header, the loop would pass without having checked
        // anything.
        EXPECT_GT(texts, 0) << header;
    }
    ExpectEveryTextFits(&translated);
    // Has to go before the checks below, because Translate looks texts up when it is called and
    // would still answer in English.
    QApplication::removeTranslator(&english);
    // Without it, the window's own texts stand.
    EXPECT_EQ(host->Button(kIdOk)->text(), QString::fromUtf8("終了"));
    EXPECT_EQ(host->Translate(kTaughtMessage, 3), "「NAME」に例を加えました（例 3 件）。");
    EXPECT_EQ(ClassTitle(builtIn.classes[kCircle], [&](const char* t, int n) { return host->Translate(t, n); }), "円 (circle)");
    translated.EndDialog(1);
}

TEST_F(QtWindow, ControlZUndoesAndControlYRedoes) {
    Stroke({{40, 40}, {120, 120}});
    EXPECT_EQ(OnScreen(80, 80), QColor(255, 255, 255));
    QTest::keyClick(host.get(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(OnScreen(80, 80), QColor(0, 0, 0));
    QTest::keyClick(host.get(), Qt::Key_Y, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(OnScreen(80, 80), QColor(255, 255, 255));
    // Undo and then Ctrl+Shift+Z, the second key for redo, which must bring back the same stroke
    // as Ctrl+Y did.
    QTest::keyClick(host.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(host.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(OnScreen(80, 80), QColor(255, 255, 255));
}

TEST_F(QtWindow, ABarClickShowsTheDifferenceWithItsKey) {
    Stroke({{50, 50}, {110, 50}, {110, 110}, {50, 110}, {50, 50}});
    Click(kIdAnalyze);
    // A pixel of the plain spectrum, which is drawn in greys. It is the baseline for the search
    // for colour after the click.
    const QColor grey = OnScreen(200, 60);
    EXPECT_TRUE(grey.red() == grey.green() && grey.green() == grey.blue());
    QTest::mouseClick(host.get(), Qt::LeftButton, {}, QPoint(150, 160 + 32 * 2 + 16));  // the cross's bar
    Settle();
    EXPECT_EQ(dialog->Bench().SelectedClass(), 2);
    // Looks at a grid of 15 x 15 points across the view. Grey has equal red and blue, so one point
    // where they differ is enough to show that the difference colours are up.
    bool coloured = false;
    for (int y = 24; y < 144; y += 8)
        for (int x = 172; x < 292; x += 8) {
            const QColor c = OnScreen(x, y);
            coloured = coloured || c.red() != c.blue();
        }
    EXPECT_TRUE(coloured);
    bool keyShown = false;
    for (auto* label : host->findChildren<QLabel*>())
        keyShown = keyShown || (label->isVisible() && label->text().contains(QString::fromUtf8("赤は多い")));
    EXPECT_TRUE(keyShown);
    // A second click on the band of the selected class lets go of it, and the selected class
    // becomes -1 again.
    QTest::mouseClick(host.get(), Qt::LeftButton, {}, QPoint(150, 160 + 32 * 2 + 16));  // again: back
    Settle();
    EXPECT_EQ(dialog->Bench().SelectedClass(), -1);
}

// The key breaks between words and shortens a long name with "…"; the tooltip names
// the class and gives its score.
TEST_F(QtWindow, TheKeyAndTheTooltipNameTheClass) {
    Stroke({{50, 50}, {110, 50}, {110, 110}, {50, 110}, {50, 50}});
    const std::string longName = "a_rather_long_class_name_that_fills_all_48_bytes";
    ASSERT_EQ(longName.size(), 48u);
    // Setting textAsker answers the request for the new class's name, so no input box opens.
    host->textAsker = [&](const std::string&) { return longName; };
    QTimer::singleShot(50, [] {  // the box that says it was taught
        if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
    });
    dialog->HandleMessage(Message::SysCommand(WindowMenu::kTeachNew));
    Settle();
    ASSERT_EQ(dialog->Bench().Session().Set().classes.size(), 5u);
    Click(kIdAnalyze);
    // The new class follows the four built-in ones, so it is number 4. Its name is too long for
    // the key and has to be shortened, while the circle's must come through whole.
    for (int k : {4, static_cast<int>(kCircle)}) {
        SCOPED_TRACE(k);
        // With a fifth class the bands no longer lie where four put them, so the count has to be
        // given to find the right place to click.
        const Rect band = LegendBand(k, 5);
        QTest::mouseClick(host.get(), Qt::LeftButton, {}, QPoint(150, band.top + 8));
        Settle();
        ASSERT_EQ(dialog->Bench().SelectedClass(), k);
        QLabel* key = nullptr;
        for (auto* label : host->findChildren<QLabel*>())
            if (label->isVisible() && label->geometry().topLeft() == QPoint(kDifferenceKeyText.left, kDifferenceKeyText.top))
                key = label;
        ASSERT_NE(key, nullptr);
        const QFontMetrics metrics(key->font());
        // The text carries its own line breaks, so the line count times the line spacing is the
        // height it needs, and each line is measured by itself.
        const QStringList lines = key->text().split(u'\n');
        EXPECT_LE(lines.size() * metrics.lineSpacing(), key->height()) << key->text().toStdString();
        for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), key->width()) << line.toStdString();
        EXPECT_EQ(key->text().contains(QString::fromUtf8("…")), k == 4) << key->text().toStdString();
        for (const char* word : {"青は少ない、", "白は同じ、", "赤は多い"}) {
            // A word counts as whole when a single line holds all of it; split by a break, it
            // would be found in none.
            bool whole = false;
            for (const QString& line : lines) whole = whole || line.contains(QString::fromUtf8(word));
            EXPECT_TRUE(whole) << word << " in " << key->text().toStdString();
        }
        // Lets go of the class, so that the next round's click selects and does not meet a
        // difference view that is still up.
        QTest::mouseClick(host.get(), Qt::LeftButton, {}, QPoint(150, band.top + 8));  // back
        Settle();
    }
    const Rect band = LegendBand(4, 5);
    QTest::mouseMove(host.get(), QPoint(150, band.top + 8));
    Settle();
    bool named = false;
    for (auto* label : host->findChildren<QLabel*>())
        named = named || (label->isVisible() && label->text().startsWith(QString::fromStdString(longName + "\n")) &&
                          label->text().contains(QString::fromUtf8("スコア")));
    EXPECT_TRUE(named);
    // It lets the pointer through, and goes when the pointer leaves the window.
    auto shownTooltip = [&]() -> QWidget* {
        // The tooltip is known by its text: the class's name followed by a line break.
        // label->window() then gives the top-level window that holds it, whose flags are what
        // matter.
        for (auto* label : host->findChildren<QLabel*>())
            if (label->isVisible() && label->text().startsWith(QString::fromStdString(longName + "\n")))
                return label->window();
        return nullptr;
    };
    ASSERT_NE(shownTooltip(), nullptr);
    EXPECT_TRUE(shownTooltip()->windowFlags().testFlag(Qt::WindowTransparentForInput));
    // Sent by hand, because a simulated mouse move stays inside the window and would not make Qt
    // report that the pointer left.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(host.get(), &leave);
    Settle();
    EXPECT_EQ(shownTooltip(), nullptr);
}

// Lines break at spaces and after punctuation, and every space not taken by a break
// stays, a space after a colon too; no line is wider than asked.
TEST_F(QtWindow, KeyLinesKeepTheTextsSpaces) {
    const QFontMetrics metrics(host->font());
    const char* texts[] = {"Against “Cross”: blue less, white same, red more",
                           "「円 (circle)」との差: 青は少ない、白は同じ、赤は多い", "a:b c: d、 e"};
    for (const char* utf8 : texts) {
        const QString text = QString::fromUtf8(utf8);
        // The widest piece that cannot be broken, counting the punctuation that ends it. "a:b c:
        // d、 e" falls into "a:", "b", "c:", "d、" and "e". No narrower width could hold every line,
        // so the widths tried start here.
        int widest = 0;
        auto words = QRegularExpression("[^ 、:]*[、:]?").globalMatch(text);
        while (words.hasNext()) widest = std::max(widest, metrics.horizontalAdvance(words.next().captured()));
        for (int width : {widest, widest * 2, widest * 3, 10000}) {
            SCOPED_TRACE(std::string(utf8) + " in " + std::to_string(width));
            // The last argument limits the number of lines, and 0 sets no limit: however narrow
            // the width, the whole text has to come back.
            const QString lines = TextInLines(text, metrics, width, 0);
            for (const QString& line : lines.split(u'\n')) EXPECT_LE(metrics.horizontalAdvance(line), width);
            if (width == 10000) {
                EXPECT_EQ(lines, text);
            }
            // A break stands for a space, or follows punctuation; nothing else changed.
            qsizetype i = 0, j = 0;
            // Walks the text and the broken lines side by side. Equal characters advance both, a
            // break in place of a space advances both, and a break that was put in advances only
            // the lines. A dropped or changed character stops the walk, and then the two indexes
            // do not both reach their ends.
            while (i < text.size() && j < lines.size()) {
                if (text[i] == lines[j]) ++i, ++j;
                else if (lines[j] == u'\n' && text[i] == u' ') ++i, ++j;
                else if (lines[j] == u'\n') ++j;
                else break;
            }
            EXPECT_EQ(i, text.size()) << lines.toStdString();
            EXPECT_EQ(j, lines.size()) << lines.toStdString();
        }
    }
    // A line break of the text is kept, wide or narrow, and counts toward the lines.
    EXPECT_EQ(TextInLines("a b\nc", metrics, 10000, 0), "a b\nc");
    // Three lines with a limit of two leave one break, so the breaks the text came with use up the
    // limit as well.
    EXPECT_EQ(TextInLines("a\nb\nc", metrics, 10000, 2).count(u'\n'), 1);
}

// The labels shown at a place of the client area.
std::vector<QLabel*> LabelsAt(QWidget* window, const Rect& where) {
    // Compares only the top left corner, because the label's size is the window's own affair. All
    // matches are returned, so callers can tell no label from one, and one from two lying on top
    // of each other.
    std::vector<QLabel*> found;
    for (auto* label : window->findChildren<QLabel*>())
        if (label->isVisible() && label->geometry().topLeft() == QPoint(where.left, where.top)) found.push_back(label);
    return found;
}

void ExpectTheLineFits(QLabel* line) {
    const QFontMetrics metrics(line->font());
    const QStringList lines = line->text().split(u'\n');
    EXPECT_LE(lines.size() * metrics.lineSpacing(), line->height()) << line->text().toStdString();
    for (const QString& text : lines) EXPECT_LE(metrics.horizontalAdvance(text), line->width()) << text.toStdString();
    // An ellipsis would mean that the text was cut to fit, which these lines must not need.
    EXPECT_FALSE(line->text().contains(QString::fromUtf8("…"))) << line->text().toStdString();
}

// The :drawn entry from the real window menu: the matcher's line below the legend, and
// after teaching, the line about the set's own examples; both fit, in both languages,
// and go with the built-in set.
TEST_F(QtWindow, TheDrawnSetNamesItsMatcherAndHowWellItKnowsItsExamples) {
    InBothLanguages([&](QtDialogHost& window, CRecognizerDialog& shown, bool inEnglish) {
        const QString entry = inEnglish ? QString("Use the drawn templates (:drawn)")
                                        : QString::fromUtf8("描いた図形のテンプレート (:drawn) を使う");
        bool chosen = false;
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : AllActions(menu))
                if (action->text() == entry) {
                    action->trigger();
                    chosen = true;
                }
            menu->close();
        });
        window.ShowWindowMenu({10, 10});
        QApplication::processEvents();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(shown.Bench().Session().Set().matching, Matching::kPolar);
        std::vector<QLabel*> matching = LabelsAt(&window, kMatchingLine);
        ASSERT_EQ(matching.size(), 1u);
        EXPECT_TRUE(matching[0]->text().startsWith(inEnglish ? QString("Matching: polar") : QString::fromUtf8("照合")))
            << matching[0]->text().toStdString();
        ExpectTheLineFits(matching[0]);
        EXPECT_TRUE(LabelsAt(&window, kSelfCheckLine).empty());

        // The fixture's Stroke draws in the fixture's window, so the square is drawn here with
        // events sent to this one.
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(50, 50));
        for (const QPoint p : {QPoint(110, 50), QPoint(110, 110), QPoint(50, 110), QPoint(50, 50)})
            QTest::mouseMove(&window, p);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(50, 50));
        QTimer::singleShot(50, [] {  // the box that says it was taught
            if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
        });
        shown.HandleMessage(Message::SysCommand(WindowMenu::kTeachFirst + kSquare));
        // The check runs off the window's thread; its line comes on a timer tick.
        for (int i = 0; i < 500 && shown.SelfChecking(); ++i) QTest::qWait(10);
        // The wait above ends either when the check is done or after about 5 seconds; this tells
        // the two apart before the line is read.
        ASSERT_FALSE(shown.SelfChecking());
        QApplication::processEvents();
        std::vector<QLabel*> check = LabelsAt(&window, kSelfCheckLine);
        ASSERT_EQ(check.size(), 1u);
        // The total counts the example taught just now along with those the set came with. The
        // no-break spaces around the slash are part of the text and must match.
        EXPECT_TRUE(check[0]->text().contains(QString::fromUtf8("\u00a0/\u00a0513\u00a0("))) << check[0]->text().toStdString();
        ExpectTheLineFits(check[0]);
        ExpectEveryTextFits(&window);
        // Clear of the legend and of every control.
        for (QLabel* line : {matching[0], check[0]}) {
            // This rectangle is the legend's, the same as in the layout test.
            EXPECT_FALSE(line->geometry().intersects(QRect(20, 160, 276, 128)));
            for (const auto& [id, widget] : window.Controls()) {
                if (!widget->isVisible()) continue;
                EXPECT_FALSE(widget->geometry().intersects(line->geometry())) << id;
            }
        }

        // Leaving a set with an example that was not saved brings up a question. Discard is
        // pressed so that the change to the built-in set goes through.
        QTimer::singleShot(50, [] {  // the taught example let go
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::Discard)->click();
        });
        shown.HandleMessage(Message::SysCommand(WindowMenu::kUseBuiltIn));
        QApplication::processEvents();
        EXPECT_TRUE(shown.Bench().Session().Set().IsBuiltIn());
        EXPECT_TRUE(LabelsAt(&window, kMatchingLine).empty());
        EXPECT_TRUE(LabelsAt(&window, kSelfCheckLine).empty());
    });
}

TEST_F(QtWindow, LiveAnalysisFollowsAStroke) {
    dialog->HandleMessage(Message::SysCommand(WindowMenu::kLiveAnalysis));
    QTest::mousePress(host.get(), Qt::LeftButton, {}, QPoint(40, 40));
    // The moves have to arrive with the button still down, since it is the unfinished stroke that
    // is to be analysed. The release comes only after the checks.
    for (int x = 41; x <= 120; x += 4) QTest::mouseMove(host.get(), QPoint(x, 100));
    QTest::qWait(60);  // a frame or more: one analysis
    Settle();
    EXPECT_EQ(dialog->Bench().Image()[PixelOffset(80 - 20, 100 - 20)], 255);  // captured while drawing
    // The best class is scaled to 100, so this value shows that an analysis has really run without
    // the button for it being pressed.
    EXPECT_EQ(*std::max_element(dialog->Bench().Match().score, dialog->Bench().Match().score + 4), 100.0f);
    QTest::mouseRelease(host.get(), Qt::LeftButton, {}, QPoint(120, 100));
}

// The filter mode on real mouse events: the left button paints "stop" on the view and
// the canvas follows within a frame; the right button paints "pass" back and opens no
// window menu there.
TEST_F(QtWindow, TheFilterModePaintsOnTheViewWithBothButtons) {
    Stroke({{50, 50}, {110, 50}, {110, 110}, {50, 110}, {50, 50}});
    dialog->HandleMessage(Message::SysCommand(WindowMenu::kFilterMode));
    Settle();
    const std::vector<uint8_t> drawing = Image();
    // The middle of the spectrum is at (64, 64) in the view, so this point lies 24 pixels to the
    // left of it on the middle row.
    const QPoint dab(kViewOrigin.x + 40, kViewOrigin.y + 64);
    const QColor before = OnScreen(dab.x(), dab.y());
    QTest::mousePress(host.get(), Qt::LeftButton, {}, dab);
    QTest::mouseMove(host.get(), dab + QPoint(6, 0));
    AwaitTick();  // the frame's one inverse, the button still down
    EXPECT_NE(Image(), drawing);
    QTest::mouseRelease(host.get(), Qt::LeftButton, {}, dab + QPoint(6, 0));
    Settle();
    EXPECT_NE(Image(), drawing);
    // Read after the button is up, so it is the lasting look of a stopped place and not something
    // shown only while painting.
    const QColor stopped = OnScreen(dab.x(), dab.y());
    EXPECT_GT(stopped.blue(), stopped.red());  // shown dimmed and blue
    EXPECT_NE(stopped, before);

    bool menuOpened = false, looked = false;
    QTimer::singleShot(50, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuOpened = true;
            popup->close();
        }
        looked = true;
    });
    QTest::mousePress(host.get(), Qt::RightButton, {}, dab);
    // A simulated right press does not make Qt send the context menu event that a real one brings,
    // so it is sent here between the press and the release.
    QContextMenuEvent event(QContextMenuEvent::Mouse, dab, host->mapToGlobal(dab));
    QApplication::sendEvent(host.get(), &event);
    QTest::mouseMove(host.get(), dab + QPoint(6, 0));
    QTest::mouseRelease(host.get(), Qt::RightButton, {}, dab + QPoint(6, 0));
    AwaitTick();
    // The timer's callback writes to locals of this test, so it has to have run before they go out
    // of scope. Without the wait, menuOpened could also be false merely because nobody had looked
    // yet.
    for (int i = 0; i < 500 && !looked; ++i) QTest::qWait(10);
    EXPECT_TRUE(looked);
    EXPECT_FALSE(menuOpened);
    EXPECT_EQ(Image(), drawing);  // all passes again: the drawing byte for byte
    // The right button went over the same points as the left one, so the view has to show its
    // first colour again.
    EXPECT_EQ(OnScreen(dab.x(), dab.y()), before);

    QTranslator english;
    ASSERT_TRUE(english.load(":/i18n/zintara_en.qm"));
    QApplication::installTranslator(&english);
    EXPECT_EQ(host->Translate("スペクトルに描いてフィルタする"), "Filter by painting on the spectrum");
    EXPECT_EQ(host->Translate("フィルタ: マスクを消す"), "Filter: clear the mask");
    QApplication::removeTranslator(&english);
}

TEST_F(QtWindow, EachPenWidthDrawsItsWidth) {
    for (int i = 0; i < 4; ++i) {
        // Clears the stroke of the previous width, which lies on the same rows and would be
        // counted with the new one.
        Click(kIdClear);
        // The pen commands are numbered in a row from kPenFirst, in the same order as kPenWidths.
        dialog->HandleMessage(Message::SysCommand(WindowMenu::kPenFirst + i));
        Stroke({{40, 80}, {120, 80}});
        int rows = 0;
        // The stroke is level at y = 80, so the white pixels of column 80 between rows 60 and 99
        // give its thickness.
        for (int y = 60; y < 100; ++y) rows += OnScreen(80, y) == QColor(255, 255, 255);
        EXPECT_EQ(rows, kPenWidths[i]);
    }
}

TEST_F(QtWindow, EscapeCancels) {
    QTest::keyClick(host.get(), Qt::Key_Escape);
    EXPECT_TRUE(host->Ended());
    EXPECT_EQ(host->result(), static_cast<int>(kIdCancel));
    EXPECT_FALSE(dialog->Bench().Image());  // released when the window went
}

TEST_F(QtWindow, EnterOnExitEndsWithOk) {
    QTest::keyClick(host->Button(kIdOk), Qt::Key_Return);
    EXPECT_TRUE(host->Ended());
    EXPECT_EQ(host->result(), static_cast<int>(kIdOk));
    // No view radio was clicked, so the variable still has the value of the first one.
    EXPECT_EQ(dialog->RadioVariable(), 0);
}

TEST_F(QtWindow, EnterOnANonButtonIsOkAndF1SaysHelpFailed) {
    bool seen = false;
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8("ヘルプを起動できませんでした。"));
        seen = true;
        box->accept();
    });
    QTest::keyClick(host.get(), Qt::Key_F1);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(host->Ended());

    // With the focus on a radio, Enter does not choose the radio but ends the dialog as the OK
    // button would.
    host->Button(kIdViewZoom2)->setFocus();
    QTest::keyClick(host->Button(kIdViewZoom2), Qt::Key_Return);
    EXPECT_TRUE(host->Ended());
    EXPECT_EQ(host->result(), static_cast<int>(kIdOk));
}

TEST_F(QtWindow, CloseBoxCancels) {
    host->close();
    EXPECT_TRUE(host->Ended());
    EXPECT_EQ(host->result(), static_cast<int>(kIdCancel));
}

TEST(QtFilter, ProgramFilterBecomesQtFilter) {
    // The pattern once, where the label already shows it.
    EXPECT_EQ(QtFilter("bmp(*.bmp)|*.bmp|All Files(*.*)|*.*||"), "bmp(*.bmp);;All Files(*.*)");
    // A label that does not show its pattern gets it added in brackets, with the semicolon between
    // two patterns turned into the space that Qt expects.
    EXPECT_EQ(QtFilter("Pictures|*.bmp;*.dib||"), "Pictures (*.bmp *.dib)");
}

// The class-name rule's table of separators, controls and format characters, code
// point for code point against Qt's Unicode data.
TEST(UnicodeCategories, SeparatorsControlsAndFormatsAsQtHasThem) {
    // Goes through every code point up to the last one Unicode has, unassigned ones and surrogates
    // included, so the table can have neither a gap nor an extra entry.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const QChar::Category category = QChar::category(c);
        const bool expected = category == QChar::Separator_Space || category == QChar::Separator_Line ||
                              category == QChar::Separator_Paragraph || category == QChar::Other_Control ||
                              category == QChar::Other_Format;
        // ASSERT stops at the first difference; with EXPECT, one wrong range could print many
        // thousands of failures.
        ASSERT_EQ(IsSeparatorControlOrFormat(c), expected) << std::hex << static_cast<uint32_t>(c);
    }
}

// A settings file larger than the settings ever make is set aside before Qt reads it.
TEST(QtSettingsFile, AnOversizedFileIsSetAsideUnread) {
    // The process number keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zintara-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "zintara.conf").string();
    // The two sizes lie on either side of the limit: a file of exactly the largest size stays, and
    // one byte more sets it aside.
    for (const uint64_t size : {kMaxSettingsFileBytes, kMaxSettingsFileBytes + 1}) {
        // "[templates]\n" is 12 bytes, "set=" is 4 and the last line break is 1. Taking these 17
        // off the filler makes the file exactly `size` bytes. The stream is a temporary, so the
        // file is closed and complete before its size is read.
        std::ofstream(file, std::ios::binary) << "[templates]\nset=" << std::string(size - 17, '[') << "\n";
        ASSERT_EQ(std::filesystem::file_size(file), size);
        const std::string aside = SetAsideOversizedSettings(QString::fromStdString(file));
        const bool oversized = size > kMaxSettingsFileBytes;
        EXPECT_EQ(aside, oversized ? file + ".refused" : "");
        EXPECT_EQ(std::filesystem::exists(file), !oversized);
        if (oversized) {
            // The refused file keeps its full size under the new name, so the user's data is moved
            // and not cut.
            EXPECT_EQ(std::filesystem::file_size(aside), size);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zintara
