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

std::optional<CanvasSnapshot> CanvasHistory::Undo(CanvasSnapshot current) {
    if (undo_.empty()) return std::nullopt;
    CanvasSnapshot previous = std::move(undo_.back());
    undo_.pop_back();
    Push(redo_, std::move(current));
    return previous;
}

std::optional<CanvasSnapshot> CanvasHistory::Redo(CanvasSnapshot current) {
    if (redo_.empty()) return std::nullopt;
    CanvasSnapshot next = std::move(redo_.back());
    redo_.pop_back();
    Push(undo_, std::move(current));
    return next;
}

}  // namespace zintara
