/*
 * Turns JPEG bytes into an upright grey picture with TurboJPEG, holding back the pixel buffer
 * until the header and markers have passed. DecodeJpeg reads the header first, then the
 * orientation, because turning needs a second buffer that the size check has to count. It then
 * weighs the scans, and only after that allocates, decodes at the chosen scale and turns the
 * result. A failure once the buffer exists also empties the output, so no half-decoded picture is
 * left in it.
 */
#include "image/jpeg_decoder.h"

#include <turbojpeg.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "image/jpeg_orientation.h"
#include "image/jpeg_scans.h"

namespace zintara {

namespace {

struct HandleFree {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// The library's words for a failed allocation: libjpeg's, and TurboJPEG's own.
bool OutOfMemory(const char* error) {
    return std::strstr(error, "Insufficient memory") || std::strstr(error, "Memory allocation failure");
}

// Always returns false, so a caller can return its result directly. The handle must still be alive
// here, since the message is read from it.
bool Damaged(Refusal& failure, tjhandle handle) {
    const char* error = tjGetErrorStr2(handle);
    if (OutOfMemory(error)) {
        failure.reason = Reason::kOutOfMemory;
        failure.detail.clear();
        return false;
    }
    failure.reason = Reason::kUndecodable;
    failure.detail = std::string("damaged JPEG: ") + error;
    return false;
}

// What decoding may hold per pixel: the grey output (twice when it is to be turned
// upright), and the whole image's DCT coefficients (two bytes a sample), which a
// progressive or multi-scan file needs.
int64_t DecodeBytesPerPixel(int subsampling, int colourspace, bool turned) {
    const int64_t grey = turned ? 2 : 1;
    if (colourspace == TJCS_GRAY || subsampling == TJSAMP_GRAY) return grey + 2;
    if (colourspace == TJCS_CMYK || colourspace == TJCS_YCCK) return grey + 8;
    // Two bytes times the samples per pixel: 4:4:4 has 3 samples, so 6; 4:2:2 has 1 + 2/2 = 2, so
    // 4; 4:2:0 has 1 + 2/4 = 1.5, so 3.
    switch (subsampling) {
        case TJSAMP_444: return grey + 6;
        case TJSAMP_422:
        case TJSAMP_440: return grey + 4;
        default: return grey + 3;  // 4:2:0 and 4:1:1
    }
}

}  // namespace

int ShrinkDenominator(int width, int height) {
    const int longer = std::max(width, height);
    // Largest first, so the first hit shrinks most. A longer side of 6144 gives 6144 / 8 = 768 and
    // takes 8; 6143 / 8 rounds down to 767 and falls to 4.
    for (const int d : {8, 4, 2})
        if (longer / d >= kShrunkLongSide) return d;
    return 1;
}

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedPicture& out, Refusal& failure) {
    std::unique_ptr<void, HandleFree> handle(tjInitDecompress());
    if (!handle) {
        failure.reason = Reason::kOutOfMemory;
        return false;
    }
    // Where unsigned long has 32 bits, a larger size would wrap in the casts below to a small,
    // wrong length.
    if (size > ULONG_MAX) size = ULONG_MAX;
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(handle.get(), data, static_cast<unsigned long>(size), &width, &height, &subsampling,
                            &colourspace) != 0)
        return Damaged(failure, handle.get());
    const int orientation = JpegOrientation(data, size);
    failure.reason = PictureSizeRefusal(width, height, DecodeBytesPerPixel(subsampling, colourspace, orientation != 1));
    if (failure.reason != Reason::kNone) return false;
    // Hundreds of scans over a large picture would take seconds: refused from the markers.
    if (JpegScanBlocks(data, size) > kMaxJpegScanBlocks) {
        failure.reason = Reason::kTooLarge;
        return false;
    }
    if (colourspace == TJCS_CMYK || colourspace == TJCS_YCCK) {
        failure.reason = Reason::kUndecodable;
        failure.detail = "JPEG in CMYK colours, not supported";
        return false;
    }
    // TJSCALED rounds up, as the library does: a width of 6145 at 1/8 becomes 769. The buffer and
    // the decode call must use these same figures.
    const tjscalingfactor factor{1, ShrinkDenominator(width, height)};
    const int shownWidth = TJSCALED(width, factor), shownHeight = TJSCALED(height, factor);
    if (!AllocatePicture(out, shownWidth, shownHeight, 1)) {
        failure.reason = Reason::kOutOfMemory;
        return false;
    }
    // Set before the turn, because OrientUpright swaps these along with the shown size.
    out.fullWidth = width;
    out.fullHeight = height;
    // The second shownWidth is the row pitch: grey rows lie packed, without padding.
    // TJFLAG_LIMITSCANS bounds the number of scans by itself, which the block sum does not do for
    // a tiny picture.
    if (tjDecompress2(handle.get(), data, static_cast<unsigned long>(size), out.bytes.get(), shownWidth, shownWidth,
                      shownHeight, TJPF_GRAY, TJFLAG_ACCURATEDCT | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
        out = DecodedPicture();
        return Damaged(failure, handle.get());
    }
    if (!OrientUpright(out, orientation)) {
        out = DecodedPicture();
        failure.reason = Reason::kOutOfMemory;
        return false;
    }
    return true;
}

}  // namespace zintara
