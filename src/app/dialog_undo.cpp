// The main dialog's undo and redo of what the canvas shows.

#include "app/recognizer_dialog.h"

#include <algorithm>
#include <new>

#include "display/layout.h"

namespace zintara {

// What the canvas shows now, or nothing without an image (or without the memory).
std::optional<CanvasSnapshot> CRecognizerDialog::Snapshot() const {
    if (!m_pImage || !m_pDibHeader) return std::nullopt;
    try {
        CanvasSnapshot snapshot;
        snapshot.header = *m_pDibHeader;
        snapshot.pixels.assign(m_pImage.get(), m_pImage.get() + kImageBytes);
        snapshot.screen = host_.ClientSurface().Copy(kCanvasRect);
        snapshot.dirty = m_bCanvasDirty != 0;
        if (filter_.Active()) {
            snapshot.filterSource.assign(filter_.Source(), filter_.Source() + kImageBytes);
            snapshot.filterMask.assign(filter_.Mask().weights, filter_.Mask().weights + kImageBytes);
        }
        return snapshot;
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // this change cannot be undone
    }
}

void CRecognizerDialog::RecordChange() {
    if (std::optional<CanvasSnapshot> before = Snapshot()) history_.Record(std::move(*before));
}

// Only called after Snapshot() succeeded, so the image and its header are there.
void CRecognizerDialog::Restore(CanvasSnapshot snapshot) {
    *m_pDibHeader = snapshot.header;
    std::copy(snapshot.pixels.begin(), snapshot.pixels.end(), m_pImage.get());
    m_bCanvasDirty = snapshot.dirty ? 1 : 0;
    overlay_ = snapshot.dirty ? std::move(snapshot.screen) : Bitmap();
    if (filter_.Active()) {
        // The mask and the drawing it filtered come back too; a step from outside the
        // mode starts it again on the image, passing everything.
        FilterMask mask;
        FillMask(mask, kPassWeight);
        const bool filtered = snapshot.filterMask.size() == kImageBytes;
        if (filtered) std::copy(snapshot.filterMask.begin(), snapshot.filterMask.end(), mask.weights);
        if (!filter_.Restore(filtered ? snapshot.filterSource.data() : m_pImage.get(), mask, m_pImage.get()))
            LeaveFilterMode();  // no memory for its transform
    }
    host_.RequestRepaint();
    RequestLiveAnalysis();
}

void CRecognizerDialog::OnUndo() {
    ShowFiltered();  // a mask painted since the last frame is part of the step
    std::optional<CanvasSnapshot> current = Snapshot();
    if (!current) return;
    if (std::optional<CanvasSnapshot> previous = history_.Undo(std::move(*current))) Restore(std::move(*previous));
}

void CRecognizerDialog::OnRedo() {
    ShowFiltered();
    std::optional<CanvasSnapshot> current = Snapshot();
    if (!current) return;
    if (std::optional<CanvasSnapshot> next = history_.Redo(std::move(*current))) Restore(std::move(*next));
}

}  // namespace zintara
