/*
 * Keeps a drawing, a symmetric weight mask over its spectrum and the last filtered result in step.
 * Edits to the mask only raise pending_, so a run of brush pieces costs one inverse transform,
 * made when TakeFiltered is called. Begin has to succeed first, because it creates the filter that
 * the other steps work through.
 */
#include "app/filter_session.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/image_size.h"
#include "base/wide_line.h"

namespace zintara {

bool FilterSession::Begin(const uint8_t* image) {
    if (!filter_) filter_.reset(new (std::nothrow) FrequencyFilter);
    if (!filter_) return false;
    FillMask(mask_, kPassWeight);
    if (!TakeSource(image)) return false;
    active_ = true;
    return true;
}

void FilterSession::End() {
    active_ = false;
    pending_ = false;
    strokeWeight_ = -1;
}

bool FilterSession::TakeSource(const uint8_t* image) {
    // The filter takes the image first, so a refusal leaves source_ and shown_ as they were.
    if (!filter_ || !filter_->SetImage(image)) return false;
    source_.assign(image, image + kImageBytes);
    shown_ = source_;
    return true;
}

bool FilterSession::Shows(const uint8_t* image) const {
    return shown_.size() == kImageBytes && std::memcmp(shown_.data(), image, kImageBytes) == 0;
}

void FilterSession::SetMask(const FilterMask& mask) {
    mask_ = mask;
    SymmetriseMask(mask_);
    pending_ = true;
}

void FilterSession::Paint(ViewCells cells, Point a, Point b, uint8_t weight) {
    RasterWideLine(a, b, kBrushWidth, kImageSide, kImageSide, [&](int x, int y) {
        const int cell = SpectrumCellAt(cells, x, y);
        // Cells that hold the weight already are passed over, so a brush resting on painted cells
        // asks for no new transform.
        if (mask_.weights[cell] == weight && mask_.weights[MirrorCell(cell)] == weight) return;
        mask_.weights[cell] = mask_.weights[MirrorCell(cell)] = weight;
        pending_ = true;
    });
}

void FilterSession::BeginStroke(ViewCells cells, Point at, uint8_t weight) {
    strokeWeight_ = weight;
    strokeLast_ = at;
    Paint(cells, at, at, weight);
}

void FilterSession::ContinueStroke(ViewCells cells, Point at) {
    if (!Stroking()) return;
    Paint(cells, strokeLast_, at, static_cast<uint8_t>(strokeWeight_));
    strokeLast_ = at;
}

bool FilterSession::EndStroke() {
    const bool was = Stroking();
    strokeWeight_ = -1;
    return was;
}

bool FilterSession::Restore(const uint8_t* source, const FilterMask& mask, const uint8_t* shown) {
    if (!TakeSource(source)) return false;
    mask_ = mask;
    SymmetriseMask(mask_);
    // TakeSource has just set shown_ to the source. The restored image replaces it, so Shows
    // matches the canvas without filtering again.
    shown_.assign(shown, shown + kImageBytes);
    pending_ = false;
    return true;
}

bool FilterSession::TakeFiltered(uint8_t* image, FilterClamps* clamps) {
    if (!pending_ || !filter_) return false;
    // On failure pending_ stays set, so the next call tries again.
    if (!filter_->Apply(mask_, image, clamps)) return false;
    shown_.assign(image, image + kImageBytes);
    pending_ = false;
    return true;
}

}  // namespace zintara
