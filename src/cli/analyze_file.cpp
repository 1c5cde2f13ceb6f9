#include "cli/analyze_file.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "cli/report.h"
#include "display/views.h"
#include "image/bmp_writer.h"
#include "image/open_image.h"
#include "recognition/analysis.h"

namespace zintara::cli {

namespace {

constexpr size_t kMaxStandardInput = 64u << 20;

// Everything standard input holds, up to the limit.
ImageRefusal ReadStandardInput(std::vector<uint8_t>& data) {
    uint8_t buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        if (data.size() + n > kMaxStandardInput) return ImageRefusal::kTooLarge;
        data.insert(data.end(), buffer, buffer + n);
    }
    return std::ferror(stdin) ? ImageRefusal::kCannotOpen : ImageRefusal::kNone;
}

ImageRefusal OpenInput(const std::string& file, std::unique_ptr<DibHeader>& header,
                       std::unique_ptr<uint8_t[]>& pixels) {
    if (file != "-") return OpenImageFile(file.c_str(), header, pixels);
    std::vector<uint8_t> data;
    const ImageRefusal read = ReadStandardInput(data);
    if (read != ImageRefusal::kNone) return read;
    return OpenImageMemory(data.data(), data.size(), header, pixels);
}

void Refuse(ItemOutput& item, const Options& options, const std::string& name, const char* message) {
    if (options.json)
        item.out += JsonErrorLine(name, message);
    else
        item.err += std::string(kProgram) + ": " + name + ": " + message + "\n";
    item.refused = true;
}

void WritePicture(ItemOutput& item, const std::string& path, const uint8_t* pixels) {
    if (WriteGreyBmp(path.c_str(), pixels)) return;
    item.err += std::string(kProgram) + ": " + path + ": " + kWriteFailedMessage + "\n";
    item.refused = true;
}

}  // namespace

ItemOutput AnalyzeFile(const std::string& file, const Options& options) {
    ItemOutput item;
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    const ImageRefusal refusal = OpenInput(file, header, pixels);
    if (refusal != ImageRefusal::kNone) {
        Refuse(item, options, file, RefusalMessage(refusal));
        return item;
    }
    auto analysis = std::make_unique<Analysis>();
    if (!AnalyzeImage(pixels.get(), *analysis)) {
        Refuse(item, options, file, "out of memory");
        return item;
    }
    item.out = options.json ? JsonLine(file, *analysis) : PlainLine(file, *analysis);
    if (!options.spectrumOut.empty()) WritePicture(item, options.spectrumOut, analysis->spectrum);
    if (!options.viewOut.empty()) {
        uint8_t view[kImageBytes];
        FillView(options.view, analysis->spectrum, analysis->feature, view);
        WritePicture(item, options.viewOut, view);
    }
    return item;
}

}  // namespace zintara::cli
