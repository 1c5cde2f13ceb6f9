#pragma once

// The pieces of the JSON lines the analyzer and the Python binding write.

#include <cstdint>
#include <string>

namespace zintara {

// Shortest text that reads back to the same float.
std::string FloatText(float value);

// A JSON string of the text; bytes that are not UTF-8 become \udc80 to \udcff, as
// Python's surrogateescape reads them back.
std::string JsonString(const std::string& text);

// "[a, b, c]" of count items, each as text(k).
template <class Count, class Text>
std::string JsonList(Count count, Text text) {
    std::string list = "[";
    for (Count k = 0; k < count; ++k) list += (k ? ", " : "") + text(k);
    return list + "]";
}

// "scores", "distances" and "features", the fields every result line ends with.
std::string ResultFieldsJson(int count, const float* score, const int32_t* distance, const int32_t* feature,
                             int features);

}  // namespace zintara
