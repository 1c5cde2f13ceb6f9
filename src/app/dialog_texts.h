#pragma once

// What the dialog's files share: the settings it keeps and how it fills its texts.

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/dialog_host.h"
#include "recognition/template_set.h"
#include "res/teaching_texts.h"

namespace zintara::dialog_texts {

inline constexpr const char kSetSetting[] = "templates/set";  // the set in use, as its file holds it
inline constexpr const char kSetFileSetting[] = "templates/file";
inline constexpr const char kLiveSetting[] = "window/live";
inline constexpr const char kPenSetting[] = "window/pen";

// The text with every NAME (and COUNT) replaced.
inline std::string Filled(const char* text, const std::string& name, size_t count = 0) {
    std::string out;
    for (const char* p = text; *p;) {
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
inline std::string ClassTitle(const TemplateClass& c, DialogHost& host) {
    return c.builtIn >= 0 ? host.Translate(kBuiltInShapeTitles[c.builtIn]) + " (" + c.name + ")" : c.name;
}

}  // namespace zintara::dialog_texts
