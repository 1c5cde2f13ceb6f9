#pragma once

// What the canvas showed before each change (a stroke, Clear, Open), for undo and
// redo: the image with its header, the canvas as it was on the screen, and whether
// that held strokes not yet taken into the image. At most kMaxSteps are kept each
// way, about 85 KB a step (117 KB in the filter mode), so the history stays under
// 12 MB.

#include <cstddef>
#include <optional>
#include <vector>

#include "base/bitmap.h"
#include "image/dib_header.h"

namespace zintara {

struct CanvasSnapshot {
    DibHeader header;
    std::vector<uint8_t> pixels;  // kImageBytes
    Bitmap screen;                // the canvas's pixels as shown
    bool dirty = false;           // the screen holds strokes the image has not
    // In the filter mode: the drawing filtered and the mask (kImageBytes each); empty
    // outside it.
    std::vector<uint8_t> filterSource, filterMask;
};

class CanvasHistory {
public:
    static constexpr size_t kMaxSteps = 50;

    // A change is about to happen; `before` is what it changes. Redo is forgotten.
    void Record(CanvasSnapshot before);
    // Steps back from `current`, which redo will bring back; nothing when at the start.
    std::optional<CanvasSnapshot> Undo(CanvasSnapshot current);
    std::optional<CanvasSnapshot> Redo(CanvasSnapshot current);

    size_t UndoSteps() const { return undo_.size(); }
    size_t RedoSteps() const { return redo_.size(); }

private:
    static void Push(std::vector<CanvasSnapshot>& stack, CanvasSnapshot snapshot);
    static std::optional<CanvasSnapshot> Step(std::vector<CanvasSnapshot>& from, std::vector<CanvasSnapshot>& to,
                                              CanvasSnapshot current);
    std::vector<CanvasSnapshot> undo_, redo_;  // the newest last
};

}  // namespace zintara
