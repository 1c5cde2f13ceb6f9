#pragma once

// How the window fills its texts: NAME in a text, and a class's title.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

#include "recognition/template_set.h"
#include "res/window_texts.h"

namespace zintara {

// A text of the window in the language shown (the host's translation). With a count
// (-1: none), "%n" stands for it and the translation takes the plural form it needs.
using Translate = std::function<std::string(const char* text, int count)>;

// The text with every NAME replaced.
inline std::string FillPlaceholders(const std::string& text, const std::string& name) {
    std::string out;
    for (const char* p = text.c_str(); *p;) {
        if (std::strncmp(p, "NAME", 4) == 0) {
            out += name;
            p += 4;
        } else {
            out += *p++;
        }
    }
    return out;
}

// How the window names a class: a built-in shape by its title in the window's
// language, with the name the files use where the title does not already say it.
inline std::string ClassTitle(const TemplateClass& c, const Translate& translate) {
    if (c.builtIn < 0) return c.name;
    const std::string title = translate(kBuiltInShapeTitles[c.builtIn], -1);
    const bool sameWord = title.size() == c.name.size() &&
                          std::equal(title.begin(), title.end(), c.name.begin(),
                                     [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    return sameWord ? title : title + " (" + c.name + ")";
}

}  // namespace zintara
