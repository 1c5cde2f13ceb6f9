#pragma once

#include <cstdint>

// The peer the spectrum is measured against: the same steps done with FFTW3's
// two-dimensional real-to-complex transform (not bit-exact, only comparable).
class FftwPipeline {
public:
    FftwPipeline();
    ~FftwPipeline();
    FftwPipeline(const FftwPipeline&) = delete;
    FftwPipeline& operator=(const FftwPipeline&) = delete;

    void Run(const uint8_t* image, uint8_t* spectrum);

private:
    double* in_;
    void* out_;
    void* plan_;
    double* level_;
};
