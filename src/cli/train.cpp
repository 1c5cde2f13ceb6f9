/*
 * Builds a template set in memory from a base or from nothing, teaches it the drawings of each
 * class, and writes it once at the end. The options and the size limits are checked before the
 * first drawing is opened, so a run that cannot fit stops early. Each drawing is then opened,
 * analysed and taught in turn, and its class is retrained after its last one. An error on the way
 * returns before the write.
 */
#include "cli/train.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/analyze_file.h"
#include "image/messages.h"
#include "recognition/analysis.h"
#include "recognition/matcher.h"
#include "recognition/named_sets.h"
#include "recognition/template_set_file.h"

namespace zintara::cli {

namespace {

// Hands the status back so that a caller can report and return in one statement.
int Fail(const std::string& name, const std::string& what, int status) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, name.c_str(), what.c_str());
    return status;
}

// "message (reason)", as the analyzer reports a refused file.
std::string RefusalLine(const Refusal& failure) {
    return std::string(RefusalMessage(failure.reason)) + " (" + AnalyzerReasonText(failure) + ")";
}

}  // namespace

int RunTrain(const TrainOptions& options) {
    TemplateSet set;
    if (!options.base.empty()) {
        if (const Refusal refusal = OpenTemplateSet(options.base, set); refusal.reason != Reason::kNone)
            return Fail(options.base, RefusalText(refusal), kExitRefused);
        // The base settles how the set matches; --matching may repeat that but not change it.
        const char* own = MatcherOf(set).name;
        if (!options.matching.empty() && options.matching != own) {
            std::fprintf(stderr, "%s train: %s matches by %s; its drawings cannot be taught by %s\n", kProgram,
                         options.base.c_str(), own, options.matching.c_str());
            return kExitUsage;
        }
    } else {
        // A set of train's own: by polar maps unless --matching says otherwise.
        set = MatcherNamed(options.matching.empty() ? "polar" : options.matching)->newSet();
        set.namesClasses = true;
    }
    // A negative window leaves the value the set came with, while 0 counts as a choice.
    if (options.window >= 0) {
        if (!MatcherOf(set).turns) {
            std::fprintf(stderr, "%s train: --window is for sets matched by polar maps\n", kProgram);
            return kExitUsage;
        }
        set.window = options.window;
        set.windowChosen = true;
    }
    // Only names the set does not hold add to the count: a base of 4 classes taught "circle",
    // which it has, and "star", which it lacks, comes to 5.
    size_t classes = set.classes.size();
    for (const auto& group : options.classes)
        if (set.Find(group.front()) < 0) ++classes;
    if (classes > static_cast<size_t>(kMaxClasses))
        return UsageError("train", "a set holds at most " + std::to_string(kMaxClasses) + " classes; this one would have " +
                                    std::to_string(classes));

    // Each class's drawings counted before any is read.
    for (const auto& group : options.classes) {
        const int index = set.Find(group.front());
        // The group's first element is the name, hence the minus one: 3 examples held and a group
        // of NAME and two files make 3 + 3 - 1 = 5. Repeated drawings count here too, as they are
        // only recognized once they have been read.
        const size_t drawings = (index < 0 ? 0 : set.classes[index].ExampleCount()) + group.size() - 1;
        if (drawings > kMaxExamplesPerClass)
            return UsageError("train", "a class holds at most " + std::to_string(kMaxExamplesPerClass) +
                                           " drawings; " + group.front() + " would hold " + std::to_string(drawings));
    }

    // One Analysis serves all drawings in turn. Its spectrum and feature belong to the latest
    // drawing, so each must be taught before the next is analysed.
    auto analysis = std::make_unique<Analysis>();
    for (const auto& group : options.classes) {
        const std::string& name = group.front();
        int index = set.Find(name);
        if (index < 0) {
            set.classes.push_back(NewTemplateClass(name));
            index = static_cast<int>(set.classes.size()) - 1;
        }
        // Taken after the push_back above, which may move the classes and leave an earlier
        // reference dangling.
        const TemplateClass& taught = set.classes[index];
        // Where each example came from: a file of this run, or the base set ("").
        std::vector<std::string> sources(taught.ExampleCount());
        for (size_t f = 1; f < group.size(); ++f) {
            const std::string& file = group[f];
            std::unique_ptr<DibHeader> header;
            std::unique_ptr<uint8_t[]> pixels;
            ImportedFrom from;
            const Refusal failure = OpenAnalysedFile(file, options.input, header, pixels, from);
            if (failure.reason != Reason::kNone) return Fail(file, RefusalLine(failure), kExitRefused);
            // A false result is reported as lack of memory.
            if (!AnalyzeSpectrum(pixels.get(), *analysis, SpectrumCells::kBand))
                return Fail(file, RefusalLine(Refusal{Reason::kOutOfMemory, ""}), kExitRefused);
            DrawingMeasures drawing;
            drawing.drawing = pixels.get();
            drawing.spectrum = analysis->spectrum;
            drawing.feature = analysis->feature;
            // A result of 0 or more is the index of an equal example in this class, and sources is
            // indexed the same way. If the base held 2 examples and a.bmp was added as index 2, a
            // copy of it gives 2 and the message names a.bmp. The continue skips the push_back,
            // since a twin adds no example and an extra entry would shift the later indices.
            if (const int twin = TeachExample(set, index, drawing); twin >= 0) {
                const std::string& earlier = sources[static_cast<size_t>(twin)];
                std::fprintf(stderr, "%s: %s: the same drawing for class %s as %s; taught once\n", kProgram,
                             file.c_str(), name.c_str(),
                             earlier.empty() ? "one the set already holds" : earlier.c_str());
                continue;
            }
            sources.push_back(file);
        }
        // Once per class, after its examples are complete, rather than after each drawing.
        Retrain(set, index);
    }

    const Reason failure = WriteTemplateSetFile(options.out.c_str(), set);
    if (failure != Reason::kNone)
        return Fail(options.out, std::string(kWriteFailedMessage) + " (" + ReasonText(failure) + ")",
                    kExitRefused);
    return kExitOk;
}

}  // namespace zintara::cli
