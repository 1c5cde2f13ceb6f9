// zintara-analyze: the recognition of the desktop program, for BMP files.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch.h"
#include "cli/options.h"
#include "cli/report.h"
#include "display/views.h"
#include "image/bmp_writer.h"
#include "image/open_image.h"
#include "recognition/analysis.h"

namespace zintara::cli {
namespace {

constexpr size_t kMaxStandardInput = 64u << 20;
constexpr const char kProgram[] = "zintara-analyze";

// Everything standard input holds, up to the limit; false if it holds more.
bool ReadStandardInput(std::vector<uint8_t>& data) {
    uint8_t buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        if (data.size() + n > kMaxStandardInput) return false;
        data.insert(data.end(), buffer, buffer + n);
    }
    return !std::ferror(stdin);
}

OpenResult OpenInput(const std::string& file, std::unique_ptr<DibHeader>& header,
                     std::unique_ptr<uint8_t[]>& pixels) {
    if (file != "-") return OpenImageFile(file.c_str(), header, pixels);
    std::vector<uint8_t> data;
    if (!ReadStandardInput(data)) return OpenResult::kLoadFailed;
    return OpenImageMemory(data.data(), data.size(), header, pixels);
}

void Refuse(ItemOutput& item, const Options& options, const std::string& name,
            const char* message) {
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

ItemOutput AnalyzeFile(const std::string& file, const Options& options) {
    ItemOutput item;
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    const OpenResult opened = OpenInput(file, header, pixels);
    if (opened != OpenResult::kAccepted) {
        Refuse(item, options, file, OpenResultMessage(opened));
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

int Run(const Options& options) {
    const size_t count = options.files.size();
    const unsigned jobs =
        options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    const bool showProgress = count > 1 && ::isatty(STDERR_FILENO);
    bool anyRefused = false;

    RunInOrder(
        count, jobs, [&](size_t i) { return AnalyzeFile(options.files[i], options); },
        [&](size_t i, ItemOutput& item) {
            if (showProgress) std::fputs("\r\033[K", stderr);
            std::fwrite(item.out.data(), 1, item.out.size(), stdout);
            std::fwrite(item.err.data(), 1, item.err.size(), stderr);
            anyRefused = anyRefused || item.refused;
            if (showProgress) std::fprintf(stderr, "%zu/%zu analysed", i + 1, count);
        });
    if (showProgress) std::fputs("\r\033[K", stderr);

    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write the results to standard output\n", kProgram);
        return kExitRefused;
    }
    return anyRefused ? kExitRefused : kExitOk;
}

}  // namespace
}  // namespace zintara::cli

int main(int argc, char** argv) {
    zintara::cli::Options options;
    if (auto code = zintara::cli::ParseOptions(argc, argv, options)) return *code;
    return zintara::cli::Run(options);
}
