/*
 * Runs a dialog in which the user draws on a canvas or opens a picture, has it analysed and sees
 * scores as bars on a legend. HandleMessage finds the handler in the message map; the handler
 * changes the workbench and asks for a repaint, and OnPaint draws from the workbench. Members such
 * as m_pView only point into the workbench's buffers, so PointIntoBench refreshes them around each
 * message and again while painting. Open, Clear, Copy and pencil strokes take the state before
 * they change it, for undo. OnInitDialog makes the first blank image and must run before the
 * user's input.
 */
#include "app/recognizer_dialog.h"
#include "app/result_text.h"
#include "recognition/template_set_file.h"

#include <new>

#include "app/about_dialog.h"
#include "app/text_fill.h"
#include "display/difference_palette.h"
#include "display/draw_dib.h"
#include "display/filter_overlay.h"
#include "display/layout.h"
#include "display/paint.h"
#include "image/bmp_writer.h"
#include "image/open_image.h"
#include "image/picture_format.h"
#include "res/resources.h"
#include "res/window_texts.h"

namespace zintara {

namespace {

// The message map's handlers, named short.
using Dialog = CRecognizerDialog;

}  // namespace

const DialogTemplate& CRecognizerDialog::Template() { return MainDialogTemplate(); }

// The icon is built on the first call and lives until the program ends, so the dialog can keep a
// bare pointer to it.
const Icon& ProgramIcon() {
    static const Icon icon = MakeProgramIcon();
    return icon;
}

// In the order the handlers were bound; everything else goes to the default handling.
const MessageMapEntry<Dialog> Dialog::kMessageMap[] = {
    {kMsgSysCommand, 0, &InvokeSysCommand<Dialog, &Dialog::OnSysCommand>},
    {kMsgPaint, 0, &InvokePlain<Dialog, &Dialog::OnPaint>},
    {kMsgQueryDragIcon, 0, &InvokeReturning<Dialog, &Dialog::OnQueryDragIcon>},
    {kMsgCommand, kIdOpen, &InvokePlain<Dialog, &Dialog::OnOpen>},
    {kMsgCommand, kIdAnalyze, &InvokePlain<Dialog, &Dialog::OnAnalyze>},
    {kMsgDestroy, 0, &InvokePlain<Dialog, &Dialog::OnDestroy>},
    {kMsgCommand, kIdClear, &InvokePlain<Dialog, &Dialog::OnClear>},
    {kMsgMouseMove, 0, &InvokeMouse<Dialog, &Dialog::OnMouseMove>},
    {kMsgLButtonDown, 0, &InvokeMouse<Dialog, &Dialog::OnLButtonDown>},
    {kMsgLButtonUp, 0, &InvokeMouse<Dialog, &Dialog::OnLButtonUp>},
    {kMsgCommand, kIdCopy, &InvokePlain<Dialog, &Dialog::OnCopy>},
    {kMsgCommand, kIdViewWhole, &InvokePlain<Dialog, &Dialog::OnViewWhole>},
    {kMsgCommand, kIdViewZoom2, &InvokePlain<Dialog, &Dialog::OnViewZoom2>},
    {kMsgCommand, kIdViewZoom4, &InvokePlain<Dialog, &Dialog::OnViewZoom4>},
    {kMsgCommand, kIdViewBlockMeans, &InvokePlain<Dialog, &Dialog::OnViewBlockMeans>},
    {kMsgCommand, kIdSaveImage, &InvokePlain<Dialog, &Dialog::OnSaveImage>},
    // Then a dropped file, undo and redo, the timer, the window menu and the right button.
    {kMsgDropFiles, 0, &InvokeWithDrop<Dialog, &Dialog::OnDropFiles>},
    {kMsgCommand, kIdUndo, &InvokePlain<Dialog, &Dialog::OnUndo>},
    {kMsgCommand, kIdRedo, &InvokePlain<Dialog, &Dialog::OnRedo>},
    {kMsgTimer, 0, &InvokePlain<Dialog, &Dialog::OnTimer>},
    {kMsgInitMenu, 0, &InvokePlain<Dialog, &Dialog::OnInitMenu>},
    {kMsgCommand, kIdFileOpen, &InvokePlain<Dialog, &Dialog::OnOpen>},
    {kMsgCommand, kIdFileSave, &InvokePlain<Dialog, &Dialog::OnSaveDrawing>},
    {kMsgCommand, kIdEditCopy, &InvokePlain<Dialog, &Dialog::OnCopyViewToClipboard>},
    {kMsgRButtonDown, 0, &InvokeMouseReturning<Dialog, &Dialog::OnRButtonDown>},
    {kMsgRButtonUp, 0, &InvokeMouse<Dialog, &Dialog::OnRButtonUp>},
    {kMsgMouseLeave, 0, &InvokePlain<Dialog, &Dialog::OnMouseLeave>},
};

// Makes no call on the host: what needs a window waits for OnInitDialog. host_ is a reference, so
// the host must outlive the dialog.
CRecognizerDialog::CRecognizerDialog(DialogHost& host)
    : m_hIcon(nullptr), m_hPencilCursor(CursorKind::kPencil), m_hArrowCursor(CursorKind::kArrow), host_(host) {
    m_hIcon = &ProgramIcon();
}

// Copies the workbench's current pointers, flag and scores into the state record. The pointers are
// borrowed and go stale when the workbench replaces a buffer, so this runs again after anything
// that may have done so.
void CRecognizerDialog::PointIntoBench() {
    m_pDibHeader = bench_.Header();
    m_pImage = bench_.Image();
    m_pSpectrum = bench_.Spectrum();
    m_pView = bench_.View();
    m_bCanvasDirty = bench_.Dirty() ? 1 : 0;
    m_nFeature = bench_.Feature();
    const TemplateMatch& match = bench_.Match();
    // The record has a fixed kShapeCount slots whatever the size of the set: with a match of 3
    // classes the first 3 take scores and the rest become 0. Classes beyond kShapeCount are left
    // out here; painting takes its scores from the match itself.
    for (int k = 0; k < kShapeCount; ++k) m_fScore[k] = k < match.count ? match.score[k] : 0.0f;
}

intptr_t CRecognizerDialog::HandleMessage(const Message& message) {
    // A handler can cause another message before it returns, for instance by opening a box. The
    // outer message is kept here and put back at the end, so that a later Default(current_) in the
    // outer handler still passes on its own message.
    const Message outer = current_;
    current_ = message;
    intptr_t result = 0;
    PointIntoBench();
    try {
        // Only messages without an entry in the map come into this block. Cancel is tested twice,
        // and the test with Importing() has to come first, or Esc would close the dialog during an
        // import.
        if (!DispatchMessage(kMessageMap, *this, message, result)) {
            // The dialog base: OK and Cancel end the run; the rest is the system's.
            if (message.id == kMsgCommand && message.wParam == kIdOk)
                OnOK();
            else if (message.id == kMsgCommand && message.wParam == kIdCancel && Importing())
                CancelImport();  // Esc gives up the import before it closes anything
            else if (message.id == kMsgCommand && message.wParam == kIdCancel)
                OnCancel();
            else
                Default(message);
        }
    } catch (const std::bad_alloc&) {
        // The command stops where memory ran out; the drawing and the set stay.
        ShowOutOfMemory();
    }
    // The handler may have replaced buffers or scores, so the record is refreshed before control
    // goes back to the host. This also runs after memory ran out, because the exception is caught
    // above.
    PointIntoBench();
    current_ = outer;
    return result;
}

void CRecognizerDialog::ShowOutOfMemory() { host_.ShowMessage(kOutOfMemoryMessage, MessageIcon::kWarning); }

// True reads the radio group into m_nViewMode, false writes m_nViewMode to the group. Handlers
// that set the mode themselves must pass false afterwards, or the buttons keep showing the old
// choice.
void CRecognizerDialog::UpdateData(bool saveAndValidate) {
    if (saveAndValidate)
        m_nViewMode = host_.RadioSelection();
    else
        host_.SetRadioSelection(m_nViewMode);
}

// MayClose can refuse, and then the dialog stays open with nothing read back. The radio group is
// read before EndDialog, while the dialog is still up.
void CRecognizerDialog::OnOK() {
    if (!MayClose()) return;
    UpdateData(true);
    host_.EndDialog(static_cast<int>(kIdOk));
}

void CRecognizerDialog::OnCancel() {
    if (!MayClose()) return;
    host_.EndDialog(static_cast<int>(kIdCancel));
}

// The order matters: the About entry goes in before the menu's size is noted, the legend is set
// before the settings are recalled, and OnClear then makes the first blank image and view.
bool CRecognizerDialog::OnInitDialog() {
    UpdateData(false);
    const std::string about = LoadResourceString(kAboutMenuStringId);
    if (!about.empty()) {
        host_.AppendMenuSeparator();
        host_.AppendMenuItem(kSysCommandAbout, about);
    }
    SetLegend(MakeLegendBitmap());
    // Marks the menu's length with the separator and About entry already in it, so entries from
    // this position on are the ones added later.
    windowMenuStart_ = host_.MenuSize();
    RecallSettings();
    OnClear();
    PointIntoBench();
    return true;
}

void CRecognizerDialog::OnSysCommand(uint32_t id, intptr_t) {
    // Windows uses the low four bits of a system command's id for itself, so they are masked off
    // for About. The other commands get the whole id, because theirs differ in just those bits:
    // 0x241 and 0x242 would both become 0x240.
    if ((id & 0xFFF0) == kSysCommandAbout) {
        CAboutDialog about;
        about.DoModal(host_);
    } else if (!OnWindowMenuCommand(id) && !OnFileCommand(id)) {
        Default(current_);
    }
}

// When minimised, only the icon is drawn and default processing is skipped. Otherwise the canvas
// and the results are drawn first and the message is then passed on.
void CRecognizerDialog::OnPaint() {
    Surface& surface = host_.ClientSurface();
    if (host_.IsMinimised()) {
        const Point at = CentredIconPosition(surface.Width(), surface.Height(), m_hIcon->large.width,
                                             m_hIcon->large.height);
        surface.DrawTransparent(at.x, at.y, m_hIcon->large);
        return;
    }
    PaintCanvas();
    PaintResults();
    Default(current_);
}

// The image and, over it, the strokes it has not taken in yet.
void CRecognizerDialog::PaintCanvas() {
    // Refreshed here as well, because the workbench may have changed since the current message
    // began.
    PointIntoBench();
    Surface& surface = host_.ClientSurface();
    if (m_pImage && m_pDibHeader) DrawDib(surface, kImageOrigin.x, kImageOrigin.y, m_pImage, *m_pDibHeader);
    // The strokes are a separate transparent layer until CaptureCanvas takes them into the image,
    // so they have to be drawn after it to stay visible.
    if (bench_.HasStrokes()) surface.DrawTransparent(kImageOrigin.x, kImageOrigin.y, StrokesBitmap(bench_.Strokes()));
}

// Draws on whatever surface it is given, with origin as the view's corner, so it needs no window.
// With a class selected the view holds a difference picture, which needs its own header. m_pView
// must not be null; PaintResults checks that before calling.
void CRecognizerDialog::PaintView(Surface& surface, Point origin) {
    const DibHeader header = bench_.SelectedClass() >= 0 ? DifferenceHeader() : ViewHeader();
    if (bench_.Filter().Active())
        DrawViewWithMask(surface, origin, m_pView, header, ShownCells(), bench_.Filter().Mask());
    else
        DrawDib(surface, origin.x, origin.y, m_pView, header);
    if (shownRadii_) {
        const double radius = shownRadii_->radius;
        const double band[] = {static_cast<double>(shownRadii_->inner), static_cast<double>(shownRadii_->outer)};
        // The two band limits are drawn first and the radius ring last, so the radius stays
        // visible where the circles meet.
        DrawRadiusRings(surface, origin, ShownCells(), band, 2, kBandRingColour);
        DrawRadiusRings(surface, origin, ShownCells(), &radius, 1, kRadiusRingColour);
    }
}

// The view, the difference view's key and the legend with its bars.
void CRecognizerDialog::PaintResults() {
    PointIntoBench();
    Surface& surface = host_.ClientSurface();
    const TemplateSet& set = bench_.Session().Set();
    const int selected = bench_.SelectedClass();
    if (m_pSpectrum && m_pView && m_pDibHeader) PaintView(surface, kViewOrigin);
    if (selected >= 0) {
        DrawDifferenceKey(surface);
        host_.ShowText(kDifferenceKeyText, FillPlaceholders(host_.Translate(kDifferenceKeyCaption),
                                                            ClassTitle(set.classes[selected], Translator())));
    } else {
        host_.ShowText(kDifferenceKeyText, "");
        // With no class selected, the strip is painted over in the dialog's colour; otherwise the
        // key of an earlier difference view would stay on the window.
        surface.FillRect(kDifferenceKeyStrip, kDialogFace);
    }
    if (!m_bmpLegend.Empty()) {
        m_bmpLegend = unmarkedLegend_;  // the last paint's frame away
        const TemplateMatch& match = bench_.Match();
        const int classes = static_cast<int>(set.classes.size());
        bool dim[kMaxClasses] = {};
        // Only the best class can be dimmed, and only when the match is unsure; the other bars
        // keep their full look.
        dim[match.best] = match.unsure;
        DrawScoreBars(m_bmpLegend, match.score, classes, dim);
        if (selected >= 0) MarkSelectedBand(m_bmpLegend, selected, classes);
        surface.CopyBitmap(kLegendOrigin.x, kLegendOrigin.y, m_bmpLegend);
    }
}

// The Qt host never sends this message; the icon is what it would give.
intptr_t CRecognizerDialog::OnQueryDragIcon() { return reinterpret_cast<intptr_t>(m_hIcon); }

// Cancelling the file box gives no path and leaves everything as it was.
void CRecognizerDialog::OnOpen() {
    FileDialogSettings settings{true, "bmp", "", kOfnFileMustExist | kOfnHideReadOnly, kBmpFilter};
    const auto path = host_.ChooseFile(settings);
    if (!path) return;
    OpenImage(*path);
}

// Only the one path is acted on, whatever the count. A template set replaces the set in use only
// if MayReplaceSet agrees; if it does not, the file is left alone, but the message about several
// files still appears.
void CRecognizerDialog::OnDropFiles(const std::string& path, uint32_t count) {
    if (!StartsLikeTemplateSetFile(path.c_str()))
        OpenOrImport(path);
    else if (MayReplaceSet())
        OpenTemplateSetFile(path);
    if (count > 1)
        host_.ShowMessage(FillPlaceholders(host_.Translate(kDroppedManyMessage, static_cast<int>(count)), path),
                          MessageIcon::kInformation);
}

void CRecognizerDialog::OpenImage(const std::string& path) {
    // Taken before loading, because LoadBmp writes straight into the workbench's image slots. It
    // enters the history only once the load has succeeded, so a refused file adds no undo step.
    std::optional<CanvasSnapshot> before = bench_.Snapshot();
    const Reason refusal = LoadBmp(path.c_str(), bench_.HeaderSlot(), bench_.ImageSlot());
    if (refusal != Reason::kNone) {
        host_.ShowMessage(RefusalMessage(refusal), MessageIcon::kWarning, OpenRefusalDetails(path, refusal));
        return;  // nothing changed, nothing to undo
    }
    ShowOpenedImage(std::move(before), path);
}

std::string CRecognizerDialog::OpenRefusalDetails(const std::string& path, Reason reason) {
    switch (reason) {
        case Reason::kNotBmp: return path + ": " + host_.Translate(kNotBmpText);
        // A picture the import takes: what it is, and where it goes in.
        case Reason::kPngPicture: return path + ": " + FillPlaceholders(host_.Translate(kOpenRefusedPictureText), "PNG");
        case Reason::kJpegPicture:
            return path + ": " + FillPlaceholders(host_.Translate(kOpenRefusedPictureText), "JPEG");
        default: return path + ": " + ReasonText(reason);
    }
}

// Expects the new image to be in the slots already. Without a snapshot the image is still shown,
// but no undo step is added for it.
void CRecognizerDialog::ShowOpenedImage(std::optional<CanvasSnapshot> before, const std::string& path) {
    if (before) bench_.Record(std::move(*before));
    RememberRecent(RecentFiles::Kind::kDrawing, path);
    bench_.MarkTakenIn();
    // With the filter mode on, the mask in use is applied to the new image too, before the repaint
    // is asked for.
    if (bench_.Filter().Active()) FilterTakenInImage();
    host_.RequestRepaint();
    RequestLiveAnalysis();
}

void CRecognizerDialog::OnSaveImage() {
    FileDialogSettings settings{false, "bmp", "", kOfnHideReadOnly | kOfnOverwritePrompt, kBmpFilter};
    const auto path = host_.ChooseFile(settings);
    if (!path) return;
    // With no image or header WriteBmp is not called, and the case is reported through the same
    // message as a failed write.
    const Reason failure = bench_.Image() && bench_.Header() ? WriteBmp(path->c_str(), *bench_.Header(), bench_.Image())
                                                                   : Reason::kNotWritten;
    if (failure != Reason::kNone)
        host_.ShowMessage(kWriteFailedMessage, MessageIcon::kError, *path + ": " + ReasonText(failure));
}

// Makes a blank image first if there is none. The analysis store is obtained before the strokes
// are captured, so failing to get it leaves the drawing untouched. If the extraction fails, the
// view mode and buttons stay as they were.
void CRecognizerDialog::OnAnalyze() {
    if (!bench_.Image()) OnClear();
    if (!bench_.Image() || !bench_.MakeAnalysisStore()) return;
    if (bench_.Dirty()) CaptureCanvas();
    bench_.MarkTakenIn();
    if (!ExtractFeatures()) return;
    m_nViewMode = 0;
    bench_.ResetView();
    UpdateData(false);
    host_.RequestRepaint();
}

void CRecognizerDialog::OnDestroy() {
    importing_.Cancel();
    bench_.Release();
}

void CRecognizerDialog::OnClear() {
    // Recorded while the old drawing still stands, so that undo can bring it back.
    bench_.RecordChange();
    if (!MakeBlankImage()) return;
    if (!bench_.MakeView()) return;
    bench_.ClearView();
    bench_.ForgetFeatures();
    // Also empties the result lines through ShowResultLines, so no scores of the old drawing stay
    // beside a blank canvas.
    ForgetScores();
    m_nViewMode = 0;
    bench_.ResetView();
    UpdateData(false);
    host_.RequestRepaint();
    RequestLiveAnalysis();
}

// The hidden button 1003: the view's picture becomes the image.
void CRecognizerDialog::OnCopy() {
    if (bench_.View() && bench_.Image()) {
        bench_.RecordChange();
        bench_.CopyViewToImage();
    }
    host_.RequestRepaint();
}

void CRecognizerDialog::OnLButtonDown(uint32_t flags, Point point) {
    // In the filter mode the view takes the brush: Shift paints "pass", else "stop".
    if (BeginMaskStroke(point, flags & kMouseShift ? kPassWeight : kStopWeight)) {
        Default(current_);
        return;
    }
    // Pressing the button changes nothing in the drawing yet. The undo step is taken at the first
    // segment in OnMouseMove, so a click without movement leaves no empty step in the history.
    strokeRecorded_ = false;
    // Set wherever the press lands, so a stroke may begin outside the canvas and enter it. The
    // mouse is captured below so that the release is still reported when it happens outside the
    // window.
    m_bDrawing = 1;
    m_ptLast = point;
    host_.CaptureMouse();
    // A class's bar or icon: the difference view against it, or back to the normal views.
    const int k = LegendClassAt(point, static_cast<int>(bench_.Session().Set().classes.size()));
    if (k >= 0) SelectClass(k);
    Default(current_);
}

// The arrow is set first and replaced by the pencil only inside the pencil area. Drawing happens
// there as well; moves elsewhere leave both the drawing and m_ptLast alone.
void CRecognizerDialog::OnMouseMove(uint32_t, Point point) {
    ContinueMaskStroke(point);
    host_.SetCursor(m_hArrowCursor);
    if (InPencilArea(point)) {
        host_.SetCursor(m_hPencilCursor);
        if (m_bDrawing) {
            // One undo step covers the whole stroke: the first segment records the state before
            // it, and later segments find the flag set.
            if (!strokeRecorded_) {
                bench_.RecordChange();
                strokeRecorded_ = true;
            }
            // Only the canvas takes the stroke, even one begun outside it.
            const Point from{m_ptLast.x - kImageOrigin.x, m_ptLast.y - kImageOrigin.y};
            bench_.DrawSegment(from, {point.x - kImageOrigin.x, point.y - kImageOrigin.y}, menu_.PenWidth());
            // What changed of the drawing, painted by the same pen: every later paint
            // of the canvas shows the same pixels.
            host_.ClientSurface().DrawWideLine(m_ptLast, point, menu_.PenWidth(), kWhite, kCanvasRect);
            // Each segment starts where the last one ended. Since this is updated only inside the
            // area, a pencil that leaves and comes back is joined by a straight line from its last
            // point inside.
            m_ptLast = point;
            // Only a tick is requested here, so many moves in a row do not each run an analysis.
            if (menu_.LiveAnalysis()) host_.RequestTick();
        }
    }
    if (!m_bDrawing) ShowClassTooltip(point);
    Default(current_);
}

// Ends a mask stroke and a pencil stroke alike, whichever was under way. Once m_bDrawing is 0,
// moves show tooltips again instead of drawing.
void CRecognizerDialog::OnLButtonUp(uint32_t, Point) {
    EndMaskStroke();
    host_.ReleaseMouse();
    m_bDrawing = 0;
    Default(current_);
}

bool CRecognizerDialog::MakeBlankImage() { return bench_.MakeBlankImage(); }

// The drawing, strokes and all, into the image as the canvas shows it.
void CRecognizerDialog::CaptureCanvas() { bench_.CaptureCanvas(); }

// The image's spectrum, feature grid and match in one analysis, as the analyzer
// makes it (without a view buffer only the spectrum), then a repaint to show them.
// False when the spectrum's work storage could not be had.
bool CRecognizerDialog::ExtractFeatures() {
    if (!bench_.Analyze()) return false;
    ShowResultLines();
    host_.RequestRepaint();
    return true;
}

// Matches again without a new spectrum or grid and updates the result lines. It asks for no
// repaint, so a caller that wants the bars redrawn must do that.
void CRecognizerDialog::MatchTemplates() {
    bench_.MatchTemplates();
    ShowResultLines();
}

void CRecognizerDialog::ForgetScores() {
    bench_.ForgetScores();
    ShowResultLines();
}

// For the built-in set, or without scores, an empty text is shown, which also removes lines left
// from an earlier result.
void CRecognizerDialog::ShowResultLines() {
    const bool shown = bench_.HasScores() && !bench_.Session().Set().IsBuiltIn();
    host_.ShowText(kResultBlock, shown ? ResultLines(bench_.Match(), Translator()) : std::string());
}

// Repaints only when ChooseView reports success. m_nViewMode and the radio group are not touched
// here.
void CRecognizerDialog::ShowView(ViewMode mode) {
    if (bench_.ChooseView(mode)) host_.RequestRepaint();
}

void CRecognizerDialog::OnViewWhole() { ShowView(ViewMode::kWhole); }
void CRecognizerDialog::OnViewZoom2() { ShowView(ViewMode::kZoom2); }
void CRecognizerDialog::OnViewZoom4() { ShowView(ViewMode::kZoom4); }
void CRecognizerDialog::OnViewBlockMeans() { ShowView(ViewMode::kBlockMeans); }

}  // namespace zintara
