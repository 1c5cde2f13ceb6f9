#pragma once

// The complex two-dimensional transform of a 128 x 128 image and its inverse, with
// the spectrum's own radix-2 transform, twiddles and scaling on its lane kernels
// (TransformPlane): the image's columns are
// transformed, then its rows, each by 1/sqrt(128). Element (u, v) holds frequency u
// along the storage rows and v along the columns, uncentred (zero at (0, 0)).

#include <cstdint>
#include <memory>

#include "base/image_size.h"

namespace zintara {

struct FrequencyPlane {
    std::unique_ptr<double[]> re, im;  // kImageBytes each, row by row
    // False when the memory cannot be had.
    bool Allocate();
};

class PlaneTransform {
public:
    // False when the work memory cannot be had; the transforms need it (each thread
    // its own: they fail without it).
    bool Prepare();

    // plane = the transform of image, whose bytes are taken as byte / 255.
    bool Forward(const uint8_t* image, FrequencyPlane& plane);
    // The inverse in place: the conjugate of the forward transform of the conjugate.
    // Of a conjugate-symmetric plane the real part is the image (times 1 / 255).
    bool Inverse(FrequencyPlane& plane);
    // The same for a plane that holds the conjugate already, in place: the real parts
    // are the inverse's, the imaginary ones left unconjugated.
    bool InverseRealOfConjugate(FrequencyPlane& plane);

private:
    bool Transform(FrequencyPlane& plane);
};

}  // namespace zintara
