#pragma once

#include <string>

#include "base/json_text.h"
#include "image/import_picture.h"
#include "image/imported_json.h"
#include "recognition/analysis.h"

namespace zintara::cli {

// "FILE: NAME  a=S0 b=S1 ...\n", " (unsure)" before the line's end when so; for the
// built-in set "FILE: SHAPE  circle=S0 triangle=S1 cross=S2 square=S3".
std::string PlainLine(const std::string& file, const Analysis& analysis);
// {"file": F, "shape": NAME, "classes": [...], "scores": [...], "distances": [...],
//  "features": [...]}, with "unsure": true before the closing brace when so;
// "classes" only for a set that names its classes.
std::string JsonLine(const std::string& file, const Analysis& analysis);

// {"file": F, "error": MESSAGE, "reason": REASON}
std::string JsonErrorLine(const std::string& file, const char* message, const char* reason);

using zintara::ImportedJson;  // "imported": {"format": F, "width": W, "height": H, "inverted": B}

// On standard error, for a file refused whose message could not even be put together
// for want of memory: "zintara-analyze: FILE: ... (out of memory)".
void WriteBareRefusal(const std::string& file);

// On standard error: "could start only STARTED of N threads; going on with M".
void WriteFewerThreads(unsigned started, unsigned jobs, size_t count);

using zintara::FloatText;
using zintara::JsonString;

}  // namespace zintara::cli
