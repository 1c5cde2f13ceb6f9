#include "app/recognizer_dialog.h"

#include <cstring>
#include <new>

#include "app/about_dialog.h"
#include "app/text_fill.h"
#include "base/allocation.h"
#include "display/difference_palette.h"
#include "display/draw_dib.h"
#include "display/filter_overlay.h"
#include "display/layout.h"
#include "display/paint.h"
#include "image/blank_image.h"
#include "image/bmp_writer.h"
#include "image/open_image.h"
#include "recognition/features.h"
#include "recognition/matcher.h"
#include "res/resources.h"
#include "res/window_texts.h"
#include "spectrum/spectrum.h"

namespace zintara {

namespace {

// The message map's handlers, named short.
using Dialog = CRecognizerDialog;

}  // namespace

const DialogTemplate& CRecognizerDialog::Template() { return MainDialogTemplate(); }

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
    {kMsgDropFiles, 0, &InvokeWithPath<Dialog, &Dialog::OnDropFiles>},
    {kMsgCommand, kIdUndo, &InvokePlain<Dialog, &Dialog::OnUndo>},
    {kMsgCommand, kIdRedo, &InvokePlain<Dialog, &Dialog::OnRedo>},
    {kMsgTimer, 0, &InvokePlain<Dialog, &Dialog::OnTimer>},
    {kMsgInitMenu, 0, &InvokePlain<Dialog, &Dialog::OnInitMenu>},
    {kMsgCommand, kIdFileOpen, &InvokePlain<Dialog, &Dialog::OnOpen>},
    {kMsgCommand, kIdFileSave, &InvokePlain<Dialog, &Dialog::OnSaveDrawing>},
    {kMsgCommand, kIdEditCopy, &InvokePlain<Dialog, &Dialog::OnCopyView>},
    {kMsgRButtonDown, 0, &InvokeMouseReturning<Dialog, &Dialog::OnRButtonDown>},
    {kMsgRButtonUp, 0, &InvokeMouse<Dialog, &Dialog::OnRButtonUp>},
    {kMsgMouseLeave, 0, &InvokePlain<Dialog, &Dialog::OnMouseLeave>},
};

CRecognizerDialog::CRecognizerDialog(DialogHost& host)
    : m_hIcon(nullptr), m_hPencilCursor(CursorKind::kPencil), m_hArrowCursor(CursorKind::kArrow), host_(host) {
    m_hIcon = &ProgramIcon();
}

intptr_t CRecognizerDialog::HandleMessage(const Message& message) {
    const Message outer = current_;
    current_ = message;
    intptr_t result = 0;
    try {
        if (!DispatchMessage(kMessageMap, *this, message, result)) {
            // The dialog base: OK and Cancel end the run; the rest is the system's.
            if (message.id == kMsgCommand && message.wParam == kIdOk)
                OnOK();
            else if (message.id == kMsgCommand && message.wParam == kIdCancel)
                OnCancel();
            else
                Default(message);
        }
    } catch (const std::bad_alloc&) {
        // The command stops where memory ran out; the drawing and the set stay.
        host_.ShowMessage(kOutOfMemoryMessage, MessageIcon::kWarning);
    }
    current_ = outer;
    return result;
}

void CRecognizerDialog::UpdateData(bool saveAndValidate) {
    if (saveAndValidate)
        m_nViewMode = host_.RadioSelection();
    else
        host_.SetRadioSelection(m_nViewMode);
}

void CRecognizerDialog::OnOK() {
    if (!MayClose()) return;
    UpdateData(true);
    host_.EndDialog(static_cast<int>(kIdOk));
}

void CRecognizerDialog::OnCancel() {
    if (!MayClose()) return;
    host_.EndDialog(static_cast<int>(kIdCancel));
}

bool CRecognizerDialog::OnInitDialog() {
    UpdateData(false);
    const std::string about = LoadResourceString(kAboutMenuStringId);
    if (!about.empty()) {
        host_.AppendMenuSeparator();
        host_.AppendMenuItem(kSysCommandAbout, about);
    }
    SetLegend(MakeLegendBitmap());
    windowMenuStart_ = host_.MenuSize();
    RecallSettings();
    OnClear();
    return true;
}

void CRecognizerDialog::OnSysCommand(uint32_t id, intptr_t) {
    if ((id & 0xFFF0) == kSysCommandAbout) {
        CAboutDialog about;
        about.DoModal(host_);
    } else if (!OnWindowMenuCommand(id) && !OnFileCommand(id)) {
        Default(current_);
    }
}

void CRecognizerDialog::OnPaint() {
    Surface& surface = host_.ClientSurface();
    if (host_.IsMinimised()) {
        const Point at = CentredIconPosition(surface.Width(), surface.Height(), m_hIcon->large.width,
                                             m_hIcon->large.height);
        surface.DrawTransparent(at.x, at.y, m_hIcon->large);
        return;
    }
    if (!overlay_.Empty())
        surface.CopyBitmap(kCanvasRect.left, kCanvasRect.top, overlay_);  // restored strokes not yet taken in
    else if (m_pImage && m_pDibHeader)
        DrawDib(surface, kImageOrigin.x, kImageOrigin.y, m_pImage.get(), *m_pDibHeader);
    PaintResults();
    Default(current_);
}

// The view, the difference view's key and the legend with its bars.
void CRecognizerDialog::PaintResults() {
    Surface& surface = host_.ClientSurface();
    if (m_pSpectrum && m_pView && m_pDibHeader) {
        DrawDib(surface, kViewOrigin.x, kViewOrigin.y, m_pView.get(),
                selectedClass_ >= 0 ? DifferenceHeader() : ViewHeader());
        // Over the view just drawn, never over one dimmed already.
        if (filter_.Active()) DrawMaskOverlay(surface, kViewOrigin, ShownCells(), filter_.Mask());
    }
    if (selectedClass_ >= 0) {
        DrawDifferenceKey(surface);
        host_.ShowText(kDifferenceKeyText, FillPlaceholders(host_.Translate(kDifferenceKeyCaption),
                                                            ClassTitle(session_.Set().classes[selectedClass_], Translator())));
    } else {
        host_.ShowText(kDifferenceKeyText, "");
        surface.FillRect(kDifferenceKeyStrip, kDialogFace);
    }
    if (!m_bmpLegend.Empty()) {
        m_bmpLegend = unmarkedLegend_;  // the last paint's frame away
        bool dim[kMaxClasses] = {};
        dim[match_.best] = match_.unsure;
        DrawScoreBars(m_bmpLegend, match_.score, static_cast<int>(session_.Set().classes.size()), dim);
        if (selectedClass_ >= 0) MarkSelectedBand(m_bmpLegend, selectedClass_, static_cast<int>(session_.Set().classes.size()));
        surface.CopyBitmap(kLegendOrigin.x, kLegendOrigin.y, m_bmpLegend);
    }
}

intptr_t CRecognizerDialog::OnQueryDragIcon() { return reinterpret_cast<intptr_t>(m_hIcon); }

void CRecognizerDialog::OnOpen() {
    FileDialogSettings settings{true, "bmp", "", kOfnFileMustExist | kOfnHideReadOnly, kBmpFilter};
    const auto path = host_.ChooseFile(settings);
    if (!path) return;
    OpenImage(*path);
}

void CRecognizerDialog::OnDropFiles(const std::string& path) { OpenOrImport(path); }

void CRecognizerDialog::OpenImage(const std::string& path) {
    std::optional<CanvasSnapshot> before = Snapshot();
    const ImageRefusal refusal = OpenImageFile(path.c_str(), m_pDibHeader, m_pImage);
    if (refusal != ImageRefusal::kNone) {
        host_.ShowMessage(RefusalMessage(refusal), MessageIcon::kWarning, path + ": " + RefusalReasonText(refusal));
        return;  // nothing changed, nothing to undo
    }
    ShowOpenedImage(std::move(before), path);
}

void CRecognizerDialog::ShowOpenedImage(std::optional<CanvasSnapshot> before, const std::string& path) {
    if (before) history_.Record(std::move(*before));
    RememberRecent(RecentFiles::Kind::kDrawing, path);
    MarkCanvasTakenIn();
    host_.RequestRepaint();
    RequestLiveAnalysis();
}

void CRecognizerDialog::OnSaveImage() {
    FileDialogSettings settings{false, "bmp", "", kOfnHideReadOnly | kOfnOverwritePrompt, kBmpFilter};
    const auto path = host_.ChooseFile(settings);
    if (!path) return;
    const WriteFailure failure =
        m_pImage && m_pDibHeader ? WriteBmp(path->c_str(), *m_pDibHeader, m_pImage.get()) : WriteFailure::kNotWritten;
    if (failure != WriteFailure::kNone)
        host_.ShowMessage(kWriteFailedMessage, MessageIcon::kError, *path + ": " + WriteFailureText(failure));
}

void CRecognizerDialog::OnAnalyze() {
    if (!m_pImage) OnClear();
    if (!m_pImage) return;
    if (!SpectrumBuffer() || !SpectrumOfCanvas(m_pSpectrum.get())) return;
    if (m_pView) {
        std::memcpy(m_pView.get(), m_pSpectrum.get(), kImageBytes);
        ExtractFeatures();
        KeepPolarMap();
        MatchTemplates();
    }
    m_nViewMode = 0;
    chosenView_ = ViewMode::kWhole;
    selectedClass_ = -1;
    UpdateData(false);
    host_.RequestRepaint();
}

void CRecognizerDialog::OnDestroy() {
    m_pImage.reset();
    m_pSpectrum.reset();
    m_pView.reset();
    m_pDibHeader.reset();
}

void CRecognizerDialog::OnClear() {
    RecordChange();
    overlay_ = Bitmap();
    if (!MakeBlankImage()) return;
    if (!m_pView) m_pView.reset(AllocateBytes(kImageBytes));
    if (!m_pView) return;
    std::memset(m_pView.get(), 0, kImageBytes);
    std::memset(m_nFeature, 0, sizeof m_nFeature);
    ForgetScores();
    m_nViewMode = 0;
    chosenView_ = ViewMode::kWhole;
    selectedClass_ = -1;
    UpdateData(false);
    host_.RequestRepaint();
    RequestLiveAnalysis();
}

void CRecognizerDialog::OnCopy() {
    if (m_pView && m_pImage) {
        RecordChange();
        overlay_ = Bitmap();
        std::memcpy(m_pImage.get(), m_pView.get(), kImageBytes);
    }
    host_.RequestRepaint();
}

void CRecognizerDialog::OnLButtonDown(uint32_t flags, Point point) {
    // In the filter mode the view takes the brush: Shift paints "pass", else "stop".
    if (BeginMaskStroke(point, flags & kMouseShift ? kPassWeight : kStopWeight)) {
        Default(current_);
        return;
    }
    strokeRecorded_ = false;
    m_bDrawing = 1;
    m_ptLast = point;
    host_.CaptureMouse();
    // A class's bar or icon: the difference view against it, or back to the normal views.
    const int k = LegendClassAt(point, static_cast<int>(session_.Set().classes.size()));
    if (k >= 0) SelectClass(k);
    Default(current_);
}

void CRecognizerDialog::OnMouseMove(uint32_t, Point point) {
    ContinueMaskStroke(point);
    host_.SetCursor(m_hArrowCursor);
    if (InPencilArea(point)) {
        host_.SetCursor(m_hPencilCursor);
        if (m_bDrawing) {
            if (!strokeRecorded_) {
                RecordChange();
                strokeRecorded_ = true;
            }
            // Only the canvas takes the stroke, even one begun outside it.
            host_.ClientSurface().DrawWideLine(m_ptLast, point, menu_.PenWidth(), kWhite, kCanvasRect);
            m_ptLast = point;
            m_bCanvasDirty = 1;
            if (menu_.LiveAnalysis()) host_.RequestTick();
        }
    }
    if (!m_bDrawing) ShowClassTooltip(point);
    Default(current_);
}

void CRecognizerDialog::OnLButtonUp(uint32_t, Point) {
    EndMaskStroke();
    host_.ReleaseMouse();
    m_bDrawing = 0;
    Default(current_);
}

bool CRecognizerDialog::SpectrumOfCanvas(uint8_t* spectrum) {
    ImageFromCanvas();
    return ComputeSpectrum(kImageSide, m_pImage.get(), spectrum) == kSpectrumOk;
}

void CRecognizerDialog::ImageFromCanvas() {
    if (m_bCanvasDirty) CaptureCanvas();
    MarkCanvasTakenIn();
}

void CRecognizerDialog::MarkCanvasTakenIn() {
    m_bCanvasDirty = 0;
    overlay_ = Bitmap();
}

uint8_t* CRecognizerDialog::SpectrumBuffer() {
    if (!m_pSpectrum) m_pSpectrum.reset(AllocateBytes(kImageBytes));
    return m_pSpectrum.get();
}

void CRecognizerDialog::CaptureCanvas() { ReadCanvas(host_.ClientSurface(), m_pImage.get()); }

// The canvas as the image's bytes: every pixel not black becomes 255.
void CRecognizerDialog::ReadCanvas(const Surface& surface, uint8_t* pixels) {
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x)
            pixels[PixelOffset(x, y)] = surface.GetPixel(kCanvasRect.left + x, kCanvasRect.top + y) != 0 ? 255 : 0;
}

bool CRecognizerDialog::MakeBlankImage() { return zintara::MakeBlankImage(m_pDibHeader, m_pImage); }

void CRecognizerDialog::ExtractFeatures() {
    zintara::ExtractFeatures(m_pSpectrum.get(), m_nFeature);
    host_.RequestRepaint();
}

void CRecognizerDialog::KeepPolarMap() { ExtractPolarMap(m_pSpectrum.get(), m_pImage.get(), analysedMap_); }

// The polar map kept from the analysis, not taken again: a drawing taught since has
// changed the image, not the analysis.
void CRecognizerDialog::MatchTemplates() {
    MatchDrawing(session_.Set(), AnalysedMeasures(), kDefaultUnsureAbove, match_);
    for (int k = 0; k < kShapeCount; ++k) m_fScore[k] = k < match_.count ? match_.score[k] : 0.0f;
}

// What the last analysis measured of the drawing, as the matchers read it.
DrawingMeasures CRecognizerDialog::AnalysedMeasures() const {
    DrawingMeasures measures;
    measures.drawing = m_pImage.get();
    measures.spectrum = m_pSpectrum.get();
    measures.feature = m_nFeature;
    measures.map = &analysedMap_;
    return measures;
}

void CRecognizerDialog::ForgetScores() {
    for (float& s : m_fScore) s = 0.0f;
    match_ = TemplateMatch{};
}

// The three spectrum views need a spectrum; before the first analysis they do nothing.
void CRecognizerDialog::ShowView(ViewMode mode) {
    selectedClass_ = -1;
    chosenView_ = mode;
    if (!m_pView || (mode != ViewMode::kBlockMeans && !m_pSpectrum)) return;
    FillView(mode, m_pSpectrum.get(), m_nFeature, m_pView.get());
    host_.RequestRepaint();
}

void CRecognizerDialog::OnViewWhole() { ShowView(ViewMode::kWhole); }
void CRecognizerDialog::OnViewZoom2() { ShowView(ViewMode::kZoom2); }
void CRecognizerDialog::OnViewZoom4() { ShowView(ViewMode::kZoom4); }
void CRecognizerDialog::OnViewBlockMeans() { ShowView(ViewMode::kBlockMeans); }

}  // namespace zintara
