// Arbitrary bytes through the BMP reader, the vetting of "Open" and, for an accepted
// file, the whole analysis. A refusal must leave the previous image exactly as it was.

#include <cstdint>
#include <cstring>
#include <memory>

#include "image/blank_image.h"
#include "image/open_image.h"
#include "recognition/analysis.h"
#include "fuzz_check.h"

namespace {
// The image that stands in place before each load. One palette byte and every pixel are given
// known values, so a refused load that wrote over them shows up in the byte comparisons below.
struct Previous {
    zintara::DibHeader header;
    uint8_t pixels[zintara::kImageBytes];
    Previous() {
        zintara::WriteBlankHeader(header);
        header.palette[7].rgbRed = 99;
        // The product wraps at 256: pixel 9 gets 279 - 256 = 23. As 31 is odd, 256 pixels in a row
        // all differ, so even a shifted copy is noticed.
        for (int i = 0; i < zintara::kImageBytes; ++i) pixels[i] = static_cast<uint8_t>(i * 31);
    }
};


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Previous previous;
    // Fresh copies for each input, since the loader takes both owners by reference and can change
    // what they hold; the static original stays as the reference.
    std::unique_ptr<zintara::DibHeader> header(new zintara::DibHeader(previous.header));
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[zintara::kImageBytes]);
    std::memcpy(pixels.get(), previous.pixels, zintara::kImageBytes);

    const zintara::Reason result = zintara::LoadBmpMemory(data, size, header, pixels);
    if (result != zintara::Reason::kNone) {
        Check(zintara::RefusalMessage(result) != nullptr);
        Check(std::memcmp(header.get(), &previous.header, sizeof previous.header) == 0);
        Check(std::memcmp(pixels.get(), previous.pixels, zintara::kImageBytes) == 0);
        return 0;
    }
    Check(zintara::VetImageHeader(*header) == zintara::Reason::kNone);
    auto analysis = std::make_unique<zintara::Analysis>();
    Check(zintara::AnalyzeImage(pixels.get(), zintara::BuiltInTemplateSet(), *analysis));
    const zintara::TemplateMatch& match = analysis->match;
    Check(match.count == zintara::kShapeCount);
    // A NaN score fails these comparisons too, so it also traps.
    for (int k = 0; k < match.count; ++k) Check(match.score[k] > 0.0f && match.score[k] <= 100.0f);
    Check(match.score[match.best] == 100.0f);
    return 0;
}
