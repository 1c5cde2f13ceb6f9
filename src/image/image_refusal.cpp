#include "image/image_refusal.h"

#include "image/messages.h"

namespace zintara {

const char* RefusalMessage(Reason reason) {
    switch (reason) {
        case Reason::kNone: return nullptr;
        case Reason::kWrongSize: return kWrongSizeMessage;
        case Reason::kWrongDepth: return kWrongDepthMessage;
        default: return kLoadFailedMessage;
    }
}

}  // namespace zintara
