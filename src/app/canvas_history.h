#pragma once

// The drawing before each change (a stroke, Clear, Open), for undo and redo: the
// image with its header, the strokes not yet taken into it, and the flag that says
// the image lags behind them. At most kMaxSteps are kept each way, at most 34 KB a
// step (66 KB in the filter mode), so the history stays under 7 MB.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "image/dib_header.h"

namespace zintara {

struct CanvasSnapshot {
    DibHeader header;
    std::vector<uint8_t> pixels;  // kImageBytes
    std::vector<uint8_t> strokes;  // kImageBytes, 255 where a stroke covers; empty: none
    bool dirty = false;            // the image lags behind the drawing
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
