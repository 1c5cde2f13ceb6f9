// Arbitrary bytes through one decoder of the import step (the kind given by
// ZINTARA_FUZZ_FORMAT, whose signature the input's first bytes are made to carry),
// the fitting and the analysis. A refused picture must leave the image untouched and
// say why; an imported one must be analysable.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "image/fit_picture.h"
#include "image/import_picture.h"
#include "image/png_decoder.h"
#include "recognition/analysis.h"
#include "recognition/template_set.h"
#include "fuzz_check.h"

namespace {

#if ZINTARA_FUZZ_FORMAT == 1
constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr zintara::PictureFormat kFormat = zintara::PictureFormat::kPng;
#elif ZINTARA_FUZZ_FORMAT == 2
constexpr uint8_t kSignature[] = {0xFF, 0xD8, 0xFF};
constexpr zintara::PictureFormat kFormat = zintara::PictureFormat::kJpeg;
#else
constexpr uint8_t kSignature[] = {'B', 'M'};
constexpr zintara::PictureFormat kFormat = zintara::PictureFormat::kBmp;
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    if (file.size() < sizeof kSignature) file.resize(sizeof kSignature);
    std::memcpy(file.data(), kSignature, sizeof kSignature);
    // The settings vary with the last byte.
    zintara::ImportSettings settings;
    const uint8_t knob = size ? data[size - 1] : 0;
    settings.polarity = static_cast<zintara::ImportPolarity>(knob % 3);
    settings.fit = knob & 4 ? zintara::ImportFit::kWhole : zintara::ImportFit::kContent;
    settings.fillPercent = 10 + knob % 91;
    settings.strokes = knob & 8 ? zintara::ImportStrokes::kGrey : zintara::ImportStrokes::kSolid;

    uint8_t pixels[zintara::kImageBytes];
    std::memset(pixels, 0x5A, sizeof pixels);
    zintara::ImportedFrom from;
    const zintara::Refusal failure =
        zintara::ImportPictureMemory(file.data(), file.size(), settings, pixels, from);
#if ZINTARA_FUZZ_FORMAT == 1
    // The import reads opaque files as grey: decoding to colour and fitting that must
    // give the same image, or the same refusal.
    {
        zintara::DecodedPicture picture;
        zintara::Refusal colourFailure;
        uint8_t colourPixels[zintara::kImageBytes];
        bool inverted = false;
        if (zintara::DecodePng(file.data(), file.size(), picture, colourFailure, false)) {
            Check(picture.channels == 4);
            const zintara::Reason fitted = zintara::FitPicture(picture, settings, colourPixels, inverted);
            Check(failure.reason == fitted);
            if (fitted == zintara::Reason::kNone) {
                Check(std::memcmp(colourPixels, pixels, sizeof pixels) == 0);
                Check(inverted == from.inverted);
            }
        } else {
            Check(failure.reason == colourFailure.reason && failure.detail == colourFailure.detail);
        }
    }
#endif
    if (failure.reason != zintara::Reason::kNone) {
        Check(!zintara::RefusalText(failure).empty());
        for (uint8_t p : pixels) Check(p == 0x5A);
        return 0;
    }
    Check(from.format == kFormat);
    Check(from.width > 0 && from.height > 0 && from.width <= zintara::kMaxPictureSide &&
          from.height <= zintara::kMaxPictureSide);
    auto analysis = std::make_unique<zintara::Analysis>();
    Check(zintara::AnalyzeImage(pixels, zintara::BuiltInTemplateSet(), *analysis));
    Check(analysis->match.score[analysis->match.best] == 100.0f);
    return 0;
}
