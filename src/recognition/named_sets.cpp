/*
 * Routes a set name by its first character: a leading ':' is matched against the embedded set,
 * anything else, the empty name included, is read as a file.
 */
#include "recognition/named_sets.h"

#include "recognition/template_set_file.h"

namespace zintara {

bool OpenTemplateSet(const std::string& name, TemplateSet& set, std::string& error) {
    if (name.empty() || name[0] != ':') return ReadTemplateSetFile(name.c_str(), set, error);
    if (name == kDrawnSetName) return DecodeTemplateSet(kDrawnSetText, set, error);
    error = "no set of that name comes with the program (there is " + std::string(kDrawnSetName) +
            "); a file whose name begins with ':' is given as ./" + name;
    return false;
}

}  // namespace zintara
