#include "app/recognizer_dialog.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "app/about_dialog.h"
#include "base/allocation.h"
#include "display/difference_palette.h"
#include "display/draw_dib.h"
#include "display/layout.h"
#include "display/paint.h"
#include "image/blank_image.h"
#include "image/bmp_writer.h"
#include "image/open_image.h"
#include "recognition/analysis.h"
#include "recognition/features.h"
#include "recognition/template_set_file.h"
#include "res/resources.h"
#include "res/teaching_texts.h"
#include "spectrum/spectrum.h"

namespace zintara {

namespace {

constexpr const char kBmpFilter[] = "bmp(*.bmp)|*.bmp|All Files(*.*)|*.*||";
constexpr const char kSetSetting[] = "templates/set";    // the set in use, as its file holds it
constexpr const char kSetFileSetting[] = "templates/file";
constexpr const char kLiveSetting[] = "window/live";
constexpr const char kPenSetting[] = "window/pen";

using D = CRecognizerDialog;

// The text with every NAME (and COUNT) replaced.
std::string Filled(const char* text, const std::string& name, size_t count = 0) {
    std::string out;
    for (const char* p = text; *p;) {
        if (std::strncmp(p, "NAME", 4) == 0) {
            out += name;
            p += 4;
        } else if (std::strncmp(p, "COUNT", 5) == 0) {
            out += std::to_string(count);
            p += 5;
        } else {
            out += *p++;
        }
    }
    return out;
}

// How the window names a class: the built-in shapes in Japanese with their names.
std::string ClassTitle(const TemplateClass& c, DialogHost& host) {
    return c.builtIn >= 0 ? host.Translate(kBuiltInShapeTitles[c.builtIn]) + " (" + c.name + ")" : c.name;
}

}  // namespace

const DialogTemplate& CRecognizerDialog::Template() { return MainDialogTemplate(); }

const Icon& ProgramIcon() {
    static const Icon icon = MakeProgramIcon();
    return icon;
}

// In the order the handlers were bound; everything else goes to the default handling.
const MessageMapEntry<D> D::kMessageMap[] = {
    {kMsgSysCommand, 0, &InvokeSysCommand<D, &D::OnSysCommand>},
    {kMsgPaint, 0, &InvokePlain<D, &D::OnPaint>},
    {kMsgQueryDragIcon, 0, &InvokeReturning<D, &D::OnQueryDragIcon>},
    {kMsgCommand, kIdOpen, &InvokePlain<D, &D::OnOpen>},
    {kMsgCommand, kIdAnalyze, &InvokePlain<D, &D::OnAnalyze>},
    {kMsgDestroy, 0, &InvokePlain<D, &D::OnDestroy>},
    {kMsgCommand, kIdClear, &InvokePlain<D, &D::OnClear>},
    {kMsgMouseMove, 0, &InvokeMouse<D, &D::OnMouseMove>},
    {kMsgLButtonDown, 0, &InvokeMouse<D, &D::OnLButtonDown>},
    {kMsgLButtonUp, 0, &InvokeMouse<D, &D::OnLButtonUp>},
    {kMsgCommand, kIdCopy, &InvokePlain<D, &D::OnCopy>},
    {kMsgCommand, kIdViewWhole, &InvokePlain<D, &D::OnViewWhole>},
    {kMsgCommand, kIdViewZoom2, &InvokePlain<D, &D::OnViewZoom2>},
    {kMsgCommand, kIdViewZoom4, &InvokePlain<D, &D::OnViewZoom4>},
    {kMsgCommand, kIdViewBlockMeans, &InvokePlain<D, &D::OnViewBlockMeans>},
    {kMsgCommand, kIdSaveImage, &InvokePlain<D, &D::OnSaveImage>},
    // Beyond the first window system's map: a file dropped on the window.
    {kMsgDropFiles, 0, &InvokeWithPath<D, &D::OnDropFiles>},
    {kMsgCommand, kIdUndo, &InvokePlain<D, &D::OnUndo>},
    {kMsgCommand, kIdRedo, &InvokePlain<D, &D::OnRedo>},
    {kMsgTimer, 0, &InvokePlain<D, &D::OnTimer>},
};

CRecognizerDialog::CRecognizerDialog(DialogHost& host)
    : m_hIcon(nullptr), m_hPencilCursor(CursorKind::kPencil), m_hArrowCursor(CursorKind::kArrow), host_(host) {
    m_hIcon = &ProgramIcon();
}

intptr_t CRecognizerDialog::HandleMessage(const Message& message) {
    const Message outer = current_;
    current_ = message;
    intptr_t result = 0;
    if (!DispatchMessage(kMessageMap, *this, message, result)) {
        // The dialog base: OK and Cancel end the run; the rest is the system's.
        if (message.id == kMsgCommand && message.wParam == kIdOk)
            OnOK();
        else if (message.id == kMsgCommand && message.wParam == kIdCancel)
            OnCancel();
        else
            Default(message);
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
    UpdateData(true);
    host_.EndDialog(static_cast<int>(kIdOk));
}

void CRecognizerDialog::OnCancel() { host_.EndDialog(static_cast<int>(kIdCancel)); }

bool CRecognizerDialog::OnInitDialog() {
    UpdateData(false);
    const std::string about = LoadResourceString(kAboutMenuStringId);
    if (!about.empty()) {
        host_.AppendMenuSeparator();
        host_.AppendMenuItem(kSysCommandAbout, about);
    }
    m_bmpLegend = MakeLegendBitmap();
    teachingMenuStart_ = host_.MenuSize();
    RestoreRememberedSet();
    OnClear();
    return true;
}

void CRecognizerDialog::OnSysCommand(uint32_t id, intptr_t) {
    if ((id & 0xFFF0) == kSysCommandAbout) {
        CAboutDialog about;
        about.DoModal(host_);
    } else if (!OnTeachingCommand(id)) {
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
    if (m_pSpectrum && m_pView && m_pDibHeader)
        DrawDib(surface, kViewOrigin.x, kViewOrigin.y, m_pView.get(),
                selectedClass_ >= 0 ? DifferenceHeader() : ViewHeader());
    if (selectedClass_ >= 0) {
        DrawDifferenceKey(surface);
        host_.ShowText(kDifferenceKeyText,
                       Filled(host_.Translate(kDifferenceKeyCaption).c_str(),
                              ClassTitle(set_.classes[selectedClass_], host_)));
    } else {
        host_.ShowText(kDifferenceKeyText, "");
    }
    if (selectedClass_ < 0) surface.FillRect(kDifferenceKeyStrip, kDialogFace);
    if (!m_bmpLegend.Empty()) {
        if (set_.IsBuiltIn()) {
            DrawScoreBars(m_bmpLegend, m_fScore);
        } else {
            bool dim[kMaxClasses] = {};
            dim[setMatch_.best] = setMatch_.unsure;
            DrawScoreBars(m_bmpLegend, setMatch_.score, static_cast<int>(set_.classes.size()), dim);
        }
        if (selectedClass_ >= 0) MarkSelectedBand(m_bmpLegend, selectedClass_, static_cast<int>(set_.classes.size()));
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

void CRecognizerDialog::OnDropFiles(const std::string& path) { OpenImage(path); }

void CRecognizerDialog::OpenImage(const std::string& path) {
    std::optional<CanvasSnapshot> before = Snapshot();
    const ImageRefusal refusal = OpenImageFile(path.c_str(), m_pDibHeader, m_pImage);
    if (refusal != ImageRefusal::kNone) {
        host_.ShowMessage(RefusalMessage(refusal), MessageIcon::kWarning);
        return;  // nothing changed, nothing to undo
    }
    if (before) history_.Record(std::move(*before));
    overlay_ = Bitmap();
    m_bCanvasDirty = 0;
    host_.RequestRepaint();
    AfterCanvasChange();
}

void CRecognizerDialog::OnSaveImage() {
    FileDialogSettings settings{false, "bmp", "", kOfnHideReadOnly | kOfnOverwritePrompt, kBmpFilter};
    const auto path = host_.ChooseFile(settings);
    if (!path) return;
    if (!m_pImage || !m_pDibHeader || WriteBmp(path->c_str(), *m_pDibHeader, m_pImage.get()) != WriteFailure::kNone)
        host_.ShowMessage(kWriteFailedMessage, MessageIcon::kError);
}

void CRecognizerDialog::OnAnalyze() {
    if (!m_pImage) OnClear();
    if (!m_pImage) return;
    if (!m_pSpectrum) {
        m_pSpectrum.reset(AllocateBytes(kImageBytes));
        if (!m_pSpectrum) return;
    }
    if (m_bCanvasDirty) CaptureCanvas();
    overlay_ = Bitmap();  // the image now holds what the canvas shows
    // The spectrum's work area is an allocation too: without it the command ends here.
    if (ComputeSpectrum(kImageSide, m_pImage.get(), m_pSpectrum.get()) != kSpectrumOk) return;
    if (m_pView) {
        std::memcpy(m_pView.get(), m_pSpectrum.get(), kImageBytes);
        ExtractFeatures();
        MatchTemplates();
    }
    m_bCanvasDirty = 0;
    m_nViewMode = 0;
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
    for (float& s : m_fScore) s = 0.0f;
    setMatch_ = SetMatch{};
    m_nViewMode = 0;
    selectedClass_ = -1;
    UpdateData(false);
    host_.RequestRepaint();
    AfterCanvasChange();
}

void CRecognizerDialog::OnCopy() {
    if (m_pView && m_pImage) {
        RecordChange();
        overlay_ = Bitmap();
        std::memcpy(m_pImage.get(), m_pView.get(), kImageBytes);
    }
    host_.RequestRepaint();
}

void CRecognizerDialog::OnLButtonDown(uint32_t, Point point) {
    strokeRecorded_ = false;
    m_bDrawing = 1;
    m_ptLast = point;
    host_.CaptureMouse();
    // A class's bar or icon: the difference view against it, or back to the normal views.
    const int k = LegendClassAt(point, static_cast<int>(set_.classes.size()));
    if (k >= 0) SelectClass(k);
    Default(current_);
}

void CRecognizerDialog::OnMouseMove(uint32_t, Point point) {
    host_.SetCursor(m_hArrowCursor);
    if (InPencilArea(point)) {
        host_.SetCursor(m_hPencilCursor);
        if (m_bDrawing) {
            if (!strokeRecorded_) {
                RecordChange();
                strokeRecorded_ = true;
            }
            // Only the canvas takes the stroke, even one begun outside it.
            host_.ClientSurface().DrawWideLine(m_ptLast, point, penWidth_, kWhite, kCanvasRect);
            m_ptLast = point;
            m_bCanvasDirty = 1;
            if (liveAnalysis_) host_.RequestTick();
        }
    }
    if (!m_bDrawing) ShowClassTooltip(point);
    Default(current_);
}

void CRecognizerDialog::OnLButtonUp(uint32_t, Point) {
    host_.ReleaseMouse();
    m_bDrawing = 0;
    Default(current_);
}

void CRecognizerDialog::CaptureCanvas() {
    const Surface& surface = host_.ClientSurface();
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x)
            m_pImage[PixelOffset(x, y)] = surface.GetPixel(kCanvasRect.left + x, kCanvasRect.top + y) != 0 ? 255 : 0;
}

bool CRecognizerDialog::MakeBlankImage() { return zintara::MakeBlankImage(m_pDibHeader, m_pImage); }

void CRecognizerDialog::ExtractFeatures() {
    zintara::ExtractFeatures(m_pSpectrum.get(), m_nFeature);
    host_.RequestRepaint();
}

void CRecognizerDialog::MatchTemplates() {
    if (set_.IsBuiltIn()) {
        zintara::MatchTemplates(m_nFeature, m_fScore);
        return;
    }
    MatchTemplateSet(set_, m_nFeature, kDefaultUnsureAbove, setMatch_);
    for (int k = 0; k < kShapeCount; ++k) m_fScore[k] = k < setMatch_.count ? setMatch_.score[k] : 0.0f;
}

// The three spectrum views need a spectrum; before the first analysis they do nothing.
void CRecognizerDialog::ShowView(ViewMode mode) {
    selectedClass_ = -1;
    if (!m_pView || (mode != ViewMode::kBlockMeans && !m_pSpectrum)) return;
    FillView(mode, m_pSpectrum.get(), m_nFeature, m_pView.get());
    host_.RequestRepaint();
}

void CRecognizerDialog::OnViewWhole() { ShowView(ViewMode::kWhole); }
void CRecognizerDialog::OnViewZoom2() { ShowView(ViewMode::kZoom2); }
void CRecognizerDialog::OnViewZoom4() { ShowView(ViewMode::kZoom4); }
void CRecognizerDialog::OnViewBlockMeans() { ShowView(ViewMode::kBlockMeans); }

// ---- template sets ------------------------------------------------------------

bool CRecognizerDialog::OnTeachingCommand(uint32_t id) {
    if (id >= kCmdTeachFirst && id < kCmdTeachFirst + kMaxClasses) {
        if (id - kCmdTeachFirst < set_.classes.size()) TeachDrawing(static_cast<int>(id - kCmdTeachFirst), "");
        return true;
    }
    switch (id) {
        case kCmdTeachNew: {
            const auto name = host_.AskText(kNewClassPrompt);
            if (!name) return true;
            if (!ValidClassName(*name)) {
                host_.ShowMessage(kBadClassNameMessage, MessageIcon::kWarning);
            } else if (set_.Find(*name) >= 0) {
                TeachDrawing(set_.Find(*name), "");
            } else if (set_.classes.size() >= static_cast<size_t>(kMaxClasses)) {
                host_.ShowMessage(kTooManyClassesMessage, MessageIcon::kWarning);
            } else {
                TeachDrawing(-1, *name);
            }
            return true;
        }
        case kCmdRemoveLast: RemoveLastExample(); return true;
        case kCmdUseBuiltIn:
            set_ = BuiltInTemplateSet();
            setFile_.clear();
            taughtOrder_.clear();
            SetChanged();
            return true;
        case kCmdOpenSet: OpenTemplateSet(); return true;
        case kCmdSaveSet: SaveTemplateSet(); return true;
        case kCmdLiveAnalysis:
            liveAnalysis_ = !liveAnalysis_;
            host_.WriteSetting(kLiveSetting, liveAnalysis_ ? "1" : "");
            BuildTeachingMenu();
            if (liveAnalysis_) AnalyzeLive();
            return true;
        default:
            for (size_t i = 0; i < std::size(kPenWidths); ++i)
                if (id == kCmdPenFirst + i) {
                    penWidth_ = kPenWidths[i];
                    host_.WriteSetting(kPenSetting, std::to_string(penWidth_));
                    BuildTeachingMenu();
                    return true;
                }
            return false;
    }
}

// The drawing as FFT would take it becomes an example of class k, or of a new class.
void CRecognizerDialog::TeachDrawing(int classIndex, const std::string& newName) {
    if (!m_pImage) OnClear();
    if (!m_pImage) return;
    if (classIndex >= 0 && set_.classes[classIndex].examples.size() >= kMaxExamplesPerClass) {
        host_.ShowMessage(kTooManyExamplesMessage, MessageIcon::kWarning);
        return;
    }
    std::unique_ptr<Analysis> analysis(new (std::nothrow) Analysis);
    if (m_bCanvasDirty) {
        CaptureCanvas();
        m_bCanvasDirty = 0;
        overlay_ = Bitmap();
    }
    if (!analysis || !AnalyzeImage(m_pImage.get(), *analysis)) return;  // no memory: nothing taught
    if (classIndex < 0) {
        set_.classes.push_back(NewTemplateClass(newName));
        classIndex = static_cast<int>(set_.classes.size()) - 1;
    }
    TemplateClass& taught = set_.classes[classIndex];
    if (taught.builtIn < 0 && taught.examples.empty()) taught.icon = IconFromDrawing(m_pImage.get());
    FeatureGrid example;
    std::copy(analysis->feature, analysis->feature + kFeatureCells, example.begin());
    taught.examples.push_back(example);
    Retrain(taught);
    taughtOrder_.push_back(classIndex);
    SetChanged();
    host_.ShowMessage(Filled(host_.Translate(kTaughtMessage).c_str(), ClassTitle(taught, host_), taught.examples.size()),
                      MessageIcon::kInformation);
}

void CRecognizerDialog::RemoveLastExample() {
    if (taughtOrder_.empty()) {
        host_.ShowMessage(kNothingToRemoveMessage, MessageIcon::kInformation);
        return;
    }
    const int k = taughtOrder_.back();
    taughtOrder_.pop_back();
    TemplateClass& c = set_.classes[k];
    const std::string title = ClassTitle(c, host_);
    c.examples.pop_back();
    if (c.builtIn < 0 && c.examples.empty() && set_.classes.size() > 1) {
        // A class that was made by this example goes with it.
        set_.classes.erase(set_.classes.begin() + k);
        for (int& later : taughtOrder_)
            if (later > k) --later;
    } else {
        Retrain(c);
    }
    SetChanged();
    host_.ShowMessage(Filled(host_.Translate(kRemovedMessage).c_str(), title), MessageIcon::kInformation);
}

void CRecognizerDialog::OpenTemplateSet() {
    FileDialogSettings settings{true, "json", "", kOfnFileMustExist | kOfnHideReadOnly, kTemplateSetFilter};
    const auto path = host_.ChooseFile(settings);
    if (!path) return;
    TemplateSet opened;
    std::string error;
    if (!ReadTemplateSetFile(path->c_str(), opened, error)) {
        host_.ShowMessage(host_.Translate(kSetOpenFailedMessage) + "\n" + *path + ": " + error, MessageIcon::kWarning);
        return;
    }
    set_ = std::move(opened);
    setFile_ = *path;
    taughtOrder_.clear();
    SetChanged();
}

void CRecognizerDialog::SaveTemplateSet() {
    FileDialogSettings settings{false, "json", setFile_, kOfnHideReadOnly | kOfnOverwritePrompt, kTemplateSetFilter};
    const auto path = host_.ChooseFile(settings);
    if (!path) return;
    if (WriteTemplateSetFile(path->c_str(), set_) != WriteFailure::kNone) {
        host_.ShowMessage(kWriteFailedMessage, MessageIcon::kError);
        return;
    }
    setFile_ = *path;
    host_.WriteSetting(kSetFileSetting, setFile_);
}

void CRecognizerDialog::SetChanged() {
    host_.WriteSetting(kSetSetting, set_.IsBuiltIn() ? std::string() : EncodeTemplateSet(set_));
    host_.WriteSetting(kSetFileSetting, setFile_);
    m_bmpLegend = MakeSetLegendBitmap(set_);
    BuildTeachingMenu();
    // The scores were the old set's.
    for (float& s : m_fScore) s = 0.0f;
    setMatch_ = SetMatch{};
    selectedClass_ = -1;
    host_.RequestRepaint();
    AfterCanvasChange();
}

void CRecognizerDialog::BuildTeachingMenu() {
    host_.TruncateMenu(teachingMenuStart_);
    host_.AppendMenuSeparator();
    for (size_t k = 0; k < set_.classes.size(); ++k)
        host_.AppendMenuItem(kCmdTeachFirst + static_cast<uint32_t>(k),
                             Filled(host_.Translate(kTeachAsText).c_str(), ClassTitle(set_.classes[k], host_)));
    if (set_.classes.size() < static_cast<size_t>(kMaxClasses)) host_.AppendMenuItem(kCmdTeachNew, kTeachNewText);
    host_.AppendMenuItem(kCmdRemoveLast, kRemoveLastText);
    host_.AppendMenuSeparator();
    host_.AppendMenuItem(kCmdUseBuiltIn, kUseBuiltInText);
    host_.AppendMenuItem(kCmdOpenSet, kOpenSetText);
    host_.AppendMenuItem(kCmdSaveSet, kSaveSetText);
    host_.AppendMenuSeparator();
    host_.AppendMenuCheckItem(kCmdLiveAnalysis, kLiveAnalysisText, liveAnalysis_);
    for (size_t i = 0; i < std::size(kPenWidths); ++i)
        host_.AppendMenuCheckItem(kCmdPenFirst + static_cast<uint32_t>(i),
                                  Filled(host_.Translate(kPenWidthText).c_str(), "", kPenWidths[i]),
                                  penWidth_ == kPenWidths[i]);
}

// The set of the last run, if it still reads; the built-in one otherwise.
void CRecognizerDialog::RestoreRememberedSet() {
    const std::string remembered = host_.ReadSetting(kSetSetting);
    TemplateSet set;
    std::string error;
    if (!remembered.empty() && DecodeTemplateSet(remembered, set, error)) set_ = std::move(set);
    setFile_ = host_.ReadSetting(kSetFileSetting);
    liveAnalysis_ = host_.ReadSetting(kLiveSetting) == "1";
    const std::string pen = host_.ReadSetting(kPenSetting);
    for (int width : kPenWidths)
        if (pen == std::to_string(width)) penWidth_ = width;
    m_bmpLegend = MakeSetLegendBitmap(set_);
    BuildTeachingMenu();
}

// ---- undo and redo -------------------------------------------------------------

// What the canvas shows now, or nothing without an image (or without the memory).
std::optional<CanvasSnapshot> CRecognizerDialog::Snapshot() const {
    if (!m_pImage || !m_pDibHeader) return std::nullopt;
    try {
        CanvasSnapshot snapshot;
        snapshot.header = *m_pDibHeader;
        snapshot.pixels.assign(m_pImage.get(), m_pImage.get() + kImageBytes);
        snapshot.screen = Bitmap(kCanvasRect.Width(), kCanvasRect.Height(), kBlack);
        const Surface& surface = host_.ClientSurface();
        for (int y = 0; y < kCanvasRect.Height(); ++y)
            for (int x = 0; x < kCanvasRect.Width(); ++x)
                snapshot.screen.At(x, y) = surface.GetPixel(kCanvasRect.left + x, kCanvasRect.top + y) | 0xFF000000u;
        snapshot.dirty = m_bCanvasDirty != 0;
        return snapshot;
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // this change cannot be undone
    }
}

void CRecognizerDialog::RecordChange() {
    if (std::optional<CanvasSnapshot> before = Snapshot()) history_.Record(std::move(*before));
}

void CRecognizerDialog::Restore(CanvasSnapshot snapshot) {
    if (!m_pDibHeader) m_pDibHeader.reset(AllocateNoThrow<DibHeader>());
    if (!m_pImage) m_pImage.reset(AllocateBytes(kImageBytes));
    if (!m_pDibHeader || !m_pImage) return;
    *m_pDibHeader = snapshot.header;
    std::copy(snapshot.pixels.begin(), snapshot.pixels.end(), m_pImage.get());
    m_bCanvasDirty = snapshot.dirty ? 1 : 0;
    overlay_ = snapshot.dirty ? std::move(snapshot.screen) : Bitmap();
    host_.RequestRepaint();
    AfterCanvasChange();
}

void CRecognizerDialog::OnUndo() {
    std::optional<CanvasSnapshot> current = Snapshot();
    if (!current) return;
    if (std::optional<CanvasSnapshot> previous = history_.Undo(std::move(*current))) Restore(std::move(*previous));
}

void CRecognizerDialog::OnRedo() {
    std::optional<CanvasSnapshot> current = Snapshot();
    if (!current) return;
    if (std::optional<CanvasSnapshot> next = history_.Redo(std::move(*current))) Restore(std::move(*next));
}

// ---- the difference view and the live analysis -----------------------------------

void CRecognizerDialog::SelectClass(int k) {
    if (!m_pSpectrum || !m_pView) return;  // nothing analysed yet
    selectedClass_ = selectedClass_ == k ? -1 : k;
    RefillView();
    host_.RequestRepaint();
}

// The view for the current choice: the difference against the selected class, or the
// radio button's picture.
void CRecognizerDialog::RefillView() {
    if (!m_pView || !m_pSpectrum) return;
    if (selectedClass_ >= 0)
        FillViewDifference(m_nFeature, set_.classes[selectedClass_].grid.data(), m_pView.get());
    else
        FillView(static_cast<ViewMode>(m_nViewMode >= 0 && m_nViewMode <= 3 ? m_nViewMode : 0), m_pSpectrum.get(),
                 m_nFeature, m_pView.get());
}

void CRecognizerDialog::OnTimer() {
    if (liveAnalysis_) AnalyzeLive();
}

void CRecognizerDialog::AfterCanvasChange() {
    if (liveAnalysis_) host_.RequestTick();
}

// FFT without the button: the spectrum, the view and the bars follow the canvas; the
// chosen view stays.
void CRecognizerDialog::AnalyzeLive() {
    if (!m_pImage) return;
    if (!m_pSpectrum) {
        m_pSpectrum.reset(AllocateBytes(kImageBytes));
        if (!m_pSpectrum) return;
    }
    if (m_bCanvasDirty) CaptureCanvas();
    overlay_ = Bitmap();
    if (ComputeSpectrum(kImageSide, m_pImage.get(), m_pSpectrum.get()) != kSpectrumOk) return;
    m_bCanvasDirty = 0;
    if (!m_pView) return;
    zintara::ExtractFeatures(m_pSpectrum.get(), m_nFeature);
    MatchTemplates();
    RefillView();
    // Only what the analysis changed is painted again: a repaint would wipe strokes
    // drawn after this capture.
    PaintResults();
}

// Hovering a class's band shows its own grid, as the block means would show it.
void CRecognizerDialog::ShowClassTooltip(Point point) {
    const int k = LegendClassAt(point, static_cast<int>(set_.classes.size()));
    if (k == tooltipClass_) return;
    tooltipClass_ = k;
    if (k < 0) {
        host_.HideTooltip();
        return;
    }
    uint8_t grid[kImageBytes];
    FillViewGrid(set_.classes[k].grid.data(), grid);
    Bitmap picture(kImageSide, kImageSide, kBlack);
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x) {
            const uint8_t v = grid[PixelOffset(x, y)];
            picture.At(x, y) = MakeArgb(v, v, v);
        }
    host_.ShowTooltipPicture(picture, point);
}

}  // namespace zintara
