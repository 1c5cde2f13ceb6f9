/*
 * Transforms a 128 x 128 plane forward and back with one shared routine. Prepare must succeed
 * first, as it provides the sine and cosine tables and the scratch plane. Every transform
 * overwrites that scratch, so one PlaneTransform can run only one at a time.
 */
#include "filter/frequency_plane.h"

#include <new>

#include "spectrum/fft.h"
#include "spectrum/spectrum_steps.h"

namespace zintara {

namespace {
constexpr int kSide = kImageSide;
constexpr int32_t kLog2Side = 7;
static_assert(1 << kLog2Side == kSide);
}  // namespace

bool FrequencyPlane::Allocate() {
    re.reset(new (std::nothrow) double[kImageBytes]);
    im.reset(new (std::nothrow) double[kImageBytes]);
    return re && im;
}

bool PlaneTransform::Prepare() {
    // The sine table doubles as the ready mark. It is set only after every allocation has
    // succeeded, so a failed call leaves it null and the next one starts over.
    if (sinTable_) return true;
    if (!scratch_.Allocate()) return false;
    std::unique_ptr<double[]> sines(new (std::nothrow) double[kSide]);
    std::unique_ptr<double[]> cosines(new (std::nothrow) double[kSide]);
    if (!sines || !cosines) return false;
    spectrum_steps::FillTwiddles(kSide, sines.get(), cosines.get());
    sinTable_ = std::move(sines);
    cosTable_ = std::move(cosines);
    return true;
}

// Columns first, through the transposed scratch, then rows: the spectrum's order.
void PlaneTransform::Transform(FrequencyPlane& plane) {
    double* const re = plane.re.get();
    double* const im = plane.im.get();
    double* const tRe = scratch_.re.get();
    double* const tIm = scratch_.im.get();
    for (int j = 0; j < kSide; ++j)
        for (int k = 0; k < kSide; ++k) {
            // Fft works on consecutive elements, so image column k is laid out as scratch row k.
            tRe[k * kSide + j] = re[j * kSide + k];
            tIm[k * kSide + j] = im[j * kSide + k];
        }
    for (int k = 0; k < kSide; ++k)
        Fft(kSide, kLog2Side, tRe + k * kSide, tIm + k * kSide, sinTable_.get(), cosTable_.get());
    for (int k = 0; k < kSide; ++k)
        for (int u = 0; u < kSide; ++u) {
            // Transposing back puts frequency u on storage row u, ready for the row pass in place.
            re[u * kSide + k] = tRe[k * kSide + u];
            im[u * kSide + k] = tIm[k * kSide + u];
        }
    for (int u = 0; u < kSide; ++u)
        Fft(kSide, kLog2Side, re + u * kSide, im + u * kSide, sinTable_.get(), cosTable_.get());
}

void PlaneTransform::Forward(const uint8_t* image, FrequencyPlane& plane) {
    for (int i = 0; i < kImageBytes; ++i) {
        plane.re[i] = image[i] * spectrum_steps::kByteScale;
        // The plane may still hold an earlier result, and a real image needs a zero imaginary
        // part.
        plane.im[i] = 0.0;
    }
    Transform(plane);
}

void PlaneTransform::Inverse(FrequencyPlane& plane) {
    // Negating the imaginary parts before and after turns the forward transform into the inverse.
    // No extra scaling is needed: each direction scales by 1/sqrt(128) twice, and the two together
    // give the 1/16384 that 16384 cells call for.
    for (int i = 0; i < kImageBytes; ++i) plane.im[i] = -plane.im[i];
    Transform(plane);
    for (int i = 0; i < kImageBytes; ++i) plane.im[i] = -plane.im[i];
}

}  // namespace zintara
