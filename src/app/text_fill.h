#pragma once

// How the window fills its texts: NAME and COUNT in a text, and a class's title.

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

#include "recognition/template_set.h"
#include "res/teaching_texts.h"

namespace zintara {

// A text of the window in the language shown (the host's translation).
using Translate = std::function<std::string(const char*)>;

// The text with every NAME (and COUNT) replaced.
inline std::string FillPlaceholders(const std::string& text, const std::string& name, size_t count = 0) {
    std::string out;
    for (const char* p = text.c_str(); *p;) {
        if (std::strncmp(p, "NAME", 4) == 0) {
            out += name;
            p += 4;
        } else if (std::strncmp(p, "COUNT", 5) == 0) {
            out += std::to_string(count);
            p += 5;
        } else {
            out += *p++;
        }
    }
    return out;
}

// How the window names a class: the built-in shapes in Japanese with their names.
inline std::string ClassTitle(const TemplateClass& c, const Translate& translate) {
    return c.builtIn >= 0 ? translate(kBuiltInShapeTitles[c.builtIn]) + " (" + c.name + ")" : c.name;
}

}  // namespace zintara
