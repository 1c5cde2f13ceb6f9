#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cli/batch.h"
#include "cli/options.h"
#include "filter/filter_mask.h"
#include "image/dib_header.h"
#include "image/import_picture.h"
#include "recognition/template_set.h"

namespace zintara::cli {

inline constexpr const char kProgram[] = "zintara-analyze";

// Everything the analyzer does for one file (- is standard input): its line of
// output or its refusal, and the pictures the options ask for, matched against the
// set's classes (BuiltInTemplateSet() for the four shapes); with a mask, the image
// filtered by it (the mask symmetric already) is what is analysed.
// Never throws: a file that memory runs short for is refused like any other.
ItemOutput AnalyzeFile(const std::string& file, const AnalyzeOptions& options, const TemplateSet& set,
                       const FilterMask* mask = nullptr);

// A refused input's reason as the analyzer words it: a folder named without -r says
// what to do instead.
std::string AnalyzerReasonText(const Refusal& failure);

// Reads and vets an input as the analyzer does (- and /dev/stdin: standard input):
// with --import through the import step, `from` then saying what the picture was.
Refusal OpenAnalysedFile(const std::string& file, const PictureInput& input, std::unique_ptr<DibHeader>& header,
                               std::unique_ptr<uint8_t[]>& pixels, ImportedFrom& from);

}  // namespace zintara::cli
