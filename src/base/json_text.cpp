#include "base/json_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "base/utf8.h"

namespace zintara {

std::string FloatText(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    // A standard library without floating-point to_chars (Emscripten's): as to_chars,
    // the fewest digits that read back as the same float, fixed or in scientific
    // notation, whichever is shorter (fixed when both are as long).
    auto shortest = [&](const char* format, int most) {
        for (int digits = 0;; ++digits) {
            std::snprintf(buffer, sizeof buffer, format, digits, static_cast<double>(value));
            if (std::strtof(buffer, nullptr) == value || digits == most) return std::string(buffer);
        }
    };
    const std::string fixed = shortest("%.*f", 20), scientific = shortest("%.*e", 8);
    return fixed.size() <= scientific.size() ? fixed : scientific;
#endif
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t left = text.size();
    while (left > 0) {
        const unsigned char c = *p;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            const size_t length = Utf8SequenceLength(p, left);
            if (length == 0) {
                // A byte that is not UTF-8 as the lone surrogate U+DC00 + byte, as
                // Python's surrogateescape reads it back: every name stays its own.
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\udc%02x", c);
                out += escape;
                ++p;
                --left;
                continue;
            }
            out.append(reinterpret_cast<const char*>(p), length);
            p += length;
            left -= length;
            continue;
        }
        ++p;
        --left;
    }
    out += '"';
    return out;
}

std::string ResultFieldsJson(int count, const float* score, const int32_t* distance, const int32_t* feature,
                             int features) {
    return "\"scores\": " + JsonList(count, [&](int k) { return FloatText(score[k]); }) +
           ", \"distances\": " + JsonList(count, [&](int k) { return std::to_string(distance[k]); }) +
           ", \"features\": " + JsonList(features, [&](int i) { return std::to_string(feature[i]); });
}

}  // namespace zintara
