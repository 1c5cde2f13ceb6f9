#pragma once

// What the window works on, without a window: the 128 x 128 drawing (the image under
// its header, and the strokes drawn on it that the image has not yet taken in), the
// one analysis of it (spectrum, feature grid and match, as the analyzer makes them),
// the view buffer with the view chosen and the class selected, the template set in
// use, the filter mode and the undo history. The dialog turns messages into calls
// here and paints what it finds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/canvas_history.h"
#include "app/filter_session.h"
#include "app/template_session.h"
#include "base/geometry.h"
#include "display/views.h"
#include "image/dib_header.h"
#include "recognition/analysis.h"

namespace zintara {

class Workbench {
public:
    Workbench() = default;
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    // The drawing. The image and its header may be missing (their memory could not be
    // had); every call copes.
    const DibHeader* Header() const { return header_.get(); }
    const uint8_t* Image() const { return image_.get(); }
    // Strokes have been drawn since the image last took the drawing in (or was
    // replaced), so the image lags behind what the canvas shows.
    bool Dirty() const { return dirty_; }
    // 255 where a stroke not yet taken in covers the canvas, 0 elsewhere, in the
    // image's layout; HasStrokes says whether any does.
    const uint8_t* Strokes() const { return strokes_; }
    bool HasStrokes() const { return hasStrokes_; }

    // A segment of the round pen from `from` to `to`, in canvas pixels (x right, y
    // down from the canvas's top left); only its part on the canvas is kept.
    void DrawSegment(Point from, Point to, int width);
    // The drawing into the image: every pixel that the canvas shows not black (a
    // stroke, or the image's own palette colour) becomes 255, every other 0.
    void CaptureCanvas();
    // The image caught up with the drawing: captured when strokes were drawn, and the
    // drawing then held by the image alone.
    void TakeInDrawing();
    // The drawing as TakeInDrawing would leave the image, without taking it in.
    void DrawingPixels(uint8_t* pixels) const;
    // The blank image (black under the grey ramp) with no strokes; false as the image
    // layer's MakeBlankImage says.
    bool MakeBlankImage();
    // The slots a file's image is read into; MarkTakenIn once one of them was.
    std::unique_ptr<DibHeader>& HeaderSlot() { return header_; }
    std::unique_ptr<uint8_t[]>& ImageSlot() { return image_; }
    // The image holds the whole drawing: no strokes left, the flag cleared (after a
    // capture, or once the image was replaced).
    void MarkTakenIn();
    // The drawing, the analysis and the view let go (the window is gone).
    void Release();
    // The view's picture as the image (the strokes go; the flag stays).
    void CopyViewToImage();

    // The analysis. Its store is made on the first analysis; before that there is no
    // spectrum, and the grid and scores are zero.
    bool MakeAnalysisStore();
    const uint8_t* Spectrum() const { return store_ ? store_->analysis.spectrum : nullptr; }
    const int32_t* Feature() const;
    const TemplateMatch& Match() const;
    // The whole last analysis (spectrum, grid and match), null before the first.
    const Analysis* LastAnalysis() const { return store_ ? &store_->analysis : nullptr; }
    // The last analysis's match to change, for showing chosen scores; null before
    // the first analysis.
    TemplateMatch* EditMatch() { return store_ ? &store_->analysis.match : nullptr; }
    // The image's analysis against the set in use, as the analyzer makes it
    // (AnalyzeImage); without a view buffer only its spectrum. False when the
    // spectrum's work storage could not be had.
    bool Analyze();
    // The last analysis matched again against the set in use (after it changed).
    void MatchTemplates();
    // Grid and scores of no analysis, as after Clear (no class selected then); the
    // spectrum stays.
    void ForgetFeatures();
    void ForgetScores();

    // The view buffer: what the right-hand picture shows.
    const uint8_t* View() const { return view_.get(); }
    std::unique_ptr<uint8_t[]>& ViewSlot() { return view_; }
    bool MakeView();
    void ClearView();
    // The radio button's picture, the one the last choice named.
    ViewMode ChosenView() const { return chosenView_; }
    // The class whose difference the view shows, or -1 for the radio button's picture.
    int SelectedClass() const { return selectedClass_; }
    // The whole spectrum chosen, no class selected (after FFT and Clear).
    void ResetView();
    // The view the radio buttons choose; false when there is nothing to show it of.
    bool ChooseView(ViewMode mode);
    // The difference against class k, or back to the radio's picture when it shows
    // k already; false when there are no scores to explain.
    bool SelectClass(int k);
    // The view buffer filled for the current choice.
    void RefillView();

    // Teaching: the drawing, taken in, as one more example of class k, or of a new
    // class `newName` when k is -1. Gives the class's index, or -1 when memory ran
    // short and nothing was taught. A drawing the class holds already is kept once:
    // `twin`, when given, is then the earlier example's index, else -1.
    int Teach(int classIndex, const std::string& newName, int* twin = nullptr);
    // There are scores of an analysis still shown (none after Clear).
    bool HasScores() const { return Match().count > 0 && Spectrum() && view_; }
    // After the set in use changed and was matched again: the selected class found
    // again by its name, and the view filled for it.
    void FindSelectedClass();

    TemplateSession& Session() { return session_; }
    const TemplateSession& Session() const { return session_; }
    FilterSession& Filter() { return filter_; }
    const FilterSession& Filter() const { return filter_; }

    // The filtered drawing into the image when the mask changed (strokes drawn since
    // stay to be taken in); false when nothing did.
    bool TakeFiltered();

    // Undo and redo: snapshots of the drawing (and of the filter mode's source and mask).
    std::optional<CanvasSnapshot> Snapshot() const;
    void RecordChange();
    void Record(CanvasSnapshot before) { history_.Record(std::move(before)); }
    // False when there was no step to take.
    bool Undo();
    bool Redo();
    size_t UndoSteps() const { return history_.UndoSteps(); }
    size_t RedoSteps() const { return history_.RedoSteps(); }

private:
    void ClearStrokes();
    void Restore(CanvasSnapshot snapshot);
    void KeepAnalysedImage();

    std::unique_ptr<DibHeader> header_;
    std::unique_ptr<uint8_t[]> image_;
    bool dirty_ = false;
    bool hasStrokes_ = false;
    uint8_t strokes_[kImageBytes] = {};

    // The analysis and the image it was made of, which a changed set is matched with.
    struct Store {
        Analysis analysis;
        uint8_t image[kImageBytes];
    };
    std::unique_ptr<Store> store_;
    std::unique_ptr<uint8_t[]> view_;
    ViewMode chosenView_ = ViewMode::kWhole;
    int selectedClass_ = -1;
    std::string selectedName_;  // its name, to find it again in a changed set

    TemplateSession session_;
    FilterSession filter_;
    CanvasHistory history_;
};

}  // namespace zintara
