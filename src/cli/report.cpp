#include "cli/report.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "base/utf8.h"
#include "cli/analyze_file.h"
#include "image/messages.h"

namespace zintara::cli {

void WriteBareRefusal(const std::string& file) {
    std::fputs(kProgram, stderr);
    std::fputs(": ", stderr);
    std::fputs(file.c_str(), stderr);
    std::fputs(": ", stderr);
    std::fputs(kLoadFailedMessage, stderr);
    std::fputs(" (out of memory)\n", stderr);
}

void WriteFewerThreads(unsigned started, unsigned jobs, size_t count) {
    std::fprintf(stderr, "%s: could start only %u of %u threads; going on with %u\n", kProgram, started,
                 static_cast<unsigned>(std::min<size_t>(jobs, count)), std::max(started, 1u));
}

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

namespace {

// "[a, b, c]" of count items, each as text(k).
template <class Text>
std::string JsonList(int count, Text text) {
    std::string list = "[";
    for (int k = 0; k < count; ++k) list += (k ? ", " : "") + text(k);
    return list + "]";
}

// The plain line: the best name, then name=score for every class.
template <class Name>
std::string ScoreLine(const std::string& file, int count, int best, const float* score, Name name) {
    std::string line = file + ": " + name(best) + " ";
    for (int k = 0; k < count; ++k) {
        line += ' ';
        line += name(k);
        line += '=';
        line += FloatText(score[k]);
    }
    return line;
}

// "scores", "distances" and "features", the fields every result line ends with.
std::string ResultFields(int count, const float* score, const int32_t* distance, const int32_t* feature) {
    return "\"scores\": " + JsonList(count, [&](int k) { return FloatText(score[k]); }) +
           ", \"distances\": " + JsonList(count, [&](int k) { return std::to_string(distance[k]); }) +
           ", \"features\": " + JsonList(kFeatureCells, [&](int i) { return std::to_string(feature[i]); });
}

}  // namespace

std::string PlainLine(const std::string& file, const Analysis& analysis) {
    const TemplateMatch& m = analysis.match;
    return ScoreLine(file, m.count, m.best, m.score, [&](int k) { return m.Name(k); }) +
           (m.unsure ? " (unsure)\n" : "\n");
}

std::string JsonLine(const std::string& file, const Analysis& analysis) {
    const TemplateMatch& m = analysis.match;
    std::string line = "{\"file\": " + JsonString(file) + ", \"shape\": " + JsonString(m.Name(m.best)) + ", ";
    if (m.set->namesClasses)
        line += "\"classes\": " + JsonList(m.count, [&](int k) { return JsonString(m.Name(k)); }) + ", ";
    return line + ResultFields(m.count, m.score, m.distance, analysis.feature) +
           (m.unsure ? ", \"unsure\": true}\n" : "}\n");
}

std::string JsonErrorLine(const std::string& file, const char* message, const char* reason) {
    return "{\"file\": " + JsonString(file) + ", \"error\": " + JsonString(message) +
           ", \"reason\": " + JsonString(reason) + "}\n";
}

std::string ImportedJson(const ImportedFrom& from) {
    return std::string("\"imported\": {\"format\": \"") + PictureFormatName(from.format) +
           "\", \"width\": " + std::to_string(from.width) + ", \"height\": " + std::to_string(from.height) +
           ", \"inverted\": " + (from.inverted ? "true" : "false") + "}";
}

}  // namespace zintara::cli
