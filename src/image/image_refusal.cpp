/*
 * Maps a refusal reason to its message: four reasons have their own text, kNone gives null, and
 * the rest share the load-failed text.
 */
#include "image/image_refusal.h"

#include "image/messages.h"

namespace zintara {

const char* RefusalMessage(Reason reason) {
    switch (reason) {
        case Reason::kNone: return nullptr;
        case Reason::kWrongSize: return kWrongSizeMessage;
        case Reason::kWrongDepth: return kWrongDepthMessage;
        case Reason::kNoDrawing: return kNoDrawingMessage;
        case Reason::kMostlyInk: return kMostlyInkMessage;
        default: return kLoadFailedMessage;
    }
}

}  // namespace zintara
