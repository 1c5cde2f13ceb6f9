#include "recognition/named_sets.h"

#include "recognition/template_set_file.h"

namespace zintara {

bool OpenTemplateSet(const std::string& name, TemplateSet& set, std::string& error) {
    if (name.empty() || name[0] != ':') {
        if (ReadTemplateSetFile(name.c_str(), set, error)) return true;
        // "drawn" for ":drawn": no file of that name, and the set of that name meant.
        if (name == kDrawnSetName + 1 && error == "no such file")
            error += " (the set that comes with the program is " + std::string(kDrawnSetName) + ")";
        return false;
    }
    if (name == kDrawnSetName) return DecodeTemplateSet(kDrawnSetText, set, error);
    error = "no set of that name comes with the program (there is " + std::string(kDrawnSetName) +
            "); a file whose name begins with ':' is given as ./" + name;
    return false;
}

}  // namespace zintara
