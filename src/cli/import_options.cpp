/*
 * Declares the picture-import options and -r on a CLI11 parser, which ParseOptions does for the
 * main command, train and evaluate in turn. The options write straight into the caller's
 * PictureInput while the parser runs, some through small callbacks that turn a word into an enum
 * value. That object must therefore outlive the parse. A word left out leaves the default of
 * ImportSettings in place.
 */
#include "cli/import_options.h"

#include <string>

namespace zintara::cli {

void AddImportOptions(CLI::App& app, PictureInput& input, std::string* importOut) {
    auto* import = app.add_flag("--import", input.import,
                                "Take any PNG, JPEG or BMP file, of any size, through the import step: grey, light "
                                "strokes on black, the drawing fitted to the 128 x 128 canvas");
    // The callbacks below run during the parse, after this function has returned. Capturing this
    // reference is sound because it names a part of the caller's `input`, not a local.
    ImportSettings& settings = input.importSettings;
    app.add_option_function<std::string>(
           "--polarity",
           [&settings](const std::string& name) {
               // The last branch stands for "auto" alone, since IsMember has turned away other
               // words before the callback runs. A new word needs adding in both places.
               settings.polarity = name == "keep"     ? ImportPolarity::kKeep
                                   : name == "invert" ? ImportPolarity::kInvert
                                                      : ImportPolarity::kAuto;
           },
           "With --import: auto (invert a picture whose border is mostly light), keep or invert (default auto)")
        ->check(CLI::IsMember({"auto", "keep", "invert"}))
        ->option_text("auto|keep|invert")
        ->needs(import);
    app.add_option_function<std::string>(
           "--fit",
           [&settings](const std::string& name) {
               settings.fit = name == "whole" ? ImportFit::kWhole : ImportFit::kContent;
           },
           "With --import: content (the drawing's bounding box fills --fill of the canvas) or whole (the whole "
           "picture scaled into the canvas) (default content)")
        ->check(CLI::IsMember({"content", "whole"}))
        ->option_text("content|whole")
        ->needs(import);
    // The limits and the default in the help text are built from the same constants the check
    // uses, so changing a constant changes both.
    app.add_option("--fill", settings.fillPercent,
                   "With --import: the share of the canvas the drawing's longer side fills, " +
                       std::to_string(kMinFillPercent) + " to " + std::to_string(kMaxFillPercent) +
                       " percent (default " + std::to_string(ImportSettings{}.fillPercent) + ")")
        ->check(CLI::Range(kMinFillPercent, kMaxFillPercent))
        ->option_text("PERCENT")
        ->needs(import);
    app.add_option_function<std::string>(
           "--strokes",
           [&settings](const std::string& name) {
               settings.strokes = name == "grey" ? ImportStrokes::kGrey : ImportStrokes::kSolid;
           },
           "With --import: solid (each fitted pixel half-way to the brightest or more a full stroke, the rest "
           "black, as the canvas draws) or grey (the averaged levels kept) (default solid)")
        ->check(CLI::IsMember({"solid", "grey"}))
        ->option_text("solid|grey")
        ->needs(import);
    app.add_option_function<std::string>(
           "--paper",
           [&settings](const std::string& name) { settings.evenPaper = name != "as-is"; },
           "With --import: even (the paper's light made even first: gradients, vignetting and soft shadows "
           "taken out) or as-is (default even)")
        ->check(CLI::IsMember({"even", "as-is"}))
        ->option_text("even|as-is")
        ->needs(import);
    // Train and evaluate pass null, so there --import-out is an unknown option and is refused by
    // the parser.
    if (importOut)
        app.add_option("--import-out", *importOut,
                       "With --import: write the fitted image of the single FILE as an 8-bit grey BMP (- for "
                       "standard output)")
            ->needs(import);
    // Does not need --import: without it the folders are walked for BMP files only.
    app.add_flag("-r,--recursive", input.recursive,
                 "Take each FILE that is a folder as the pictures under it: its BMP files (with --import every PNG, "
                 "JPEG and BMP), told by their first bytes, hidden ones left out, links followed only to files "
                 "inside it, in byte order of their paths");
}

}  // namespace zintara::cli
