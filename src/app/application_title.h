#pragma once

#include <string>

namespace zintara {

// The application's title, the caption of every message box: the executable's file
// name without its extension ("/usr/bin/zintara" -> "zintara", "a/b/shapes.bin" -> "shapes").
inline std::string ApplicationTitle(const std::string& executablePath) {
    const size_t slash = executablePath.find_last_of('/');
    std::string name = slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

}  // namespace zintara
