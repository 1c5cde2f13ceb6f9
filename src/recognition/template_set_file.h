#pragma once

// Template sets as JSON files. Sets matched by blocks:
//   {"format": "zintara-templates", "version": 1,
//    "classes": [{"name": N, "grid": [256], "examples": [[256], ...], "icon": ICON}, ...]}
// (version 2 reads the same with "matching": "blocks" after the version). Sets
// matched by polar maps:
//   {"format": "zintara-templates", "version": 2, "matching": "polar", "window": W,
//    ["window chosen": true,]
//    "classes": [{"name": N, "map": MAP, "turn": T, "examples": [MAP, ...], "icon": ICON}, ...]}
// MAP is a polar map as 800 hexadecimal digits, two per byte in order (768, the cells
// alone, in sets written before maps had an ink profile: such a set matches and is
// written without one, as it was); W the
// turns tried (0 to 9 bins either way), chosen by hand when "window chosen" says so,
// else from the widest turn T of any class's examples. ICON is the name of the
// built-in picture for a class named like a built-in shape, else 32 rows of 8
// hexadecimal digits (bit 31 the leftmost pixel).

#include <string>

#include "base/atomic_write.h"
#include "base/refusal.h"
#include "recognition/template_set.h"

namespace zintara {

inline constexpr const char kTemplateSetFormat[] = "zintara-templates";
inline constexpr int kTemplateSetVersion = 3;  // the newest read and written
inline constexpr size_t kMaxTemplateSetFileBytes = 8u << 20;

std::string EncodeTemplateSet(const TemplateSet& set);

// Checks every field; on any fault says what is wrong (kNotATemplateSet, its detail
// the words; kOutOfMemory), and `set` is left as it was.
Refusal DecodeTemplateSet(const std::string& text, TemplateSet& set);

// The same for a file: it must be a regular file of at most 8 MiB.
Refusal ReadTemplateSetFile(const char* path, TemplateSet& set);

// Whether the file begins as a set file does (a JSON object: "{" after any spaces),
// which no picture does; false for a file that cannot be read.
bool StartsLikeTemplateSetFile(const char* path);

// Written atomically, like the pictures.
Reason WriteTemplateSetFile(const char* path, const TemplateSet& set);

}  // namespace zintara
