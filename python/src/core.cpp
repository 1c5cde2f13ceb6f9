/*
 * Carries out the Python module's requests with the core's functions and turns their results into
 * the plain structs of core.h. Analyses run in one Analysis per thread, and what a caller needs is
 * copied out before the next call on that thread overwrites it. Failures come back as false, a
 * Refusal or a text, depending on the function. Sets are shared through SetInUse, whose names are
 * gathered once and then referred to by each Outcome. Training checks its whole request before it
 * teaches the first drawing.
 */
#include "core.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "base/atomic_write.h"
#include "filter/frequency_filter.h"
#include "image/grey_picture_file.h"
#include "image/messages.h"
#include "image/open_image.h"
#include "recognition/analysis.h"
#include "recognition/features.h"
#include "recognition/matcher.h"
#include "recognition/named_sets.h"
#include "recognition/polar_match.h"
#include "recognition/template_set_file.h"
#include "spectrum/spectrum.h"

namespace zintara::binding {

namespace {

// One analysis's storage per thread, kept between calls.
Analysis* ThreadAnalysis() {
    // Allocated without throwing, so callers must test for null. What it holds lasts only until
    // the next analysis on the same thread.
    thread_local std::unique_ptr<Analysis> analysis(new (std::nothrow) Analysis);
    return analysis.get();
}

// Two types are called Refusal here: the core's carries a reason code, this namespace's carries
// finished texts. Hence the qualified names.
Refusal RefusalOf(const zintara::Refusal& failure) {
    return {RefusalMessage(failure.reason), zintara::RefusalText(failure)};
}

// Copies everything out of the thread's storage, so the outcome outlives the next analysis. Only
// the first `count` scores and distances are written; entries beyond that keep what they held. The
// match's set must still be alive, as namesClasses is read through it.
void FillOutcome(const Analysis& analysis, const ClassNames& names, Outcome& out) {
    const TemplateMatch& m = analysis.match;
    out.classes = names;
    out.count = m.count;
    out.best = m.best;
    std::copy(m.score, m.score + m.count, out.scores.begin());
    std::copy(m.distance, m.distance + m.count, out.distances.begin());
    std::memcpy(out.features.data(), analysis.feature, sizeof analysis.feature);
    out.unsure = m.unsure;
    out.namesClasses = m.set->namesClasses;
}

// The whole text must be the number: "12" passes, "12px" leaves a rest and fails, as do an empty
// text and a leading space or plus sign. from_chars ignores the locale, but it does accept "inf"
// and "nan", which isfinite then refuses.
bool ParseRadius(const std::string& text, double& radius) {
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, radius);
    return error == std::errc() && rest == end && std::isfinite(radius) && radius >= 0;
}

}  // namespace

// The names are copied while `set` is still held here; only then is the pointer moved into the
// result.
SetInUse UseSet(std::shared_ptr<const TemplateSet> set) {
    auto names = std::make_shared<std::vector<std::string>>();
    for (const TemplateClass& c : set->classes) names->push_back(c.name);
    return {std::move(set), std::move(names)};
}

const SetInUse& BuiltInInUse() {
    // The deleter does nothing, because the built-in set is not owned by this pointer. The static
    // is built once, on first use, even when threads race for it.
    static const SetInUse builtIn =
        UseSet(std::shared_ptr<const TemplateSet>(&BuiltInTemplateSet(), [](const TemplateSet*) {}));
    return builtIn;
}

// The drawing's map, and its turn against each class's map.
PolarDetails PolarDetailsOf(const uint8_t* pixels, const uint8_t* spectrum, const TemplateSet& set, int count) {
    // `count` must not exceed the set's classes, nor kMaxClasses, the size of `turns`.
    PolarDetails details;
    ExtractPolarMap(spectrum, pixels, details.map);
    // The profile is dropped before padding, so the map compared and the map returned are the
    // same.
    if (!set.inkProfile) DropInkProfile(details.map);
    PaddedPolarMap padded;
    PadPolarMap(details.map, padded);
    // Called for the turn it writes; the distance itself is not kept.
    for (int k = 0; k < count; ++k)
        PolarDistance(padded, set.classes[static_cast<size_t>(k)].map, set.window, &details.turns[static_cast<size_t>(k)]);
    return details;
}

// `out` is untouched when this returns false. On success the spectrum left in the thread's storage
// also serves the polar details, so they must be taken before another analysis runs.
bool Analyze(const uint8_t* pixels, const SetInUse& set, double unsureAbove, Outcome& out, bool polarDetails) {
    Analysis* analysis = ThreadAnalysis();
    if (!analysis || !AnalyzeImage(pixels, *set.set, *analysis, unsureAbove, SpectrumCells::kBand)) return false;
    FillOutcome(*analysis, set.names, out);
    // The caller may reuse an Outcome, so details of an earlier drawing are cleared even when none
    // are asked for now.
    out.polar.reset();
    if (polarDetails && MatcherOf(*set.set).turns)
        out.polar = PolarDetailsOf(pixels, analysis->spectrum, *set.set, out.count);
    return true;
}

bool Spectrum(const uint8_t* pixels, uint8_t* spectrum) {
    return ComputeSpectrum(kImageSide, pixels, spectrum) == kSpectrumOk;
}

// Stops after the features, so no set is needed. `grid` must have room for kFeatureCells values.
bool Features(const uint8_t* pixels, int32_t* grid) {
    Analysis* analysis = ThreadAnalysis();
    if (!analysis || !AnalyzeSpectrum(pixels, *analysis, SpectrumCells::kBand)) return false;
    std::memcpy(grid, analysis->feature, sizeof analysis->feature);
    return true;
}

// The file is loaded into its own buffer and copied only on success, so a refusal leaves `pixels`
// as it was. The header is needed for the call alone.
std::optional<Refusal> ReadImage(const std::string& path, Pixels& pixels) {
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> read;
    const Reason refusal = LoadBmp(path.c_str(), header, read);
    if (refusal != Reason::kNone) return Refusal{RefusalMessage(refusal), ReasonText(refusal)};
    std::memcpy(pixels.data(), read.get(), kImageBytes);
    return std::nullopt;
}

// The import is given the caller's `pixels` directly, so their content counts only when nothing is
// returned.
std::optional<Refusal> ImportFile(const std::string& path, const ImportSettings& settings, Pixels& pixels,
                                  ImportedFrom& from) {
    const zintara::Refusal failure = ImportPictureFile(path.c_str(), settings, pixels.data(), from);
    if (failure.reason != Reason::kNone) return RefusalOf(failure);
    return std::nullopt;
}

std::optional<Refusal> ImportBytes(const uint8_t* data, size_t size, const ImportSettings& settings, Pixels& pixels,
                                   ImportedFrom& from) {
    const zintara::Refusal failure = ImportPictureMemory(data, size, settings, pixels.data(), from);
    if (failure.reason != Reason::kNone) return RefusalOf(failure);
    return std::nullopt;
}

std::optional<Refusal> AnalyzePath(const std::string& path, const SetInUse& set, double unsureAbove,
                                   const ImportSettings* import, Outcome& out, bool polarDetails) {
    // An allocation that throws anywhere in loading, importing or analysing ends in the same
    // refusal as an analysis that reports no memory.
    try {
        Pixels pixels;
        ImportedFrom from;
        if (import) {
            const zintara::Refusal failure = ImportPictureFile(path.c_str(), *import, pixels.data(), from);
            if (failure.reason != Reason::kNone) return RefusalOf(failure);
        } else {
            std::unique_ptr<DibHeader> header;
            std::unique_ptr<uint8_t[]> read;
            const Reason refused = LoadBmp(path.c_str(), header, read);
            if (refused != Reason::kNone) return RefusalOf(zintara::Refusal{refused, ""});
            std::memcpy(pixels.data(), read.get(), kImageBytes);
        }
        if (!Analyze(pixels.data(), set, unsureAbove, out, polarDetails)) return OutOfMemory();
        // `from` is filled by the import step alone, so it is passed on only when that step ran.
        if (import) out.imported = from;
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
}

const char* FormatName(PictureFormat format) { return PictureFormatName(format); }

Refusal OutOfMemory() { return {kLoadFailedMessage, ReasonText(Reason::kOutOfMemory)}; }

// For "band:10:30" the first colon splits off "band", the second splits "10:30" into radius 10 and
// outer radius 30. "band:30:10" and "band:10:10" are refused, as the outer radius must be the
// larger. `preset` is reset first and may be partly filled when the result is false.
bool ParsePreset(const std::string& text, bool smooth, FilterPreset& preset) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string kind = text.substr(0, colon), rest = text.substr(colon + 1);
    preset = FilterPreset{};
    preset.smooth = smooth;
    if (kind == "lowpass" || kind == "highpass") {
        preset.kind = kind == "lowpass" ? FilterKind::kLowPass : FilterKind::kHighPass;
        return ParseRadius(rest, preset.radius);
    }
    if (kind != "band") return false;
    preset.kind = FilterKind::kBand;
    const size_t second = rest.find(':');
    return second != std::string::npos && ParseRadius(rest.substr(0, second), preset.radius) &&
           ParseRadius(rest.substr(second + 1), preset.outerRadius) && preset.radius < preset.outerRadius;
}

void MakeMask(const FilterPreset& preset, FilterMask& mask) { MakePresetMask(preset, mask); }

std::optional<Refusal> ReadMask(const std::string& path, FilterMask& mask) {
    const zintara::Refusal failure = ReadGreyPictureFile(path.c_str(), mask.weights);
    if (failure.reason != Reason::kNone) return RefusalOf(failure);
    return std::nullopt;
}

// Changes the caller's mask in place. A real image has a spectrum symmetric about its centre, and
// equal weights on opposite frequencies keep the filtered image real.
bool Filter(const uint8_t* pixels, FilterMask& mask, uint8_t* out) {
    SymmetriseMask(mask);
    return FilterImage(pixels, mask, out);
}

// False with the reason in `error` when the set is refused.
bool OpenSet(const std::string& name, TemplateSet& set, std::string& error) {
    const zintara::Refusal refusal = OpenTemplateSet(name, set);
    error = zintara::RefusalText(refusal);
    return refusal.reason == Reason::kNone;
}

// `error` is assigned on success as well, so go by the returned value and not by whether the text
// is empty.
bool DecodeSet(const std::string& text, TemplateSet& set, std::string& error) {
    const zintara::Refusal refusal = DecodeTemplateSet(text, set);
    error = zintara::RefusalText(refusal);
    return refusal.reason == Reason::kNone;
}

std::string EncodeSet(const TemplateSet& set) { return EncodeTemplateSet(set); }

// The reason code is put in brackets after the general message for a failed write.
std::string SaveSet(const std::string& path, const TemplateSet& set) {
    const Reason failure = WriteTemplateSetFile(path.c_str(), set);
    if (failure == Reason::kNone) return {};
    return std::string(kWriteFailedMessage) + " (" + ReasonText(failure) + ")";
}

std::string Train(const std::vector<TrainClass>& classes, const std::string& matching, const TemplateSet* base,
                  int window, TemplateSet& set, std::vector<std::string>& twins) {
    // The base is copied, so the caller's set stays as it is. `matching` may be left empty or
    // repeat the base's own matcher; the examples already in the set were measured for that one.
    if (base) {
        set = *base;
        const char* own = MatcherOf(set).name;
        if (!matching.empty() && matching != own)
            return std::string("the base set matches by ") + own + "; its drawings cannot be taught by " + matching;
    } else {
        set = MatcherNamed(matching.empty() ? "polar" : matching)->newSet();
        set.namesClasses = true;
    }
    // A negative window means none was given and keeps the set's own. 0 is a real choice, and
    // windowChosen records that it was made.
    if (window >= 0) {
        if (!MatcherOf(set).turns) return "a window is for sets matched by polar maps";
        if (window > kMaxPolarWindow) return "the window is 0 to " + std::to_string(kMaxPolarWindow) + " bins";
        set.window = window;
        set.windowChosen = true;
    }
    // Counts the classes the set would end up with. A base of 3 classes, taught one of them and
    // two new ones, gives 5. A class the set already has may come without drawings; a new one may
    // not.
    size_t count = set.classes.size();
    for (const TrainClass& c : classes) {
        if (!ValidClassName(c.name)) return "'" + c.name + "' is not a class name (" + kClassNameRule + ")";
        if (set.Find(c.name) >= 0) continue;
        if (c.drawings.empty()) return "'" + c.name + "' has no drawings";
        ++count;
    }
    if (count == 0) return "no classes to teach: give each class at least one drawing";
    if (count > static_cast<size_t>(kMaxClasses))
        return "a set holds at most " + std::to_string(kMaxClasses) + " classes; this one would have " +
               std::to_string(count);
    // Examples already in the set count too: with a limit of 256, a class holding 250 takes 6 more
    // drawings, and a seventh is refused.
    for (const TrainClass& c : classes) {
        const int index = set.Find(c.name);
        const size_t drawings = (index < 0 ? 0 : set.classes[static_cast<size_t>(index)].ExampleCount()) + c.drawings.size();
        if (drawings > kMaxExamplesPerClass)
            return "a class holds at most " + std::to_string(kMaxExamplesPerClass) + " drawings; " + c.name +
                   " would hold " + std::to_string(drawings);
    }
    // The checks on names and limits are done by now, so from here on only memory running short
    // ends the training early.
    Analysis* analysis = ThreadAnalysis();
    if (!analysis) return OutOfMemory().reason;
    for (const TrainClass& c : classes) {
        int index = set.Find(c.name);
        // A new class is appended, so the indices of those before it stay valid and new classes
        // keep the order they were given in.
        if (index < 0) {
            set.classes.push_back(NewTemplateClass(c.name));
            index = static_cast<int>(set.classes.size()) - 1;
        }
        for (size_t d = 0; d < c.drawings.size(); ++d) {
            const uint8_t* drawing = c.drawings[d].data();
            if (!AnalyzeSpectrum(drawing, *analysis, SpectrumCells::kBand)) return OutOfMemory().reason;
            // The measures only point at the drawing and at the thread's storage. The example must
            // be taught before the next AnalyzeSpectrum overwrites them.
            DrawingMeasures measures;
            measures.drawing = drawing;
            measures.spectrum = analysis->spectrum;
            measures.feature = analysis->feature;
            // A result of 0 or more marks a drawing the class already holds. It is reported by its
            // position in the caller's list, counted from 0, and training goes on.
            if (TeachExample(set, index, measures) >= 0) twins.push_back(c.name + ": drawing " + std::to_string(d));
        }
        // Once per class, after its last drawing, so the templates are derived from the full list
        // of examples.
        Retrain(set, index);
    }
    // Empty means done, even when `twins` has entries: a repeated drawing is reported but is no
    // failure.
    return {};
}

Confusion NewMatrix(const TemplateSet& set) { return NewConfusion(set); }

bool ValidName(const std::string& name) { return ValidClassName(name); }

const char* NameRule() { return kClassNameRule; }

Confusion LeaveOneOutMatrix(const TemplateSet& set, int& skipped) { return LeaveOneOut(set, skipped); }

}  // namespace zintara::binding
