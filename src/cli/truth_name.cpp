/*
 * Cuts a file name down from its end to its class.
 */
#include "cli/truth_name.h"

namespace zintara::cli {

std::string ClassOfFileName(const std::string& fileName) {
    std::string name = fileName;
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    // The separator goes only when digits were cut: "circle_" stays whole.
    if (end < name.size() && end > 0 && (name[end - 1] == '_' || name[end - 1] == '-')) --end;
    name.erase(end);
    return name;
}

}  // namespace zintara::cli
