#pragma once

// A fuzz target's own assertion: a broken promise stops the run where it is found.
inline void Check(bool condition) {
    if (!condition) __builtin_trap();
}
