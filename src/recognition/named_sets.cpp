/*
 * Splits names by their first character: one without a leading ':', the empty name included, goes
 * to the set file reader, while ":drawn" is decoded from text built into the program.
 */
#include "recognition/named_sets.h"

#include "recognition/template_set_file.h"

namespace zintara {

Refusal OpenTemplateSet(const std::string& name, TemplateSet& set) {
    if (name.empty() || name[0] != ':') {
        Refusal refusal = ReadTemplateSetFile(name.c_str(), set);
        // "drawn" for ":drawn": no file of that name, and the set of that name meant.
        if (refusal.reason == Reason::kNoSuchFile && name == kDrawnSetName + 1)
            refusal.detail = std::string(ReasonText(Reason::kNoSuchFile)) + " (the set that comes with the program is " +
                             kDrawnSetName + ")";
        return refusal;
    }
    // The match is exact, so ":Drawn" is refused below with `set` untouched.
    if (name == kDrawnSetName) return DecodeTemplateSet(kDrawnSetText, set);
    return Refusal{Reason::kNoSuchFile, "no set of that name comes with the program (there is " +
                                            std::string(kDrawnSetName) +
                                            "); a file whose name begins with ':' is given as ./" + name};
}

}  // namespace zintara
