#pragma once

// What an analysis found, as text: the lines the window shows beside the legend for a
// set other than the built-in one, and the line put on the clipboard, the analyzer's
// own without the file's name.

#include <string>

#include "app/text_fill.h"
#include "recognition/template_match.h"

namespace zintara {

// "結果: TITLE" (with its unsureness), then one "SCORE  TITLE" line per class, the
// highest score first (ties in the set's order), scores to one decimal.
std::string ResultLines(const TemplateMatch& match, const Translate& translate);

// "NAME  a=SCORE b=SCORE ...", each score the fewest digits that read back as the
// same float, " (unsure)" when the match is unsure, then a line break.
std::string ResultCopyText(const TemplateMatch& match);

}  // namespace zintara
