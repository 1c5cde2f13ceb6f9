/*
 * Walks the text one UTF-8 sequence at a time, copying it unchanged or writing an escape in its
 * place.
 */
#include "base/printable_text.h"

#include <cstdio>

#include "base/unicode_categories.h"
#include "base/utf8.h"

namespace zintara {

std::string PrintableText(const std::string& text) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t left = text.size();
    while (left > 0) {
        uint32_t code = 0;
        const size_t length = Utf8SequenceLength(p, left, &code);
        char escape[16];
        if (length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02X", *p);
            out += escape;
            // Only one byte is skipped, so decoding resumes at the very next: C3 41 becomes \xC3
            // followed by A.
            ++p;
            --left;
            continue;
        }
        if (code != ' ' && IsSeparatorControlOrFormat(code)) {
            std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(code));
            out += escape;
        } else {
            out.append(reinterpret_cast<const char*>(p), length);
        }
        p += length;
        left -= length;
    }
    return out;
}

}  // namespace zintara
