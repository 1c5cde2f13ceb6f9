// Arbitrary bytes as a template set file. A refusal must leave the set in use exactly
// as it was; an accepted set must hold what the matching relies on, and read back
// the same once written. Reading costs at most twice the text and 24 MiB at the peak.

#include <cstdint>
#include <string>

#include "heap_peak.h"

#include "base/image_size.h"
#include "recognition/template_match.h"
#include "recognition/template_set.h"
#include "recognition/template_set_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zintara;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TemplateSet set = BuiltInTemplateSet();
    std::string error;
    bool decoded = false;
    Check(fuzz::HeapPeak::Of([&] { decoded = Accepted(DecodeTemplateSet(text, set), error); }) <= fuzz::SetReadingBudget(size));
    if (!decoded) {
        Check(set.IsBuiltIn() && !error.empty());
        return 0;
    }
    Check(!set.classes.empty() && set.classes.size() <= static_cast<size_t>(kMaxClasses));
    for (const TemplateClass& c : set.classes) {
        Check(ValidClassName(c.name) && c.blockExamples.size() <= kMaxExamplesPerClass);
        for (int32_t v : c.grid) Check(v >= 0 && v <= 255);
    }
    // A blank drawing and spectrum: the polar matcher reads both.
    static const uint8_t blank[kImageBytes] = {};
    TemplateMatch match;
    MatchTemplateSet(set, blank, blank, set.classes[0].grid.data(), kDefaultUnsureAbove, match);
    Check(match.count == static_cast<int>(set.classes.size()) && match.score[match.best] == 100.0f);
    TemplateSet again;
    Check(Accepted(DecodeTemplateSet(EncodeTemplateSet(set), again), error));
    Check(EncodeTemplateSet(again) == EncodeTemplateSet(set));
    return 0;
}
