#include "cli/report.h"

#include <charconv>
#include <cstdio>

namespace zintara::cli {

std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

// Length of the valid UTF-8 sequence at p, or 0.
size_t Utf8SequenceLength(const unsigned char* p, size_t left) {
    const unsigned char c = p[0];
    size_t length;
    uint32_t code;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) length = 2, code = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) length = 3, code = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) length = 4, code = c & 0x07;
    else return 0;
    if (length > left) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        code = code << 6 | (p[i] & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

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
                out += "\\ufffd";  // a byte that is not UTF-8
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

std::string PlainLine(const std::string& file, const Analysis& analysis) {
    std::string line = file + ": " + kShapeNames[analysis.shape] + " ";
    for (int k = 0; k < kShapeCount; ++k)
        line += std::string(" ") + kShapeNames[k] + "=" + FloatText(analysis.score[k]);
    return line + "\n";
}

std::string JsonLine(const std::string& file, const Analysis& analysis) {
    std::string line = "{\"file\": " + JsonString(file) + ", \"shape\": \"" +
                       kShapeNames[analysis.shape] + "\", \"scores\": [";
    for (int k = 0; k < kShapeCount; ++k)
        line += (k ? ", " : "") + FloatText(analysis.score[k]);
    line += "], \"distances\": [";
    for (int k = 0; k < kShapeCount; ++k)
        line += (k ? ", " : "") + std::to_string(analysis.distance[k]);
    line += "], \"features\": [";
    for (int i = 0; i < kFeatureCells; ++i)
        line += (i ? ", " : "") + std::to_string(analysis.feature[i]);
    return line + "]}\n";
}

std::string JsonErrorLine(const std::string& file, const char* message, const char* reason) {
    return "{\"file\": " + JsonString(file) + ", \"error\": " + JsonString(message) +
           ", \"reason\": " + JsonString(reason) + "}\n";
}

}  // namespace zintara::cli
