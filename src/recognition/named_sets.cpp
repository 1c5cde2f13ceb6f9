#include "recognition/named_sets.h"

#include "recognition/template_set_file.h"

namespace zintara {

Refusal OpenTemplateSet(const std::string& name, TemplateSet& set) {
    if (name.empty() || name[0] != ':') return ReadTemplateSetFile(name.c_str(), set);
    if (name == kDrawnSetName) return DecodeTemplateSet(kDrawnSetText, set);
    return Refusal{Reason::kNoSuchFile, "no set of that name comes with the program (there is " +
                                            std::string(kDrawnSetName) +
                                            "); a file whose name begins with ':' is given as ./" + name};
}

}  // namespace zintara
