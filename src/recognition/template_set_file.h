#pragma once

// Template sets as JSON files:
//   {"format": "zintara-templates", "version": 1,
//    "classes": [{"name": N, "grid": [256], "examples": [[256], ...], "icon": ICON}, ...]}
// ICON is the name of the built-in picture for a class named like a built-in shape,
// else 32 rows of 8 hexadecimal digits (bit 31 the leftmost pixel).

#include <string>

#include "base/atomic_write.h"
#include "recognition/template_set.h"

namespace zintara {

inline constexpr const char kTemplateSetFormat[] = "zintara-templates";
inline constexpr int kTemplateSetVersion = 1;
inline constexpr size_t kMaxTemplateSetFileBytes = 8u << 20;

std::string EncodeTemplateSet(const TemplateSet& set);

// Checks every field; on any fault gives false and says what is wrong in `error`,
// and `set` is left as it was.
bool DecodeTemplateSet(const std::string& text, TemplateSet& set, std::string& error);

// The same for a file: it must be a regular file of at most 8 MiB.
bool ReadTemplateSetFile(const char* path, TemplateSet& set, std::string& error);

// Written atomically, like the pictures.
WriteFailure WriteTemplateSetFile(const char* path, const TemplateSet& set);

}  // namespace zintara
