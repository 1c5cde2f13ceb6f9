#pragma once

// The filter computed with FFTW3's complex two-dimensional transforms, forward and
// backward (unscaled; 1/128² after), sharing nothing with our own transform: the
// independent result a filtered image is checked against. The mask is made
// symmetric by the minimum, the result rounded and clamped as ours is.

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/image_size.h"
#include "filter/filter_mask.h"

namespace zintara::testing {

class FftwFilter {
public:
    FftwFilter()
        : data_(fftw_alloc_complex(kImageBytes)),
          forward_(fftw_plan_dft_2d(kImageSide, kImageSide, data_, data_, FFTW_FORWARD, FFTW_ESTIMATE)),
          backward_(fftw_plan_dft_2d(kImageSide, kImageSide, data_, data_, FFTW_BACKWARD, FFTW_ESTIMATE)) {}
    ~FftwFilter() {
        fftw_destroy_plan(forward_);
        fftw_destroy_plan(backward_);
        fftw_free(data_);
    }
    FftwFilter(const FftwFilter&) = delete;
    FftwFilter& operator=(const FftwFilter&) = delete;

    std::vector<uint8_t> Filter(const std::vector<uint8_t>& image, const FilterMask& mask) {
        for (int i = 0; i < kImageBytes; ++i) {
            data_[i][0] = image[i];
            data_[i][1] = 0;
        }
        fftw_execute(forward_);
        // Storage row u, column v is frequency (u, v); the mask is centred.
        constexpr int n = kImageSide, half = kImageSide / 2;
        for (int u = 0; u < n; ++u)
            for (int v = 0; v < n; ++v) {
                const int cell = ((u + half) % n) * n + (v + half) % n;
                const double w = std::min(mask.weights[cell], mask.weights[MirrorCell(cell)]) / 255.0;
                data_[u * n + v][0] *= w;
                data_[u * n + v][1] *= w;
            }
        fftw_execute(backward_);
        std::vector<uint8_t> out(kImageBytes);
        for (int i = 0; i < kImageBytes; ++i)
            out[i] = static_cast<uint8_t>(std::clamp(std::round(data_[i][0] / kImageBytes), 0.0, 255.0));
        return out;
    }

private:
    fftw_complex* data_;
    fftw_plan forward_, backward_;
};

}  // namespace zintara::testing
