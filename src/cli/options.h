#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "display/views.h"
#include "filter/filter_mask.h"
#include "image/fit_picture.h"
#include "recognition/template_match.h"

namespace zintara::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// More threads than this are never started, however many files there are.
inline constexpr unsigned kMaxJobs = 1024;

// How a command reads its pictures: the 128 x 128 8-bit BMPs, or with --import any
// PNG, JPEG or BMP through the import step, fitted to the canvas.
// With -r a folder among the files stands for the pictures under it
// (ExpandCommandFolders, cli/folder_files.h); a folder that could not be read or held
// none has been reported then, and the command ends refused.
struct PictureInput {
    bool import = false;
    ImportSettings importSettings;
    bool recursive = false;
    bool folderRefused = false;
};

// --filter: a preset, or a mask file (mask:FILE); neither without --filter.
struct FilterOptions {
    std::optional<FilterPreset> preset;
    std::string maskFile;
    bool smooth = false;
    std::string filteredOut, maskOut;
    bool Filters() const { return preset || !maskFile.empty(); }
};

// zintara-analyze FILE...
struct AnalyzeOptions {
    bool json = false;
    unsigned jobs = 0;  // 0: one per core
    std::string spectrumOut;
    ViewMode view = ViewMode::kWhole;
    // --view difference[:NAME] and template[:NAME]: against a class (the best match
    // when no name is given) instead of one of the four views.
    enum class ClassView { kNone, kDifference, kTemplate } classView = ClassView::kNone;
    std::string viewClass;
    std::string viewOut;
    std::vector<std::string> files;
    std::string templatesPath;  // empty: the four built-in shapes
    double unsureAbove = kDefaultUnsureAbove;
    FilterOptions filter;
    PictureInput input;
    std::string importOut;  // the fitted image of the single FILE
};

// zintara-analyze train
struct TrainOptions {
    std::string out, base;
    std::string matching;  // "blocks" or "polar"; empty: the base's, else polar
    int window = -1;       // -1: from the examples' turns
    std::vector<std::vector<std::string>> classes;  // each: NAME FILE...
    PictureInput input;
};

// zintara-analyze evaluate
struct EvaluateOptions {
    bool json = false;
    unsigned jobs = 0;  // 0: one per core
    std::string templatesPath;     // empty: the four built-in shapes
    bool truthFromFolder = false;  // else from the file's name
    std::string leaveOneOut;       // the set whose own examples are tried
    std::vector<std::string> files;
    PictureInput input;
};

// The command the line asks for, with its options.
using CommandLine = std::variant<AnalyzeOptions, TrainOptions, EvaluateOptions>;

// Reports wrong usage in one line, "zintara-analyze: WHAT (see zintara-analyze --help)"
// (a subcommand's, "zintara-analyze train: WHAT", point to its own help), and gives
// kExitUsage.
int UsageError(const std::string& command, const std::string& what);

// The pictures written for the single FILE ask for exactly one (checked again once
// -r has put the files of its folders in their place).
std::optional<int> CheckOneFileOutputs(const AnalyzeOptions& options);

// Parses the command line. Returns an exit code when the program should stop at
// once (help, version, or a usage error, already reported), nothing otherwise.
std::optional<int> ParseOptions(int argc, char** argv, CommandLine& command);

}  // namespace zintara::cli
