#pragma once

#include "base/refusal.h"

namespace zintara {

// The program's own message for a refused picture (one of its three texts, or the
// import's own for a picture without a drawing), shown by the window and written by
// the analyzer before the reason; null for kNone.
const char* RefusalMessage(Reason reason);

}  // namespace zintara
