#include "filter/frequency_plane.h"

#include <new>

#include "spectrum/spectrum.h"
#include "spectrum/spectrum_steps.h"

namespace zintara {

namespace {
constexpr int kSide = kImageSide;
}  // namespace

bool FrequencyPlane::Allocate() {
    re.reset(new (std::nothrow) double[kImageBytes]);
    im.reset(new (std::nothrow) double[kImageBytes]);
    return re && im;
}

bool PlaneTransform::Prepare() {
    // The transform's work memory stays with each thread: ask for it once here, on
    // the thread's first call.
    thread_local bool prepared = false;
    if (prepared) return true;
    FrequencyPlane probe;
    if (!probe.Allocate()) return false;
    for (int i = 0; i < kImageBytes; ++i) probe.re[i] = probe.im[i] = 0.0;
    prepared = Transform(probe);
    return prepared;
}

// Columns first, then rows, on the spectrum's lane kernel.
bool PlaneTransform::Transform(FrequencyPlane& plane) {
    return TransformPlane(kSide, plane.re.get(), plane.im.get()) == kSpectrumOk;
}

bool PlaneTransform::Forward(const uint8_t* image, FrequencyPlane& plane) {
    for (int i = 0; i < kImageBytes; ++i) {
        plane.re[i] = image[i] * spectrum_steps::kByteScale;
        plane.im[i] = 0.0;
    }
    return Transform(plane);
}

bool PlaneTransform::InverseRealOfConjugate(FrequencyPlane& plane) { return Transform(plane); }

bool PlaneTransform::Inverse(FrequencyPlane& plane) {
    for (int i = 0; i < kImageBytes; ++i) plane.im[i] = -plane.im[i];
    const bool done = Transform(plane);
    for (int i = 0; i < kImageBytes; ++i) plane.im[i] = -plane.im[i];
    return done;
}

}  // namespace zintara
