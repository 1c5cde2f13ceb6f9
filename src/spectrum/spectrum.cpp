#include "spectrum/spectrum.h"

namespace zintara {

int32_t ComputeSpectrum(int32_t n, const uint8_t* image, uint8_t* spectrum) {
    return ComputeSpectrumPlain(n, image, spectrum);
}

}  // namespace zintara
