#pragma once

// Bounds on a JSON text, checked in one pass that builds nothing, so a text that
// cannot be what its reader expects is refused before a document is made of it: the
// document of a text within the bounds stays small whatever the text holds.

#include <cstddef>
#include <string>

namespace zintara {

struct JsonLimits {
    int nesting;            // lists and objects inside each other, the outermost counted
    size_t listItems;       // in any one list
    size_t objectFields;    // in any one object
    size_t stringBytes;     // of any one string or field name
    size_t numberChars;     // of any one number as written
    size_t containers;      // lists and objects in all
    size_t values;          // in all, lists and objects included
    size_t strings;         // string values in all (field names apart)
};

enum class JsonFault {
    kNone,
    kNotJson,        // damaged or cut short
    kTrailingBytes,  // more than white space after the value
    kTooDeep,
    kListTooLong,
    kTooManyFields,
    kStringTooLong,
    kNumberTooLong,
    kTooManyContainers,
    kTooManyValues,
    kTooManyStrings,
};

// Whether the text is one JSON value within the limits with only white space after it.
JsonFault CheckJsonLimits(const std::string& text, const JsonLimits& limits);

// The text with each run of white space outside strings as one space: the same JSON,
// but the parser, which keeps what it skips until the next token for its messages,
// no longer holds long runs (a file padded with megabytes of spaces).
std::string CollapseWhiteSpace(const std::string& text);

// The fault in plain words: "nested too deeply", ...
const char* JsonFaultText(JsonFault fault);

}  // namespace zintara
