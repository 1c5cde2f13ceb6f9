/*
 * Turns the text of a filter option into FilterOptions, and those into the mask that the analysis
 * uses. Parsing looks at the text alone; a mask file is first opened in MakeFilterMask, which can
 * therefore still refuse.
 */
#include "cli/filter_option.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include "image/grey_picture_file.h"
#include "image/import_picture.h"

namespace zintara::cli {

namespace {

bool ParseRadius(const std::string& text, double& radius) {
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, radius);
    // The whole text must be a number, so 12px fails; from_chars also accepts inf and nan, which
    // isfinite turns away.
    return error == std::errc() && rest == end && std::isfinite(radius) && radius >= 0;
}

}  // namespace

bool ParseFilterOption(const std::string& text, FilterOptions& filter) {
    // Only the first colon splits, so a mask path may contain more of them.
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string kind = text.substr(0, colon), rest = text.substr(colon + 1);
    if (kind == "mask") {
        filter.maskFile = rest;
        return !rest.empty();
    }
    FilterPreset preset;
    if (kind == "lowpass" || kind == "highpass") {
        preset.kind = kind == "lowpass" ? FilterKind::kLowPass : FilterKind::kHighPass;
        if (!ParseRadius(rest, preset.radius)) return false;
    } else if (kind == "band") {
        preset.kind = FilterKind::kBand;
        // 5:20 gives radius 5 and outer radius 20; 20:5 and 5:5 are refused.
        const size_t second = rest.find(':');
        if (second == std::string::npos || !ParseRadius(rest.substr(0, second), preset.radius) ||
            !ParseRadius(rest.substr(second + 1), preset.outerRadius) || !(preset.radius < preset.outerRadius))
            return false;
    } else {
        return false;
    }
    // Stored only after every check, so a refused preset leaves filter unchanged.
    filter.preset = preset;
    return true;
}

Refusal MakeFilterMask(const FilterOptions& filter, FilterMask& mask) {
    if (filter.preset) {
        FilterPreset preset = *filter.preset;
        preset.smooth = filter.smooth;
        MakePresetMask(preset, mask);
    } else {
        // The pass weights are the greys the picture shows, whatever its palette.
        if (Refusal refusal = ReadGreyPictureFile(filter.maskFile.c_str(), mask.weights);
            refusal.reason != Reason::kNone)
            return refusal;
    }
    // Applies to presets and files alike, since AnalyzeFile expects a symmetric mask.
    SymmetriseMask(mask);
    return Refusal{};
}

}  // namespace zintara::cli
