/*
 * Measures how often a template set recognises drawings whose true class is known. With
 * leave-one-out the set is tested on its own examples; otherwise the files are opened and analysed
 * by the work given to RunInOrder, which leaves each result in the slot of its file, and the
 * calling thread adds the slots to a Confusion in file order. The finished Confusion is printed as
 * plain text or JSON. A file that cannot be judged is left out of the counts, but it still turns
 * the exit status into a failure.
 */
#include "cli/evaluate.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "base/printable_text.h"
#include "base/processors.h"
#include "cli/analyze_file.h"
#include "cli/batch.h"
#include "cli/report.h"
#include "cli/truth_name.h"
#include "image/messages.h"
#include "recognition/analysis.h"
#include "recognition/evaluation.h"
#include "recognition/named_sets.h"
#include "recognition/template_set.h"

namespace zintara::cli {

namespace {

// The true class a file's path names: ClassOfFileName of its name, or its folder's name, the path taken without . and .. steps (through the working
// folder when it names none). False when there is no working folder to ask.
bool TruthOf(const std::string& file, bool fromFolder, std::string& truth) {
    const std::filesystem::path path(file);
    if (!fromFolder) {
        truth = ClassOfFileName(path.filename().string());
        return true;
    }
    // The path is normalised as text, without following links: a/cross/../circle/x.bmp gives
    // a/circle, hence circle.
    std::filesystem::path folder = path.lexically_normal().parent_path();
    // Here the path alone does not name the folder. In /home/star, x.bmp has an empty folder,
    // which becomes /home/star/ and then star, while ../x.bmp becomes /home/ and then home.
    if (folder.empty() || folder.filename() == "..") {
        std::error_code error;
        const std::filesystem::path here = std::filesystem::current_path(error);
        if (error) return false;
        folder = (here / folder).lexically_normal();
        if (!folder.has_filename()) folder = folder.parent_path();  // "dir/" after "dir/.."
    }
    // A file directly in the root folder leaves this empty, which TruthRefusal then reports.
    truth = folder.filename().string();
    return true;
}

// to_chars writes the shortest text that reads back as the same double, with a point in every
// locale, as JSON needs: 3.0 / 4 gives 0.75. It adds no terminating null, so the string ends at
// result.ptr.
std::string Number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// whole must not be 0; both callers test that first. 2 of 3 gives 66.7 %.
std::string Percent(int part, int whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", 100.0 * part / whole);
    return text;
}

// The drawings of that true class taken for it.
int RightOf(const Confusion& c, size_t row) {
    // Rows and columns are separate lists, so the column is looked up by name and not taken to
    // equal the row. A true class that the set lacks has no column and counts 0 right.
    const auto column = std::find(c.classes.begin(), c.classes.end(), c.truths[row]);
    return column == c.classes.end() ? 0 : c.counts[row][static_cast<size_t>(column - c.classes.begin())];
}

std::string PlainReport(const Confusion& c, int skipped) {
    // "–" where there is nothing to count.
    std::string out = "recognised " + std::to_string(c.Correct()) + " of " + std::to_string(c.Total()) + ": " +
                      (c.Total() ? Percent(c.Correct(), c.Total()) : "\u2013") + "\n";
    if (skipped) out += "not tried: " + std::to_string(skipped) + " (the only example of its class)\n";
    // The longest true class name sets the width of the row labels, so the padding computed from
    // it below cannot go negative.
    size_t width = 4;
    for (const std::string& name : c.truths) width = std::max(width, name.size());
    for (size_t row = 0; row < c.truths.size(); ++row) {
        const bool inSet = std::find(c.classes.begin(), c.classes.end(), c.truths[row]) != c.classes.end();
        const int right = RightOf(c, row);
        // Without drawings there is no share to compute, and Percent would divide by zero.
        if (c.TotalOf(row) == 0) {
            out += c.truths[row] + ": \u2013\n";
            continue;
        }
        out += c.truths[row] + ": " + std::to_string(right) + " of " + std::to_string(c.TotalOf(row));
        // For a class outside the set 0 right is certain, so the line says why instead of giving
        // 0.0 %.
        out += inSet ? " (" + Percent(right, c.TotalOf(row)) + ")\n" : " (not a class of the set)\n";
    }
    // The matrix: a row per true class, a column per class taken for.
    out += "\n" + std::string(width, ' ');
    std::vector<size_t> widths;
    for (const std::string& name : c.classes) {
        // At least five wide, so that counts of up to five digits line up under a short class
        // name.
        widths.push_back(std::max<size_t>(name.size(), 5));
        out += "  " + std::string(widths.back() - name.size(), ' ') + name;
    }
    out += "\n";
    for (size_t row = 0; row < c.truths.size(); ++row) {
        out += c.truths[row] + std::string(width - c.truths[row].size(), ' ');
        for (size_t column = 0; column < c.classes.size(); ++column) {
            const std::string n = std::to_string(c.counts[row][column]);
            out += "  " + std::string(widths[column] - n.size(), ' ') + n;
        }
        out += "\n";
    }
    return out;
}

std::string JsonReport(const Confusion& c, int skipped) {
    auto names = [](const std::vector<std::string>& list) {
        std::string text = "[";
        for (size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + JsonString(list[i]);
        return text + "]";
    };
    // Per true class: its drawings, those recognised, their share (null without drawings).
    std::string recall = "[", matrix = "[", counts = "[", rights = "[";
    // One pass builds all four arrays, so entry i of each belongs to truths[i]; within a matrix
    // row the order is that of classes. Two rows come out as [[3, 1], [0, 4]], the outer bracket
    // being closed in the return below.
    for (size_t row = 0; row < c.truths.size(); ++row) {
        const int right = RightOf(c, row);
        const std::string comma = row ? ", " : "";
        recall += comma + (c.TotalOf(row) ? Number(static_cast<double>(right) / c.TotalOf(row)) : "null");
        counts += comma + std::to_string(c.TotalOf(row));
        rights += comma + std::to_string(right);
        matrix += row ? ", [" : "[";
        for (size_t k = 0; k < c.classes.size(); ++k) matrix += (k ? ", " : "") + std::to_string(c.counts[row][k]);
        matrix += "]";
    }
    // Without drawings the accuracy is 0, unlike a recall, which is null; the number not tried
    // appears only when it is not 0.
    return "{\"drawings\": " + std::to_string(c.Total()) + ", \"recognised\": " + std::to_string(c.Correct()) +
           ", \"accuracy\": " + Number(c.Total() ? static_cast<double>(c.Correct()) / c.Total() : 0.0) +
           (skipped ? ", \"not tried\": " + std::to_string(skipped) : std::string()) + ", \"classes\": " +
           names(c.classes) + ", \"truths\": " + names(c.truths) + ", \"recall\": " + recall + "]" +
           ", \"confusion\": " + matrix + "], \"truth drawings\": " + counts + "], \"truth recognised\": " + rights +
           "]}\n";
}

int Report(const EvaluateOptions& options, const Confusion& confusion, int skipped, bool anyRefused) {
    const std::string text = options.json ? JsonReport(confusion, skipped) : PlainReport(confusion, skipped);
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Output may still sit in the stdio buffer after fwrite, so a full disk or closed pipe may
    // show only at the flush.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write the results to standard output\n", kProgram);
        return kExitRefused;
    }
    // A run that judged nothing counts as refused even if no single file was.
    return anyRefused || confusion.Total() == 0 ? kExitRefused : kExitOk;
}

// The reason for a file whose true class cannot be told, or "".
std::string TruthRefusal(const std::string& file, const std::string& truth, bool fromFolder) {
    const std::string from = fromFolder ? "folder" : "name";
    if (truth.empty())
        return std::string(kProgram) + ": " + file + ": its " + from + " gives no class (" +
               (fromFolder ? "the class is the folder's name" : kFileNameClassRule) + ")\n";
    // The class comes from a path and may hold any characters, so it passes through PrintableText
    // before it is shown.
    if (!ValidClassName(truth))
        return std::string(kProgram) + ": " + file + ": its class '" + PrintableText(truth) + "' (from its " + from +
               ") is not a class name (" + kClassNameRule + ")\n";
    return "";
}

}  // namespace

int RunEvaluate(const EvaluateOptions& options) {
    TemplateSet set = BuiltInTemplateSet();
    // Leave-one-out takes precedence over the templates path; if both are empty, the built-in set
    // stays in use.
    const std::string& name = options.leaveOneOut.empty() ? options.templatesPath : options.leaveOneOut;
    if (!name.empty()) {
        if (const Refusal refusal = OpenTemplateSet(name, set); refusal.reason != Reason::kNone) {
            std::fprintf(stderr, "%s: %s: %s\n", kProgram, name.c_str(), RefusalText(refusal).c_str());
            return kExitRefused;
        }
    }
    if (!options.leaveOneOut.empty()) {
        int skipped = 0;
        const Confusion confusion = LeaveOneOut(set, skipped);
        return Report(options, confusion, skipped, false);
    }

    Confusion confusion = NewConfusion(set);
    // Both vectors get their full size before any thread starts, and the work for file i touches
    // only element i, so they need no lock of their own. The mutex in RunInOrder's result queue
    // orders those writes before emit reads them. -1 means that the file was not judged.
    std::vector<int> takenFor(options.files.size(), -1);
    std::vector<std::string> truths(options.files.size());
    // Starting from folderRefused carries a refusal noted before this run into the exit status.
    bool anyRefused = options.input.folderRefused;
    const unsigned jobs =
        options.jobs ? options.jobs : std::clamp(UsableProcessors(), 1u, kMaxJobs);
    RunInOrder(
        options.files.size(), jobs,
        [&](size_t i) {
            ItemOutput item;
            try {
                std::string& truth = truths[i];
                if (!TruthOf(options.files[i], options.truthFromFolder, truth)) {
                    item.err = std::string(kProgram) + ": " + options.files[i] +
                               ": its class cannot be told from its folder (the working folder is gone)\n";
                    item.refused = true;
                    return item;
                }
                // The class is checked before the file is opened, so a file that could not be
                // counted costs no reading or analysis.
                item.err = TruthRefusal(options.files[i], truth, options.truthFromFolder);
                if (!item.err.empty()) {
                    item.refused = true;
                    return item;
                }
                std::unique_ptr<DibHeader> header;
                std::unique_ptr<uint8_t[]> pixels;
                ImportedFrom from;
                const Refusal failure = OpenAnalysedFile(options.files[i], options.input, header, pixels, from);
                const Reason refusal = failure.reason;
                // Allocated only once the picture is open; a null here with no refusal means that
                // memory ran out.
                std::unique_ptr<Analysis> analysis(refusal == Reason::kNone ? new (std::nothrow) Analysis : nullptr);
                if (refusal != Reason::kNone || !analysis || !AnalyzeImage(pixels.get(), set, *analysis)) {
                    const Refusal why =
                        refusal != Reason::kNone ? failure : Refusal{Reason::kOutOfMemory, ""};
                    item.err = std::string(kProgram) + ": " + options.files[i] + ": " + RefusalMessage(why.reason) +
                               " (" + AnalyzerReasonText(why) + ")\n";
                    item.refused = true;
                } else {
                    takenFor[i] = analysis->match.best;
                }
            } catch (const std::bad_alloc&) {
                // Named when it is emitted, however short memory is.
                item.err.clear();
                item.refused = true;
            }
            return item;
        },
        [&](size_t i, ItemOutput& item) {
            std::fwrite(item.err.data(), 1, item.err.size(), stderr);
            if (item.refused && item.err.empty()) WriteBareRefusal(options.files[i]);
            anyRefused = anyRefused || item.refused;
            // emit runs on the calling thread alone and in file order, so the Confusion needs no
            // lock and comes out the same for any number of jobs.
            if (takenFor[i] >= 0) confusion.Add(truths[i], takenFor[i]);
            // Swapping with a temporary releases the string's memory at once, where clear could
            // keep it until the end of the run.
            std::string().swap(truths[i]);
        },
        [&](unsigned started) { WriteFewerThreads(started, jobs, options.files.size()); });
    if (confusion.Total() == 0 && !options.files.empty())
        std::fprintf(stderr, "%s: evaluate: every file was refused; no drawing was judged\n", kProgram);
    return Report(options, confusion, 0, anyRefused);
}

}  // namespace zintara::cli
