#pragma once

// A fuzz target's own assertion: a broken promise stops the run where it is found.
inline void Check(bool condition) {
    if (!condition) __builtin_trap();
}

#include <string>

#include "base/refusal.h"

// Whether nothing was refused; `error` gets the refusal's words either way.
inline bool Accepted(const zintara::Refusal& refusal, std::string& error) {
    error = zintara::RefusalText(refusal);
    return refusal.reason == zintara::Reason::kNone;
}
