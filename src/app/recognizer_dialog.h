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
#include "recognition/matcher.h"
#include "recognition/polar_map.h"
#include "recognition/shape_templates.h"
#include "recognition/template_match.h"
#include "recognition/template_set.h"
#include "app/canvas_history.h"
#include "app/filter_session.h"
#include "app/template_session.h"
#include "app/window_menu.h"
#include "app/recent_files.h"

namespace zintara {

// The main dialog (template 131): it holds all working data, and its message map
// routes every user action to a handler.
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
    void OnDropFiles(const std::string& path);
    void OpenImage(const std::string& path);
    // "Import picture..." and the import itself, which fits any PNG, JPEG or BMP to
    // the canvas; one undo step, as Open is.
    void OnImportPicture();
    void ImportPicture(const std::string& path);
    void OpenOrImport(const std::string& path);
    // The polarity the menu chose, kept in the settings for the next run.
    void ChooseImportPolarity(ImportPolarity polarity);
    void RecallImportPolarity();
    // Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) step through strokes,
    // Clear and Open.
    void OnUndo();
    void OnRedo();
    // A tick of the host's timer: the live analysis and the filter, at most once a frame.
    void OnTimer();
    // The window menu is about to open: its entries are brought up to date. Ctrl+S
    // saves the drawing, Ctrl+C copies the view as shown.
    void OnInitMenu();
    void OnSaveDrawing();
    void OnCopyView();
    // In the filter mode the right button paints "pass" on the spectrum; nonzero when
    // it did (the window menu then stays shut).
    intptr_t OnRButtonDown(uint32_t flags, Point point);
    void OnRButtonUp(uint32_t flags, Point point);

    // Operations on the state.
    bool MakeBlankImage();
    void CaptureCanvas();
    void ExtractFeatures();
    void MatchTemplates();

    // The state record, in its order.
    int32_t m_nViewMode = 0;
    const Icon* m_hIcon;
    Bitmap m_bmpLegend;
    std::unique_ptr<DibHeader> m_pDibHeader;
    std::unique_ptr<uint8_t[]> m_pImage;
    std::unique_ptr<uint8_t[]> m_pSpectrum;
    std::unique_ptr<uint8_t[]> m_pView;
    CursorKind m_hPencilCursor;
    CursorKind m_hArrowCursor;
    Point m_ptLast{0, 0};
    int32_t m_bDrawing = 0;
    int32_t m_bCanvasDirty = 0;
    int32_t m_nFeature[kFeatureCells];
    float m_fScore[kShapeCount];

    // Beyond the state record: the window's added jobs, each a class of its own; the
    // last analysis's match against the set in use, from which m_fScore is filled; and
    // the class of the difference view (-1: the normal views).
    TemplateSession session_;
    WindowMenu menu_;
    TemplateMatch match_;

    // Window-menu commands for pictures and files; undo, redo, open, save and copy
    // are there under the keys' own command ids.
    static constexpr uint32_t kCmdSaveSpectrum = 0x240;
    static constexpr uint32_t kCmdSaveView = 0x241;
    static constexpr uint32_t kCmdCopyDrawing = 0x242;
    static constexpr uint32_t kCmdCopySpectrum = 0x243;
    static constexpr uint32_t kCmdImportPicture = 0x244;
    static constexpr uint32_t kCmdImportPolarityFirst = 0x245;  // + the ImportPolarity
    static constexpr uint32_t kCmdRecentFirst = 0x250;  // + index into the recent files

    int selectedClass_ = -1;
    std::string selectedName_;  // its name, to find it again in a changed set
    // The last analysis's polar map, which polar sets are matched with and the
    // difference view of a polar set shows.
    PolarMap analysedMap_{};
    // How well a polar set knew its own examples after the last teaching; empty: not
    // shown.
    std::string selfCheck_;
    // The filter mode: the mask painted on the spectrum and the drawing it filters.
    FilterSession filter_;
    // How pictures are imported: the polarity the window menu chooses, fitted to the
    // content at the usual share.
    ImportSettings import_;

private:
    // Writes m_nViewMode to the radio group (true) or reads it back (false).
    void UpdateData(bool saveAndValidate);
    void OnOK();
    void OnCancel();
    // Fills the view buffer with one of the four pictures and asks for a repaint.
    void ShowView(ViewMode mode);
    // The picture the radio group names: m_nViewMode is not read back from the
    // buttons, so the view the user last chose is kept here.
    ViewMode chosenView_ = ViewMode::kWhole;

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

    // The one way the canvas is analysed, for FFT, live analysis and teaching: the
    // image caught up with what the canvas shows (strokes captured, the flag cleared),
    // then its spectrum into `spectrum`. False when the spectrum's work storage cannot
    // be had, which ends the command silently.
    bool SpectrumOfCanvas(uint8_t* spectrum);
    // Its first half: the image caught up with the canvas.
    void ImageFromCanvas();
    // The canvas holds nothing the image lacks: no strokes left to take in, no restored
    // canvas shown in the image's place. Also after the image was replaced.
    void MarkCanvasTakenIn();
    // The spectrum buffer, made on first use; null when it cannot be.
    uint8_t* SpectrumBuffer();
    // Scores and match of no analysis, as after Clear.
    void ForgetScores();
    // The analysed drawing's polar map (its spectrum and pixels) into analysedMap_.
    void KeepPolarMap();
    // The image, spectrum, features and polar map of the last analysis.
    DrawingMeasures AnalysedMeasures() const;

    // The difference view and the live analysis.
    void SelectClass(int k);
    void RefillView();
    void AnalyzeLive();
    // A live analysis at the next tick, when it is on.
    void RequestLiveAnalysis();
    void PaintResults();
    void ShowClassTooltip(Point point);
    std::string ClassTooltipText(int k);
    int tooltipClass_ = -1;
    std::string tooltipText_;  // what the tooltip says now

    // Pictures saved and copied, and the recent files (dialog_files.cpp).
    bool OnFileCommand(uint32_t id);
    void AppendFileMenu();
    void SavePicture(const DibHeader& header, const uint8_t* pixels, bool drawing);
    void CopyRegion(const Rect& region);
    void OpenRecent(size_t index);
    // A file's image taken into the slots: the step before it recorded, the file
    // remembered, the canvas showing it.
    void ShowOpenedImage(std::optional<CanvasSnapshot> before, const std::string& path);
    void RememberRecent(RecentFiles::Kind kind, const std::string& path);
    // The drawing as FFT would take it, without taking it: the canvas's strokes
    // thresholded as the capture does, else the image.
    std::vector<uint8_t> DrawingPixels() const;
    static void ReadCanvas(const Surface& surface, uint8_t* pixels);
    RecentFiles recent_;
    bool OpenTemplateSetFile(const std::string& path);
    // The filter mode (dialog_filter.cpp).
    void OnFilterCommand(WindowMenu::Command command);
    void ClearMask();
    void EnterFilterMode();
    void LeaveFilterMode();
    void UsePresetMask(FilterKind kind, double radius, double outerRadius = 0);
    void UseWholeMask(const FilterMask& mask);
    // A stroke of the brush on the view: false when the point is not on the view.
    bool BeginMaskStroke(Point point, uint8_t weight);
    void ContinueMaskStroke(Point point);
    void EndMaskStroke();
    // The filtered drawing onto the canvas, when the mask changed.
    void ShowFiltered();
    ViewCells ShownCells() const;

    // Undo and redo.
    std::optional<CanvasSnapshot> Snapshot() const;
    void RecordChange();
    void Restore(CanvasSnapshot snapshot);
    CanvasHistory history_;
    bool strokeRecorded_ = false;  // the stroke under way is already in the history
    Bitmap overlay_;               // a restored canvas with strokes, shown in place of the image
    void Default(const Message& message) { host_.DefaultProcessing(message); }

    static const MessageMapEntry<CRecognizerDialog> kMessageMap[];
    DialogHost& host_;
    Message current_;  // the message being handled, for Default()
};

// The program icon, made once.
const Icon& ProgramIcon();

}  // namespace zintara
