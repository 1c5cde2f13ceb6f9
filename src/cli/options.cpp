/*
 * Reads the command line into the options of one command: the analysis, train or evaluate. A call
 * of plain file names skips CLI11; otherwise the parser fills local option structs, and the checks
 * it cannot express follow by hand. Just one of the structs is then moved into `command`. An empty
 * result means "go on", while a number is the exit code to stop with, its message already printed.
 * CheckOneFileOutputs and UsageError are also open to other files, as some checks must be repeated
 * once folders are expanded.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>

#include "base/printable_text.h"
#include "cli/filter_option.h"
#include "cli/import_options.h"
#include "recognition/template_set.h"

namespace zintara::cli {

namespace {

// Leaves `jobs` untouched when it gives false, so the caller's default survives a bad value.
bool ParseJobs(const std::string& text, unsigned& jobs) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "4x" is caught by rest != end. A
    // sign, a leading space and a number too large for unsigned come back as errors.
    if (error != std::errc() || rest != end || value < 1 || value > kMaxJobs) return false;
    jobs = value;
    return true;
}

// Fixed views come from the map; the two class views are split at the first colon, so
// "difference:star" gives kDifference and the class "star".
bool ParseView(const std::string& text, const std::map<std::string, ViewMode>& views, AnalyzeOptions& options) {
    if (const auto it = views.find(text); it != views.end()) {
        options.view = it->second;
        return true;
    }
    const size_t colon = text.find(':');
    // Without a colon, npos makes substr take the whole text, so "template" alone is recognised
    // too.
    const std::string kind = text.substr(0, colon);
    if (kind != "difference" && kind != "template") return false;
    options.classView =
        kind == "difference" ? AnalyzeOptions::ClassView::kDifference : AnalyzeOptions::ClassView::kTemplate;
    // No NAME leaves viewClass empty, and Main then skips looking the class up in the set.
    if (colon == std::string::npos) return true;
    options.viewClass = text.substr(colon + 1);
    return ValidClassName(options.viewClass);
}

// A finite number above 0.
bool ParseUnsureAbove(const std::string& text, double& value) {
    double parsed = 0.0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, parsed);
    // from_chars accepts "inf" and "nan" as numbers, hence the isfinite test. The comparison with
    // 0 alone would let both through.
    if (error != std::errc() || rest != end || !std::isfinite(parsed) || parsed <= 0.0) return false;
    value = parsed;
    return true;
}

// The analysis's options mean nothing to a subcommand: given before it, they were a
// mistake, even those it has of its own (they go after its name).
std::optional<int> CheckNothingBefore(const CLI::App& app, const CLI::App& command, const char* where) {
    const std::string name = command.get_name();
    for (const CLI::Option* option : app.get_options()) {
        // Options that were not given are skipped, as are --help and --version, which belong to no
        // one command.
        if (option->count() == 0 || option == app.get_help_ptr() || option == app.get_version_ptr()) continue;
        // A positional argument here is a file typed too early: "a.bmp train ..." is told that
        // 'a.bmp' stands before train.
        if (option->get_positional())
            return UsageError(name, "'" + option->as<std::vector<std::string>>().front() + "' before " + name +
                                        ": drawings go " + where);
        // Tells a misplaced option from a foreign one. Train has --import, so the user is told to
        // move it; it has no --json, so that is called not an option of train.
        if (command.get_option_no_throw(option->get_name()) != nullptr)
            return UsageError(name, option->get_name() + " before " + name + ": give it after " + name);
        return UsageError(name, option->get_name() + " is not an option of " + name);
    }
    return std::nullopt;
}

// Checks what the parser cannot: options in the wrong place, empty paths, and the class groups,
// each of which holds the class name first and its drawings after it.
std::optional<int> CheckTrainOptions(const CLI::App& app, const CLI::App& train, const TrainOptions& options) {
    if (auto code = CheckNothingBefore(app, train, "after --class NAME")) return code;
    // The count is tested first, because --base may be absent; only a value that was given and is
    // empty is a mistake.
    for (const char* name : {"--out", "--base"})
        if (const CLI::Option* given = train.get_option(name); given->count() > 0 && given->as<std::string>().empty())
            return UsageError("train", std::string(name) + " is given empty");
    std::vector<std::string> names;
    for (const auto& group : options.classes) {
        const std::string& name = group.front();
        if (!ValidClassName(name))
            return UsageError("train", "'" + PrintableText(name) + "' is not a class name (" + kClassNameRule + ")");
        // A group of one entry is a name without drawings. The name has passed ValidClassName by
        // now, so it is printed as it stands.
        if (group.size() < 2) return UsageError("train", "no drawings after --class " + name);
        // A second group of the same name is refused rather than joined to the first; names must
        // match exactly to count as the same.
        for (const std::string& seen : names)
            if (seen == name) return UsageError("train", "--class " + name + " is given twice");
        names.push_back(name);
    }
    return std::nullopt;
}

// Shared by the analysis and evaluate, whose -j take the same range.
int JobsError(const std::string& jobs) {
    std::fprintf(stderr, "zintara-analyze: -j takes a whole number from 1 to %u, not '%s'\n", kMaxJobs,
                 PrintableText(jobs).c_str());
    return kExitUsage;
}

// File names alone, none of them an option or a subcommand's name: the call scripts
// make once per file, which CLI11 would read as FILE... and nothing else, at a good
// part of a one-file run's cost to build its parser.
bool OnlyFileNames(int argc, char** argv) {
    // With no arguments the full parser runs, and ParseOptions ends by saying that FILE is
    // required.
    if (argc < 2) return false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The test for '-' also sends a lone "-" for standard input to the full parser, which
        // takes it as a FILE. An empty argument goes there too.
        if (argument.empty() || argument[0] == '-' || argument == "train" || argument == "evaluate") return false;
    }
    return true;
}

}  // namespace

// These options name one output each, so a second file would have nowhere to go. Called by
// ParseOptions on the names as typed, and by ExpandCommandFolders once folders have become files.
std::optional<int> CheckOneFileOutputs(const AnalyzeOptions& options) {
    const bool writesPicture = !options.spectrumOut.empty() || !options.viewOut.empty();
    if (writesPicture && options.files.size() != 1)
        return UsageError("", "--spectrum-out and --view-out take exactly one FILE");
    if ((!options.filter.filteredOut.empty() || !options.filter.maskOut.empty()) && options.files.size() != 1)
        return UsageError("", "--filtered-out and --mask-out take exactly one FILE");
    if (!options.importOut.empty() && options.files.size() != 1)
        return UsageError("", "--import-out takes exactly one FILE");
    return std::nullopt;
}

// Prints one line and gives the exit code to return. "train" points the user to "zintara-analyze
// train --help"; an empty command points to the main help.
int UsageError(const std::string& command, const std::string& what) {
    const std::string in = command.empty() ? "" : " " + command;
    std::fprintf(stderr, "zintara-analyze: %s (see zintara-analyze%s --help)\n", what.c_str(), in.c_str());
    return kExitUsage;
}

// Fills `command` only when it gives nullopt. On an exit code, including the 0 after --help or
// --version, `command` is left as it was.
std::optional<int> ParseOptions(int argc, char** argv, CommandLine& command) {
    // The parser keeps references to this struct and to the other locals bound below, so they have
    // to stay alive until parse has returned.
    AnalyzeOptions options;
    if (OnlyFileNames(argc, argv)) {
        options.files.assign(argv + 1, argv + argc);
        command = std::move(options);
        return std::nullopt;
    }
    CLI::App app{
        "Recognises a drawn shape (circle, triangle, cross, square) in 128 x 128 8-bit BMP\n"
        "files from their Fourier spectrum. Prints one line per file, in input order.",
        "zintara-analyze"};
    app.set_version_flag("--version", std::string("zintara-analyze ") + ZINTARA_VERSION);
    app.add_flag("--json", options.json,
                 "One JSON object per line: file, shape, scores, distances, features (a file name's bytes "
                 "that are not UTF-8 as \\udc80 to \\udcff)");
    // Read as text so that ParseJobs can judge it and JobsError can word the complaint. Evaluate's
    // -j writes to the same string; CheckNothingBefore refuses a -j placed before evaluate, so the
    // two cannot mix.
    std::string jobs;
    const CLI::Option* jobsGiven = app.add_option("-j,--jobs", jobs,
                   "Files analysed at once, 1 to " + std::to_string(kMaxJobs) + " (default: one per core)");
    app.add_option("--spectrum-out", options.spectrumOut,
                   "Write the spectrum of the single FILE as an 8-bit grey BMP (- for standard output)");
    const std::map<std::string, ViewMode> views{{"whole", ViewMode::kWhole},
                                                {"zoom2", ViewMode::kZoom2},
                                                {"zoom4", ViewMode::kZoom4},
                                                {"means", ViewMode::kBlockMeans}};
    // Matches the default in the help text, and ParseView turns it into a mode even when --view
    // was not given.
    std::string viewName = "whole";
    auto* view = app.add_option("--view", viewName,
                                "View to write (default whole); difference: the drawing against a class, the best "
                                "match without NAME; template: a class's grid")
                     ->type_name("whole|zoom2|zoom4|means|difference[:NAME]|template[:NAME]");
    auto* viewOut = app.add_option("--view-out", options.viewOut,
                                   "Write the chosen view of the single FILE as an 8-bit BMP (- for standard output): "
                                   "grey levels, the difference view in its blue-white-red palette");
    // Stands apart from the declaration of --view because it needs the --view-out option, which is
    // created after it.
    view->needs(viewOut);
    auto* templates = app.add_option(
        "--templates", options.templatesPath,
        "Match against the classes of this template set (made by train, or :drawn, the four shapes as drawn by "
        "many hands) instead of the four shapes");
    // Kept as text for ParseUnsureAbove; options.unsureAbove holds its default unless the option
    // is given.
    std::string unsureAbove;
    auto* unsure = app.add_option("--unsure-above", unsureAbove,
                                  "With --templates: call a match unsure beyond A times its class's spread (default 2)");
    std::string filter;
    auto* filterOption = app.add_option(
        "--filter", filter,
        "Filter each image in the frequency domain before the analysis: lowpass:R, highpass:R or band:R1:R2 "
        "(radii in frequency cells from the centre), or mask:MASK.bmp (a 128 x 128 BMP, PNG or JPEG in the "
        "spectrum's layout whose greys 0..255, as its palette or colours show them, are the pass weights)");
    app.add_flag("--smooth", options.filter.smooth,
                 "With a lowpass, highpass or band --filter: a Gaussian edge that passes half at the radius")
        ->needs(filterOption);
    app.add_option("--filtered-out", options.filter.filteredOut,
                   "Write the filtered image of the single FILE as a BMP (- for standard output)")
        ->needs(filterOption);
    app.add_option("--mask-out", options.filter.maskOut,
                   "Write the mask as used, made symmetric, as an 8-bit grey BMP (- for standard output)")
        ->needs(filterOption);
    AddImportOptions(app, options.input, &options.importOut);
    app.add_option("FILE", options.files, "BMP files to analyse (any PNG, JPEG or BMP with --import); - reads standard input");
    app.footer(
        "Exit status: 0 every file analysed, 1 a file refused or unreadable or a picture not\n"
        "written, 2 wrong usage.\n"
        "Example: zintara-analyze samples/*.bmp");

    TrainOptions trainOptions;
    auto* train = app.add_subcommand("train", "Teach shapes from drawings and write a template set");
    train->add_option("--out", trainOptions.out, "The template set to write")->required();
    train->add_option("--base", trainOptions.base,
                      "Add to this template set, a file or :drawn (default: a new set; by blocks, the four "
                      "built-in shapes)");
    train->add_option("--matching", trainOptions.matching,
                      "How the set compares drawings: polar (polar maps under a small turn; the default) or blocks "
                      "(the block means of the built-in shapes); a --base keeps its own")
        ->check(CLI::IsMember({"blocks", "polar"}));
    train->add_option("--window", trainOptions.window,
                      "Polar sets: the turns tried, 0 to 9 bins of 2.8 degrees either way (default: from the "
                      "drawings' own turns, at least 4)")
        ->check(CLI::Range(0, 9));
    // Each --class opens a new group: "--class square s1.bmp s2.bmp" becomes {"square", "s1.bmp",
    // "s2.bmp"}. At least one value is demanded, so CheckTrainOptions can read a group's first
    // entry.
    train->add_option("--class", trainOptions.classes,
                      "A class and its drawings: by blocks, the four shapes' names blend with the built-in grids")
        ->expected(1, CLI::detail::expected_max_vector_size)
        ->required();
    AddImportOptions(*train, trainOptions.input, nullptr);
    train->footer(
        "A drawing that gives its class the same example as one before it (the same file, a copy,\n"
        "or one the --base set holds) is taught once, with a warning on standard error.\n"
        "Example: zintara-analyze train --out mine.json --class square s1.bmp s2.bmp s3.bmp");

    EvaluateOptions evaluateOptions;
    auto* evaluate = app.add_subcommand("evaluate", "Say how well a template set recognises drawings of known shapes");
    auto* judged = evaluate->add_option("--templates", evaluateOptions.templatesPath,
                                        "The set to judge, a file or :drawn (default: the four shapes)");
    std::string truth = "name";
    evaluate->add_option("--truth", truth,
                         "Where each drawing's true class comes from: name (the file name without its extension, "
                         "trailing digits and one _ or - before them: circle_03.png is circle; the default) or "
                         "folder (the folder it is in)")
        ->check(CLI::IsMember({"name", "folder"}));
    auto* leaveOneOut = evaluate->add_option("--leave-one-out", evaluateOptions.leaveOneOut,
                                             "Instead of files: each example of the set recognised by the set "
                                             "without it");
    evaluate->add_flag("--json", evaluateOptions.json, "The results as one JSON object");
    const CLI::Option* evaluateJobsGiven = evaluate->add_option("-j,--jobs", jobs, "Files analysed at once, 1 to " + std::to_string(kMaxJobs));
    AddImportOptions(*evaluate, evaluateOptions.input, nullptr);
    evaluate->add_option("FILE", evaluateOptions.files, "BMP files of known shapes (any PNG, JPEG or BMP with --import)");
    evaluate->footer(
        "Prints the share recognised, each true class's share and the confusion matrix.\n"
        "Example: zintara-analyze evaluate --templates mine.json circle_1.bmp square_1.bmp");

    // CLI11's own complaints in our one line.
    app.failure_message([train, evaluate](const CLI::App*, const CLI::Error& e) {
        std::string what = e.what();
        while (!what.empty() && what.back() == '\n') what.pop_back();
        // CLI11 reads an empty argument in --class's groups as the end of a group.
        if (dynamic_cast<const CLI::ConversionError*>(&e) && what.find("--class") != std::string::npos)
            what = "--class takes a class name and its drawings, none of them empty";
        const std::string in = train->parsed() ? " train" : evaluate->parsed() ? " evaluate" : "";
        return "zintara-analyze:" + in + (in.empty() ? " " : ": ") + what + " (see zintara-analyze" + in + " --help)\n";
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help, the version or the complaint. CLI11 has a separate code for
        // each kind of error, and these are all folded into kExitUsage.
        const int code = app.exit(e);
        return code == 0 ? kExitOk : kExitUsage;
    }
    if (train->parsed()) {
        // Checked while trainOptions still holds its values; the move on the next line empties it.
        if (auto code = CheckTrainOptions(app, *train, trainOptions)) return code;
        command = std::move(trainOptions);
        return std::nullopt;
    }
    if (evaluate->parsed()) {
        if (auto code = CheckNothingBefore(app, *evaluate, "after evaluate")) return code;
        evaluateOptions.truthFromFolder = truth == "folder";
        // Must come before the choice below: an empty --leave-one-out would otherwise look the
        // same as one not given.
        for (const CLI::Option* given : {judged, leaveOneOut})
            if (given->count() > 0 && given->as<std::string>().empty())
                return UsageError("evaluate", given->get_name() + " is given empty");
        // Equal emptiness means that both were given or neither was; exactly one of them has to
        // name the drawings.
        if (evaluateOptions.leaveOneOut.empty() == evaluateOptions.files.empty())
            return UsageError("evaluate", "give either FILE... or --leave-one-out SET");
        if (!evaluateOptions.leaveOneOut.empty() && judged->count() > 0)
            return UsageError("evaluate", "--leave-one-out names the set itself; --templates is not for it");
        // Parsed only if given, so that evaluateOptions.jobs otherwise keeps its default.
        if (evaluateJobsGiven->count() > 0 && !ParseJobs(jobs, evaluateOptions.jobs)) return JobsError(jobs);
        command = std::move(evaluateOptions);
        return std::nullopt;
    }
    // A name given empty is a mistake, not a wish for the default.
    for (const char* name : {"--templates", "--spectrum-out", "--view-out", "--filter", "--filtered-out", "--mask-out"})
        if (const CLI::Option* given = app.get_option(name); given->count() > 0 && given->as<std::string>().empty())
            return UsageError("", std::string(name) + " is given empty");
    if (unsure->count() > 0) {
        // Checked by hand rather than with needs(), and before the value is read, so a missing
        // --templates is reported even when the number is wrong too.
        if (templates->count() == 0) return UsageError("", "--unsure-above works only with --templates");
        if (!ParseUnsureAbove(unsureAbove, options.unsureAbove))
            return UsageError("", "--unsure-above takes a number above 0, not '" + PrintableText(unsureAbove) + "'");
    }
    // Not marked as required on the parser, because CLI11 would then demand a FILE from train and
    // evaluate as well.
    if (options.files.empty()) return UsageError("", "FILE is required");
    if (jobsGiven->count() > 0 && !ParseJobs(jobs, options.jobs)) return JobsError(jobs);
    // Also turns away a class view whose NAME is badly formed; whether the set holds that class is
    // looked up in Main.
    if (!ParseView(viewName, views, options)) {
        std::fprintf(stderr,
                     "zintara-analyze: --view takes whole, zoom2, zoom4, means, difference[:NAME] or template[:NAME], "
                     "not '%s'\n",
                     PrintableText(viewName).c_str());
        return kExitUsage;
    }
    if (!filter.empty() && !ParseFilterOption(filter, options.filter))
        return UsageError("", "--filter takes lowpass:R, highpass:R, band:R1:R2 (R1 below R2) or mask:MASK.bmp, "
                              "with radii of 0 or more, not '" + PrintableText(filter) + "'");
    // Works on what ParseFilterOption has filled in, so it has to follow that call. A mask carries
    // its own weights and has no radius whose edge could be softened.
    if (options.filter.smooth && !options.filter.preset)
        return UsageError("", "--smooth shapes lowpass, highpass and band filters, not a mask");
    // With -r a single folder passes as one name here, and its files are counted after the
    // expansion.
    if (auto code = CheckOneFileOutputs(options)) return code;
    // Counts the outputs named "-". Two pictures on standard output would run together into one
    // stream, so "--view-out - --mask-out -" counts 2 and is refused.
    int toStandardOutput = 0;
    for (const std::string* picture : {&options.spectrumOut, &options.viewOut, &options.filter.filteredOut,
                                       &options.filter.maskOut, &options.importOut})
        toStandardOutput += *picture == "-";
    if (toStandardOutput > 1) return UsageError("", "only one picture can go to standard output");
    command = std::move(options);
    return std::nullopt;
}

}  // namespace zintara::cli
