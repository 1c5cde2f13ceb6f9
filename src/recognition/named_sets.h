#pragma once

// Template sets by name: a name beginning with ':' is a set that comes with the
// program (":drawn": the four shapes as polar maps of drawings from the project's own
// generator); any other name is a set file. A file whose name begins with ':' is
// named with a folder, as ./:name.

#include <string>

#include "base/refusal.h"
#include "recognition/template_set.h"

namespace zintara {

inline constexpr const char kDrawnSetName[] = ":drawn";

// On any fault says what is wrong; `set` is then left as it was.
Refusal OpenTemplateSet(const std::string& name, TemplateSet& set);

// The text of the :drawn set file, embedded when the program is built.
extern const char kDrawnSetText[];

}  // namespace zintara
