#pragma once

#include <string>

#include "base/refusal.h"

namespace zintara {

// Whether nothing was refused; `error` gets the refusal's words either way.
inline bool Accepted(const Refusal& refusal, std::string& error) {
    error = RefusalText(refusal);
    return refusal.reason == Reason::kNone;
}

}  // namespace zintara
