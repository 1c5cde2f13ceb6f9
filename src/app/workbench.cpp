/*
 * Holds the drawing, its last analysis and the view buffer, and moves data between them. Strokes
 * gather in a layer of their own until TakeInDrawing merges them into the image, which is what
 * Analyze reads. Analyze needs MakeAnalysisStore first and keeps a copy of the image it used, so a
 * changed template set can be matched again even if the drawing has moved on. After such a change
 * MatchTemplates comes first, then FindSelectedClass. Undo and redo swap snapshots of the drawing
 * and the filter state, and leave the analysis and view alone.
 */
#include "app/workbench.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/allocation.h"
#include "base/wide_line.h"
#include "image/blank_image.h"
#include "recognition/matcher.h"
#include "spectrum/spectrum.h"

namespace zintara {

namespace {

// Stand in for the grid and the match while there is no store, so that Feature() and Match() have
// something to point at.
const int32_t kNoFeature[kFeatureCells] = {};
const TemplateMatch kNoMatch{};

// How the canvas shows a pixel of the image: black only where its palette colour is.
bool ShownBlack(const DibHeader& header, uint8_t pixel) {
    const RgbQuad& q = header.palette[pixel];
    return q.rgbRed == 0 && q.rgbGreen == 0 && q.rgbBlue == 0;
}

}  // namespace

void Workbench::DrawSegment(Point from, Point to, int width) {
    RasterWideLine(from, to, width, kImageSide, kImageSide, [this](int x, int y) {
        strokes_[PixelOffset(x, y)] = 255;
        hasStrokes_ = true;
    });
    // Set even if the segment put no pixel on the canvas, unlike hasStrokes_, which needs at least
    // one.
    dirty_ = true;
}

void Workbench::DrawingPixels(uint8_t* pixels) const {
    if (!image_) {
        std::memset(pixels, 0, kImageBytes);
        return;
    }
    // An image with nothing drawn on it keeps its grey levels; the reduction to 0 and 255 below is
    // for a drawing that has changed.
    if (!dirty_ || !header_) {
        std::memcpy(pixels, image_.get(), kImageBytes);
        return;
    }
    // Pixel i is read before it is written, so this loop also works when CaptureCanvas passes the
    // image itself as the output. Under a grey ramp a pixel of 40 becomes 255 and a pixel of 0
    // stays 0 unless a stroke covers it.
    for (int i = 0; i < kImageBytes; ++i)
        pixels[i] = strokes_[i] != 0 || !ShownBlack(*header_, image_[i]) ? 255 : 0;
}

// Leaves dirty_ as it was; TakeInDrawing clears it through MarkTakenIn.
void Workbench::CaptureCanvas() {
    if (!image_) return;
    DrawingPixels(image_.get());
    ClearStrokes();
}

void Workbench::TakeInDrawing() {
    // The capture must come before MarkTakenIn, which wipes the strokes and the flag that the
    // capture depends on.
    if (dirty_) CaptureCanvas();
    MarkTakenIn();
}

void Workbench::MarkTakenIn() {
    dirty_ = false;
    ClearStrokes();
}

void Workbench::Release() {
    image_.reset();
    store_.reset();
    view_.reset();
    header_.reset();
}

void Workbench::ClearStrokes() {
    // The flag spares the memset when the layer is already zero. Code that writes to strokes_ must
    // therefore set hasStrokes_, or its strokes would survive this call.
    if (hasStrokes_) std::memset(strokes_, 0, kImageBytes);
    hasStrokes_ = false;
}

bool Workbench::MakeBlankImage() {
    // The qualified name reaches the image layer's function; unqualified, the name would find this
    // method.
    const bool made = zintara::MakeBlankImage(header_, image_);
    if (header_) ClearStrokes();  // without a header nothing changed
    return made;
}

void Workbench::CopyViewToImage() {
    if (!view_ || !image_) return;
    ClearStrokes();
    std::memcpy(image_.get(), view_.get(), kImageBytes);
}

bool Workbench::MakeAnalysisStore() {
    // An existing store is kept with its contents. Once it exists Spectrum() is no longer null,
    // which ChooseView and SelectClass take as the sign of an analysis.
    if (!store_) store_.reset(AllocateNoThrow<Store>());
    return store_ != nullptr;
}

const int32_t* Workbench::Feature() const { return store_ ? store_->analysis.feature : kNoFeature; }

const TemplateMatch& Workbench::Match() const { return store_ ? store_->analysis.match : kNoMatch; }

bool Workbench::Analyze() {
    if (!image_ || !store_) return false;
    Analysis& analysis = store_->analysis;
    // With no view buffer this path stops at the spectrum: grid, match and the kept image are not
    // touched.
    if (!view_) return ComputeSpectrum(kImageSide, image_.get(), analysis.spectrum) == kSpectrumOk;
    if (!AnalyzeImage(image_.get(), session_.Set(), analysis)) return false;
    // Done only after success, so the kept image belongs to the analysis beside it.
    KeepAnalysedImage();
    std::memcpy(view_.get(), analysis.spectrum, kImageBytes);
    return true;
}

void Workbench::KeepAnalysedImage() { std::memcpy(store_->image, image_.get(), kImageBytes); }

void Workbench::MatchTemplates() {
    if (!store_) return;
    Analysis& a = store_->analysis;
    // Matches the kept image, not image_, because the spectrum and grid passed with it were made
    // from that one.
    MatchTemplateSet(session_.Set(), store_->image, a.spectrum, a.feature, kDefaultUnsureAbove, a.match);
}

void Workbench::ForgetFeatures() {
    if (store_) std::memset(store_->analysis.feature, 0, sizeof store_->analysis.feature);
}

void Workbench::ForgetScores() {
    if (store_) store_->analysis.match = TemplateMatch{};
    selectedClass_ = -1;
}

bool Workbench::MakeView() {
    if (!view_) view_.reset(AllocateBytes(kImageBytes));
    return view_ != nullptr;
}

void Workbench::ClearView() {
    if (view_) std::memset(view_.get(), 0, kImageBytes);
}

void Workbench::ResetView() {
    chosenView_ = ViewMode::kWhole;
    selectedClass_ = -1;
}

// The three spectrum views need a spectrum; before the first analysis they do nothing.
bool Workbench::ChooseView(ViewMode mode) {
    // The choice is stored before the checks, so even when this returns false a later RefillView
    // shows the chosen mode.
    selectedClass_ = -1;
    chosenView_ = mode;
    // Block means may be shown without a spectrum because Feature() then gives the zero grid.
    if (!view_ || (mode != ViewMode::kBlockMeans && !Spectrum())) return false;
    FillView(mode, Spectrum(), Feature(), view_.get());
    return true;
}

bool Workbench::SelectClass(int k) {
    if (!Spectrum() || !view_ || Match().count == 0) return false;
    // Choosing class 3 twice selects it and then goes back to -1. k is not checked against the
    // set, so it must be a valid class index.
    selectedClass_ = selectedClass_ == k ? -1 : k;
    // The name is kept because the index may mean another class once the set changes.
    if (selectedClass_ >= 0) selectedName_ = session_.Set().classes[selectedClass_].name;
    RefillView();
    return true;
}

// The difference against the selected class, or the radio button's picture.
void Workbench::RefillView() {
    if (!view_ || !store_) return;
    const Analysis& a = store_->analysis;
    if (selectedClass_ >= 0) {
        DrawingMeasures analysed;
        analysed.drawing = store_->image;
        analysed.spectrum = a.spectrum;
        analysed.feature = a.feature;
        FillClassDifference(session_.Set(), selectedClass_, analysed, view_.get());
    } else {
        FillView(chosenView_, a.spectrum, a.feature, view_.get());
    }
}

// The drawing's own spectrum and grid: the analysis shown stays that of the last FFT.
int Workbench::Teach(int classIndex, const std::string& newName, int* twin) {
    // A separate analysis takes the results, so the one on show is not overwritten.
    const std::unique_ptr<Analysis> taught(AllocateNoThrow<Analysis>());
    if (!image_ || !taught) return -1;
    TakeInDrawing();
    // A failure here comes after the strokes were merged into the image, so the drawing stays
    // taken in although nothing is taught. The early returns do not write to twin.
    if (!AnalyzeSpectrum(image_.get(), *taught)) return -1;
    return session_.Teach(classIndex, newName, image_.get(), taught->spectrum, taught->feature, twin);
}

void Workbench::FindSelectedClass() {
    selectedClass_ = selectedClass_ >= 0 ? session_.Set().Find(selectedName_) : -1;
    RefillView();
}

bool Workbench::TakeFiltered() {
    if (!filter_.Active() || !image_ || !filter_.TakeFiltered(image_.get())) return false;
    // With strokes present dirty_ stays as it is, so that the next TakeInDrawing still merges
    // them.
    if (!hasStrokes_) MarkTakenIn();  // strokes drawn meanwhile stay over the filtered drawing
    return true;
}

// The drawing now, or nothing without an image (or without the memory).
std::optional<CanvasSnapshot> Workbench::Snapshot() const {
    if (!image_ || !header_) return std::nullopt;
    try {
        CanvasSnapshot snapshot;
        snapshot.header = *header_;
        snapshot.pixels.assign(image_.get(), image_.get() + kImageBytes);
        // An empty vector means no strokes, and likewise no filter mode for the mask; Restore
        // tells the cases apart by size.
        if (hasStrokes_) snapshot.strokes.assign(strokes_, strokes_ + kImageBytes);
        snapshot.dirty = dirty_;
        if (filter_.Active()) {
            snapshot.filterSource.assign(filter_.Source(), filter_.Source() + kImageBytes);
            snapshot.filterMask.assign(filter_.Mask().weights, filter_.Mask().weights + kImageBytes);
        }
        return snapshot;
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // this change cannot be undone
    }
}

// Has to be called before the change, since it records the state as it is now. If no snapshot can
// be made, the change goes ahead without an undo step.
void Workbench::RecordChange() {
    if (std::optional<CanvasSnapshot> before = Snapshot()) history_.Record(std::move(*before));
}

// Only called after Snapshot() succeeded, so the image and its header are there.
void Workbench::Restore(CanvasSnapshot snapshot) {
    *header_ = snapshot.header;
    std::copy(snapshot.pixels.begin(), snapshot.pixels.end(), image_.get());
    dirty_ = snapshot.dirty;
    // Wipes the present strokes first, since a snapshot without any copies nothing over them.
    ClearStrokes();
    if (snapshot.strokes.size() == kImageBytes) {
        std::copy(snapshot.strokes.begin(), snapshot.strokes.end(), strokes_);
        hasStrokes_ = true;
    }
    // Outside the filter mode a mask in the snapshot is ignored and only the drawing comes back.
    if (filter_.Active()) {
        // The mask and the drawing it filtered come back too; a step from outside the
        // mode starts it again on the image, passing everything.
        FilterMask mask;
        // Passing everything is the starting point, and a mask from the snapshot overwrites it in
        // full.
        FillMask(mask, kPassWeight);
        const bool filtered = snapshot.filterMask.size() == kImageBytes;
        if (filtered) std::copy(snapshot.filterMask.begin(), snapshot.filterMask.end(), mask.weights);
        if (!filter_.Restore(filtered ? snapshot.filterSource.data() : image_.get(), mask, image_.get()))
            filter_.End();  // no memory for its transform
    }
}

bool Workbench::Undo() {
    // The present state is taken first because the history receives it in exchange for the earlier
    // one. Without memory for it the step is refused and the drawing stays unchanged.
    std::optional<CanvasSnapshot> current = Snapshot();
    if (!current) return false;
    std::optional<CanvasSnapshot> previous = history_.Undo(std::move(*current));
    if (!previous) return false;
    Restore(std::move(*previous));
    return true;
}

bool Workbench::Redo() {
    std::optional<CanvasSnapshot> current = Snapshot();
    if (!current) return false;
    // Mirrors Undo: the present state is handed over in exchange for the later one.
    std::optional<CanvasSnapshot> next = history_.Redo(std::move(*current));
    if (!next) return false;
    Restore(std::move(*next));
    return true;
}

}  // namespace zintara
