#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "image_corpus.h"
#include "spectrum/fast_log.h"
#include "spectrum/spectrum.h"

namespace zintara {
namespace {

// The fast spectrum must give the reference's bytes on every image.
TEST(SpectrumCorpus, FastMatchesPlainOnEveryImage) {
    const auto corpus = testing::MakeCorpus(110);
    ASSERT_GE(corpus.size(), 1000u);
    std::vector<uint8_t> fast(kImageBytes), plain(kImageBytes);
    int differing = 0;
    for (size_t i = 0; i < corpus.size(); ++i) {
        ASSERT_EQ(ComputeSpectrum(kImageSide, corpus[i].data(), fast.data()), kSpectrumOk);
        ASSERT_EQ(ComputeSpectrumPlain(kImageSide, corpus[i].data(), plain.data()), kSpectrumOk);
        if (fast != plain) {
            ++differing;
            ADD_FAILURE() << "image " << i << " differs";
        }
    }
    EXPECT_EQ(differing, 0);
}

// The quantisation trusts the fast logarithm within 1e-12 of |ln x| + 1; it must be
// well inside that over the whole range of powers.
TEST(SpectrumCorpus, FastLogarithmStaysWithinItsBound) {
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> exponent(-1000.0, 20.0);
    double worst = 0.0;
    for (int i = 0; i < 200000; ++i) {
        lanes::Lanes x;
        for (int l = 0; l < lanes::kLanes; ++l) x[l] = std::exp2(exponent(rng));
        if (i == 0) x[0] = 1.0, x[1] = 0.7071067811865476, x[2] = 1.4142135623730951, x[3] = 0x1p-1000;
        const lanes::Lanes y = lanes::LaneLog(x);
        for (int l = 0; l < lanes::kLanes; ++l) {
            const double exact = std::log(x[l]);
            worst = std::max(worst, std::fabs(y[l] - exact) / (std::fabs(exact) + 1.0));
        }
    }
    EXPECT_LT(worst, 1e-15);
}

}  // namespace
}  // namespace zintara
