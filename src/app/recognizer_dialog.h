#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "base/geometry.h"
#include "display/views.h"
#include "image/dib_header.h"
#include "image/fit_picture.h"
#include "platform/dialog_host.h"
#include "platform/message_map.h"
#include "recognition/evaluation.h"
#include "recognition/shape_templates.h"
#include "recognition/template_match.h"
#include "recognition/template_set.h"
#include "app/background_import.h"
#include "app/background_self_check.h"
#include "app/canvas_history.h"
#include "app/filter_session.h"
#include "app/template_session.h"
#include "app/window_menu.h"
#include "app/workbench.h"
#include "app/recent_files.h"

namespace zintara {

// The main dialog (template 131): its message map routes every user action to a
// handler, which works on the workbench; painting shows the workbench's state.
class CRecognizerDialog {
public:
    explicit CRecognizerDialog(DialogHost& host);
    CRecognizerDialog(const CRecognizerDialog&) = delete;
    CRecognizerDialog& operator=(const CRecognizerDialog&) = delete;

    // The template the window is built from (131).
    static const DialogTemplate& Template();

    // Every message the window receives comes through here.
    intptr_t HandleMessage(const Message& message);

    // Called once the window exists; true: the focus goes to the first tab stop.
    bool OnInitDialog();

    // Handlers, as the message map binds them.
    void OnSysCommand(uint32_t id, intptr_t lParam);
    void OnPaint();
    intptr_t OnQueryDragIcon();
    void OnOpen();
    void OnAnalyze();
    void OnDestroy();
    void OnClear();
    void OnMouseMove(uint32_t flags, Point point);
    void OnMouseLeave();
    void OnLButtonDown(uint32_t flags, Point point);
    void OnLButtonUp(uint32_t flags, Point point);
    void OnCopy();
    void OnViewWhole();
    void OnViewZoom2();
    void OnViewZoom4();
    void OnViewBlockMeans();
    void OnSaveImage();
    // A file dropped on the window, or named when the program starts,
    // goes through the same checks and messages as Open; a picture they refuse is
    // imported instead (OpenOrImport).
    // The first of `count` files dropped (or named at start): a template set file opens
    // as the set in use, anything else as Open or the import would; more than one
    // file is said.
    void OnDropFiles(const std::string& path, uint32_t count);
    void OpenImage(const std::string& path);
    // The box's details when Open refuses a file: its path and the reason, in the
    // window's words for a file that is no BMP at all, else the analyzer's.
    std::string OpenRefusalDetails(const std::string& path, Reason reason);
    // "Import picture..." and the import itself, which fits any PNG, JPEG or BMP to
    // the canvas; one undo step, as Open is.
    void OnImportPicture();
    void ImportPicture(const std::string& path);
    void OpenOrImport(const std::string& path);
    // Whether a picture is being imported in the background; Esc or the menu gives it up.
    bool Importing() const { return importing_.Running(); }
    bool SelfChecking() const { return selfChecking_.Running(); }
    void CancelImport();
    // The polarity the menu chose, kept in the settings for the next run.
    void ChooseImportPolarity(ImportPolarity polarity);
    void RecallImportPolarity();
    // The fit, fill, strokes and paper of imports from their menu entries; false for
    // another command.
    bool ChooseImportOption(uint32_t id);
    void ShowImportAgain();
    // Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) step through strokes,
    // Clear and Open.
    void OnUndo();
    void OnRedo();
    // A tick of the host's timer: the live analysis and the filter, at most once a frame.
    void OnTimer();
    // The window menu is about to open: its entries are brought up to date. Ctrl+S
    // saves the drawing, Ctrl+C copies the view as shown to the clipboard (OnCopy,
    // the hidden button, copies the view into the image), and the menu copies the
    // drawing as shown.
    void OnInitMenu();
    void OnSaveDrawing();
    void OnCopyViewToClipboard();
    void OnCopyDrawing();
    // In the filter mode the right button paints "pass" on the spectrum; nonzero when
    // it did (the window menu then stays shut).
    intptr_t OnRButtonDown(uint32_t flags, Point point);
    void OnRButtonUp(uint32_t flags, Point point);

    // Operations on the state: thin steps over the workbench.
    bool MakeBlankImage();
    void CaptureCanvas();
    bool ExtractFeatures();
    void MatchTemplates();

    // What the window works on: tests drive it through the dialog's messages and read
    // it here.
    const Workbench& Bench() const { return bench_; }
    Workbench& Bench() { return bench_; }
    const WindowMenu& Menu() const { return menu_; }
    // m_nViewMode, the radio group's variable (OK reads the group back into it).
    int32_t RadioVariable() const { return m_nViewMode; }

    // Window-menu commands for pictures and files; undo, redo, open, save and copy
    // are there under the keys' own command ids.
    static constexpr uint32_t kCmdSaveSpectrum = 0x240;
    static constexpr uint32_t kCmdSaveView = 0x241;
    static constexpr uint32_t kCmdCopyDrawing = 0x242;
    static constexpr uint32_t kCmdCopySpectrum = 0x243;
    static constexpr uint32_t kCmdImportPicture = 0x244;
    static constexpr uint32_t kCmdImportPolarityFirst = 0x245;  // + the ImportPolarity
    static constexpr uint32_t kCmdCancelImport = 0x248;
    static constexpr uint32_t kCmdCopyResult = 0x249;
    static constexpr uint32_t kCmdRecentFirst = 0x250;  // + index into the recent files
    static constexpr uint32_t kCmdImportFitFirst = 0x270;      // + the ImportFit
    static constexpr uint32_t kCmdImportFillFirst = 0x272;     // + index into kImportFills
    static constexpr uint32_t kCmdImportStrokesFirst = 0x275;  // + the ImportStrokes
    static constexpr uint32_t kCmdImportEvenPaper = 0x277;

private:
    Workbench bench_;

    // The state record, in its order. The drawing, the buffers, the grid and the
    // match are the workbench's: these point into them, brought up to date around
    // every message (PointIntoBench).
    int32_t m_nViewMode = 0;
    const Icon* m_hIcon;
    Bitmap m_bmpLegend;
    const DibHeader* m_pDibHeader = nullptr;
    const uint8_t* m_pImage = nullptr;
    const uint8_t* m_pSpectrum = nullptr;
    const uint8_t* m_pView = nullptr;
    CursorKind m_hPencilCursor;
    CursorKind m_hArrowCursor;
    Point m_ptLast{0, 0};
    int32_t m_bDrawing = 0;
    int32_t m_bCanvasDirty = 0;
    const int32_t* m_nFeature = nullptr;
    float m_fScore[kShapeCount] = {};
    void PointIntoBench();

    // Beyond the state record: the window menu's entries, what the last teaching of a
    // polar set showed of its own examples (empty: not shown), and how pictures are
    // imported (the polarity the window menu chooses, fitted at the usual share).
    WindowMenu menu_;
    std::string selfCheck_;
    LeaveOneOutCache selfCheckMaps_;  // the classes worked out without each example, kept
    BackgroundSelfCheck selfChecking_;  // holds the maps while it runs
    bool selfCheckWanted_ = false;      // the check under way is of the set shown
    bool selfCheckAgain_ = false;       // taught again meanwhile: checked again when it ends
    void FinishSelfCheck();
    void ShowSelfCheck(const Confusion& check);
    // The picture imported last from the menu and the image it gave, shown again as a
    // changed import option makes it while the canvas still shows that image.
    std::string previewPath_;
    std::vector<uint8_t> previewImage_;
    ImportSettings import_;
    BackgroundImport importing_;
    void StartImport(const std::string& path, Reason openRefusal);
    void FinishImport(BackgroundImport::Result result);
    void ShowImportLine();

    // Writes m_nViewMode to the radio group (true) or reads it back (false).
    void UpdateData(bool saveAndValidate);
    void OnOK();
    void OnCancel();
    // Fills the view buffer with one of the four pictures and asks for a repaint.
    // m_nViewMode is not read back from the buttons: the workbench keeps the choice.
    void ShowView(ViewMode mode);

    // The window menu's commands (false: not one of its entries).
    bool OnWindowMenuCommand(uint32_t id);
    void TeachUnderNewName();
    void TeachDrawing(int classIndex, const std::string& newName);
    void TakeBackLastExample();
    void OpenTemplateSet();
    void UseDrawnSet();
    bool SaveTemplateSet();
    bool MayReplaceSet();
    bool MayClose();
    void ToggleLiveAnalysis();
    void ChoosePenWidth(int width);
    // After any change of the set in use: remembered, legend and menu made again,
    // scores of the old set dropped.
    void ShowChangedSet();
    // The lines below the legend: a polar set's matcher, and what the last teaching
    // of it showed of its own examples.
    void ShowSetLines();
    void CheckOwnExamples();
    void RememberSet();
    // The legend of the set in use; painting draws the bars (and the selected band's
    // frame) on a copy of it, so no frame stays behind.
    void SetLegend(Bitmap legend);
    Bitmap unmarkedLegend_;
    void BuildWindowMenu();
    void RecallSettings();
    size_t windowMenuStart_ = 0;
    // The host's translation, for texts that are filled in before they are shown.
    Translate Translator() { return [this](const char* text, int count) { return host_.Translate(text, count); }; }

    // Scores of no analysis, as after Clear.
    void ForgetScores();

    // The difference view and the live analysis.
    void SelectClass(int k);
    void AnalyzeLive();
    // A live analysis at the next tick, when it is on.
    void RequestLiveAnalysis();
    // The canvas: the image and the strokes not yet taken in.
    void PaintCanvas();
    void PaintResults();
    // The view as the window shows it (with the filter's mask over it), on any surface.
    void PaintView(Surface& surface, Point origin);
    void ShowClassTooltip(Point point);
    std::string ClassTooltipText(int k);
    std::string CellTooltipText(Point point) const;
    static constexpr int kCellTooltip = -2;  // tooltipClass_ while the view's cell is read out
    int tooltipClass_ = -1;
    std::string tooltipText_;  // what the tooltip says now

    // Pictures saved and copied, and the recent files (dialog_files.cpp).
    bool OnFileCommand(uint32_t id);
    void AppendFileMenu();
    void SavePicture(const DibHeader& header, const uint8_t* pixels, bool drawing);
    void OpenRecent(size_t index);
    // A file's image taken into the slots: the step before it recorded, the file
    // remembered, the canvas showing it.
    void ShowOpenedImage(std::optional<CanvasSnapshot> before, const std::string& path);
    void RememberRecent(RecentFiles::Kind kind, const std::string& path);
    void DropMissingRecent();
    // The result beside the legend, for a set other than the built-in one (none
    // without scores).
    void ShowResultLines();
    RecentFiles recent_;
    bool OpenTemplateSetFile(const std::string& path);
    // The filter mode (dialog_filter.cpp).
    void OnFilterCommand(WindowMenu::Command command);
    void ClearMask();
    void EnterFilterMode();
    void LeaveFilterMode();
    void FilterTakenInImage();
    void ChooseFilterRadii();
    static const char kFilterRadiiSetting[];
    // The radii whose circles the view shows while they are being chosen.
    std::optional<WindowMenu::FilterRadii> shownRadii_;
    void UsePresetMask(FilterKind kind, double radius, double outerRadius = 0);
    void UseWholeMask(const FilterMask& mask);
    // A stroke of the brush on the view: false when the point is not on the view.
    bool BeginMaskStroke(Point point, uint8_t weight);
    void ContinueMaskStroke(Point point);
    void EndMaskStroke();
    // The filtered drawing onto the canvas, when the mask changed.
    void ShowFiltered();
    ViewCells ShownCells() const;

    // After an undo or redo step: the filter mode ended when it could not come back.
    void ShowRestored(bool wasFiltering);
    bool strokeRecorded_ = false;  // the stroke under way is already in the history
    void Default(const Message& message) { host_.DefaultProcessing(message); }
    // How every command that runs out of memory ends, but FFT, Clear and Copy, which
    // end silently.
    void ShowOutOfMemory();

    static const MessageMapEntry<CRecognizerDialog> kMessageMap[];
    DialogHost& host_;
    Message current_;  // the message being handled, for Default()
};

// The program icon, made once.
const Icon& ProgramIcon();

}  // namespace zintara
