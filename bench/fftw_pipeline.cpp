/*
 * Turns a 128 x 128 grey image into a centred log-power picture of its spectrum. The constructor
 * allocates the buffers and plans once; each Run refills the input, executes that plan and scales
 * the levels by their maximum. Runs share these buffers, so one object can't serve two at once.
 */
#include "fftw_pipeline.h"

#include <fftw3.h>

#include <cmath>
#include <cstdint>

namespace {
constexpr int kN = 128;
constexpr int kHalf = kN / 2 + 1;
}  // namespace

FftwPipeline::FftwPipeline()
    : in_(fftw_alloc_real(kN * kN)),
      out_(fftw_alloc_complex(kN * kHalf)),
      level_(fftw_alloc_real(kN * kN)) {
    // FFTW_MEASURE overwrites both arrays while planning, so input can only be filled afterwards.
    plan_ = fftw_plan_dft_r2c_2d(kN, kN, in_, static_cast<fftw_complex*>(out_), FFTW_MEASURE);
}

FftwPipeline::~FftwPipeline() {
    fftw_destroy_plan(static_cast<fftw_plan>(plan_));
    fftw_free(in_);
    fftw_free(out_);
    fftw_free(level_);
}

void FftwPipeline::Run(const uint8_t* image, uint8_t* spectrum) {
    for (int i = 0; i < kN * kN; ++i) in_[i] = image[i] * (1.0 / 255.0);
    fftw_execute(static_cast<fftw_plan>(plan_));
    const auto* out = static_cast<const fftw_complex*>(out_);

    // Power with the 1/n scaling, log level, centred; the other half by symmetry.
    const double scale = 1.0 / (static_cast<double>(kN) * kN);
    double maximum = 0.0;
    for (int u = 0; u < kN; ++u) {
        for (int v = 0; v < kN; ++v) {
            const bool direct = v < kHalf;
            // For u = 3, v = 100 this reads row 125, column 28; the modulo keeps row 0 at 0.
            const int uu = direct ? u : (kN - u) % kN;
            const int vv = direct ? v : kN - v;
            const double re = out[uu * kHalf + vv][0], im = out[uu * kHalf + vv][1];
            const double p = (re * re + im * im) * scale;
            const double level = p == 0.0 ? 0.0 : 10.0 * std::log(p) + 80.0;
            const int a = (u + kN / 2) % kN, b = (v + kN / 2) % kN;
            level_[a * kN + b] = level;
            if (level > maximum) maximum = level;
        }
    }
    const double r = 1.0 / maximum;
    for (int i = 0; i < kN * kN; ++i) {
        const double y = (r * level_[i]) * 255.0;
        // A black image gives 0 times infinity, a NaN that fails both comparisons and becomes 0.
        // Negative levels wrap through int64_t: -3.7 becomes 253.
        spectrum[i] = (y >= -9.2e18 && y < 9.2e18) ? static_cast<uint8_t>(static_cast<int64_t>(y)) : 0;
    }
}
