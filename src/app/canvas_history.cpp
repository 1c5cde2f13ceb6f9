/*
 * Moves snapshots between two stacks capped at kMaxSteps. Undo and Redo are one Step with the
 * stacks swapped, so what one takes off the other can bring back. Record alone clears the redo
 * stack.
 */
#include "app/canvas_history.h"

#include <utility>

namespace zintara {

void CanvasHistory::Push(std::vector<CanvasSnapshot>& stack, CanvasSnapshot snapshot) {
    if (stack.size() == kMaxSteps) stack.erase(stack.begin());  // the oldest goes
    stack.push_back(std::move(snapshot));
}

void CanvasHistory::Record(CanvasSnapshot before) {
    Push(undo_, std::move(before));
    redo_.clear();
}

// The newest of `from`, with `current` kept on `to` for the step back.
std::optional<CanvasSnapshot> CanvasHistory::Step(std::vector<CanvasSnapshot>& from, std::vector<CanvasSnapshot>& to,
                                                  CanvasSnapshot current) {
    // Returns before `current` is kept, so a refused step leaves both stacks unchanged.
    if (from.empty()) return std::nullopt;
    CanvasSnapshot taken = std::move(from.back());
    from.pop_back();
    Push(to, std::move(current));
    return taken;
}

std::optional<CanvasSnapshot> CanvasHistory::Undo(CanvasSnapshot current) { return Step(undo_, redo_, std::move(current)); }

std::optional<CanvasSnapshot> CanvasHistory::Redo(CanvasSnapshot current) { return Step(redo_, undo_, std::move(current)); }

}  // namespace zintara
