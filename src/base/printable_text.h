#pragma once

#include <string>

namespace zintara {

// The text as a message may show it: a byte that is not UTF-8 as \xHH, a separator,
// control or format character other than the space as \u{HHHH}, so that nothing in a
// name hides, breaks or reorders the line it is quoted in.
std::string PrintableText(const std::string& text);

}  // namespace zintara
