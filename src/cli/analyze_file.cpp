/*
 * Turns one input into all that the analyzer reports or writes for it. The picture is read from a
 * file or standard input, filtered in place when there is a mask, and matched against the template
 * set; the resulting Analysis then feeds both the output line and the pictures asked for. Text is
 * gathered in an ItemOutput instead of being printed, so that a caller can work on several files
 * at once and still report them in order. A failure marks the item refused, and a shortage of
 * memory is caught at the outer edge, in AnalyzeFile.
 */
#include "cli/analyze_file.h"

#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "cli/folder_files.h"
#include "cli/report.h"
#include "display/difference_palette.h"
#include "display/views.h"
#include "filter/frequency_filter.h"
#include "image/blank_image.h"
#include "image/bmp_writer.h"
#include "image/import_picture.h"
#include "image/open_image.h"
#include "recognition/analysis.h"
#include "recognition/matcher.h"

namespace zintara::cli {

namespace {

// 64 MiB, or 67,108,864 bytes; input of exactly that size is still taken.
constexpr size_t kMaxStandardInput = 64u << 20;

// Whether an input name means standard input: - and /dev/stdin.
bool NamesStandardStream(const std::string& file) { return file == "-" || file == "/dev/stdin"; }

// Everything standard input holds, up to the limit.
Reason ReadStandardInput(std::vector<uint8_t>& data) {
    uint8_t buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        if (data.size() + n > kMaxStandardInput) return Reason::kTooLarge;
        data.insert(data.end(), buffer, buffer + n);
    }
    // fread returns 0 both at the end of the input and on an error, so ferror has to tell a
    // complete read from a broken one.
    return std::ferror(stdin) ? Reason::kCannotOpen : Reason::kNone;
}

void Refuse(ItemOutput& item, const AnalyzeOptions& options, const std::string& name, const char* message,
            const char* reason) {
    // A JSON refusal goes to standard output like a result, so that a reader of that stream learns
    // of the file there; the plain one goes to standard error.
    if (options.json)
        item.out += JsonErrorLine(name, message, reason);
    else
        item.err += std::string(kProgram) + ": " + name + ": " + message + " (" + reason + ")\n";
    item.refused = true;
}

// A picture to its file, or to standard output for -, where it is then all there is.
void WritePicture(ItemOutput& item, const std::string& path, const uint8_t* pixels,
                  const DibHeader& header = BlankHeader()) {
    if (path == "-") {
        // assign drops the result line already in item.out, since text in front of the bitmap
        // would spoil it.
        item.out.assign(kBmpFileBytes, '\0');
        EncodeBmp(header, pixels, reinterpret_cast<uint8_t*>(item.out.data()));
        return;
    }
    const Reason failure = WriteBmp(path.c_str(), header, pixels);
    if (failure == Reason::kNone) return;
    // The result line stays and later pictures are still tried; the message goes to err even in
    // JSON mode.
    item.err += std::string(kProgram) + ": " + path + ": " + kWriteFailedMessage + " (" +
                ReasonText(failure) + ")\n";
    item.refused = true;
}

ItemOutput Analyze(const std::string& file, const AnalyzeOptions& options, const TemplateSet& set, const FilterMask* mask) {
    ItemOutput item;
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    ImportedFrom from;
    const Refusal failure = OpenAnalysedFile(file, options.input, header, pixels, from);
    if (failure.reason != Reason::kNone) {
        Refuse(item, options, file, RefusalMessage(failure.reason), AnalyzerReasonText(failure).c_str());
        return item;
    }
    // Input and output are the same buffer, so the analysis and the pictures made from pixels
    // below see the filtered image.
    if (mask && !FilterImage(pixels.get(), *mask, pixels.get())) {
        Refuse(item, options, file, kLoadFailedMessage, ReasonText(Reason::kOutOfMemory));
        return item;
    }
    // nothrow gives null instead of an exception, so a failed allocation and a failed AnalyzeImage
    // share the one refusal below.
    std::unique_ptr<Analysis> analysis(new (std::nothrow) Analysis);
    // Only a picture of the spectrum reads beyond its central band.
    const SpectrumCells cells =
        options.spectrumOut.empty() && options.viewOut.empty() ? SpectrumCells::kBand : SpectrumCells::kWhole;
    if (!analysis || !AnalyzeImage(pixels.get(), set, *analysis, options.unsureAbove, cells)) {
        Refuse(item, options, file, kLoadFailedMessage, ReasonText(Reason::kOutOfMemory));
        return item;
    }
    item.out = options.json ? JsonLine(file, *analysis) : PlainLine(file, *analysis);
    // JsonLine must end in a closing brace and a newline: the import details go in before those
    // two characters and so become part of the same object.
    if (options.json && options.input.import) item.out.insert(item.out.size() - 2, ", " + ImportedJson(from));
    if (!options.importOut.empty()) WritePicture(item, options.importOut, pixels.get());
    const uint8_t* spectrum = analysis->spectrum;
    const int32_t* feature = analysis->feature;
    if (!options.filter.filteredOut.empty()) WritePicture(item, options.filter.filteredOut, pixels.get(), *header);
    if (mask && !options.filter.maskOut.empty()) WritePicture(item, options.filter.maskOut, mask->weights);
    if (!options.spectrumOut.empty()) WritePicture(item, options.spectrumOut, spectrum);
    if (!options.viewOut.empty()) {
        uint8_t view[kImageBytes];
        if (options.classView == AnalyzeOptions::ClassView::kNone) {
            FillView(options.view, spectrum, feature, view);
            WritePicture(item, options.viewOut, view);
        } else {
            // Against a class of the set in use: the one named, else the best match.
            const int k = options.viewClass.empty() ? analysis->match.best : set.Find(options.viewClass);
            if (options.classView == AnalyzeOptions::ClassView::kDifference) {
                DrawingMeasures drawing;
                drawing.drawing = pixels.get();
                drawing.spectrum = spectrum;
                drawing.feature = feature;
                FillClassDifference(set, k, drawing, view);
                WritePicture(item, options.viewOut, view, DifferenceHeader());
            } else {
                FillClassPicture(set, k, view);
                WritePicture(item, options.viewOut, view);
            }
        }
    }
    return item;
}

}  // namespace

std::string AnalyzerReasonText(const Refusal& failure) {
    return failure.reason == Reason::kIsDirectory ? kFolderWithoutRecursive : RefusalText(failure);
}

Refusal OpenAnalysedFile(const std::string& file, const PictureInput& input, std::unique_ptr<DibHeader>& header,
                               std::unique_ptr<uint8_t[]>& pixels, ImportedFrom& from) {
    Refusal failure;
    if (!NamesStandardStream(file)) {
        // Only the import calls are handed from; without import it stays as the caller made it,
        // which is why Analyze reads it only when input.import is set.
        if (input.import) return ImportImageFile(file.c_str(), input.importSettings, header, pixels, from);
        failure.reason = LoadBmp(file.c_str(), header, pixels);
        return failure;
    }
    std::vector<uint8_t> data;
    failure.reason = ReadStandardInput(data);
    if (failure.reason != Reason::kNone) return failure;
    if (input.import) return ImportImageMemory(data.data(), data.size(), input.importSettings, header, pixels, from);
    failure.reason = LoadBmpMemory(data.data(), data.size(), header, pixels);
    return failure;
}

// An allocation failure unwinds Analyze and loses its item, so the refusal starts from a fresh one
// and no partial result line is reported. Pictures already written to files stay.
ItemOutput AnalyzeFile(const std::string& file, const AnalyzeOptions& options, const TemplateSet& set,
                       const FilterMask* mask) {
    try {
        return Analyze(file, options, set, mask);
    } catch (const std::bad_alloc&) {
        // Memory ran short for this file alone: it is refused, the others go on.
        ItemOutput item;
        // The message needs memory too, so building it can fail in turn.
        try {
            Refuse(item, options, file, kLoadFailedMessage, ReasonText(Reason::kOutOfMemory));
        } catch (const std::bad_alloc&) {
            item.refused = true;  // not even the message fits: the exit status still says so
        }
        return item;
    }
}

}  // namespace zintara::cli
