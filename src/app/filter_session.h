#pragma once

// The filter mode's work, without a window: the drawing it filters, the mask the user
// paints over the spectrum view, and the filtered drawing, one inverse per change.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/geometry.h"
#include "display/filter_overlay.h"
#include "filter/filter_mask.h"
#include "filter/frequency_filter.h"

namespace zintara {

class FilterSession {
public:
    // The brush's diameter in view pixels: a round brush, so 11 cells across in the
    // whole view and fewer, finer ones in the enlarged views.
    static constexpr int kBrushWidth = 11;

    // The mode begins on this image, with a mask that passes everything. False when
    // memory runs short: the mode stays off.
    bool Begin(const uint8_t* image);
    void End();
    bool Active() const { return active_; }

    // The drawing filtered from now on; the mask stays.
    bool TakeSource(const uint8_t* image);
    const uint8_t* Source() const { return source_.data(); }
    // Whether `image` is what the filter gave last (or, before any filtering, the
    // source): false once the canvas was changed some other way.
    bool Shows(const uint8_t* image) const;

    const FilterMask& Mask() const { return mask_; }
    // A whole new mask (a preset, a cleared one), made symmetric.
    void SetMask(const FilterMask& mask);
    // One piece of a brush stroke from a to b, in view pixels counted from the view's
    // top left, over the cells the view shows; the cells and their mirrors take the
    // weight.
    void Paint(ViewCells cells, Point a, Point b, uint8_t weight);
    // A stroke of the brush, in the same view pixels: begun where the button went down,
    // painting one weight, continued to each new point; Continue does nothing without
    // one. EndStroke says whether a stroke was under way.
    void BeginStroke(ViewCells cells, Point at, uint8_t weight);
    void ContinueStroke(ViewCells cells, Point at);
    bool EndStroke();
    bool Stroking() const { return strokeWeight_ >= 0; }

    // A source, mask and shown image put back as they were (undo and redo).
    bool Restore(const uint8_t* source, const FilterMask& mask, const uint8_t* shown);

    // Whether the mask changed since the filtered image was last taken.
    bool Pending() const { return pending_; }
    // The source through the mask into `image`; false when nothing is pending.
    bool TakeFiltered(uint8_t* image, FilterClamps* clamps = nullptr);

private:
    bool active_ = false;
    bool pending_ = false;
    std::unique_ptr<FrequencyFilter> filter_;
    std::vector<uint8_t> source_, shown_;
    FilterMask mask_{};
    int strokeWeight_ = -1;  // the weight the stroke under way paints; -1: none
    Point strokeLast_{0, 0};
};

}  // namespace zintara
