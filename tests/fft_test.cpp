/*
 * Checks the in-place FFT, which takes separate real and imaginary arrays and sine and cosine
 * tables made by the caller. Small inputs with known answers pin down the scaling and exact zeros,
 * a shifted impulse the direction of rotation, and random input is compared with a directly summed
 * transform. The scale is 1/sqrt(n), and outputs come in natural order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "spectrum/fft.h"

namespace zintara {
namespace {

// Entry k holds the sine and cosine of k * theta. The sign of theta sets the direction; the tests
// pass -2 pi / n for the forward transform.
struct Tables {
    std::vector<double> sin, cos;
    Tables(int n, double theta) : sin(n), cos(n) {
        for (int k = 0; k < n; ++k) {
            sin[k] = std::sin(k * theta);
            cos[k] = std::cos(k * theta);
        }
    }
};

// Rounding to nearest keeps a logarithm that lands slightly under a whole number from losing a
// stage; a size of 1 gives 0.
int Log2(int n) { return static_cast<int>(std::lround(std::log2(n))); }

void Transform(std::vector<double>& re, std::vector<double>& im, double theta) {
    const int n = static_cast<int>(re.size());
    Tables t(n, theta);
    Fft(n, Log2(n), re.data(), im.data(), t.sin.data(), t.cos.data());
}

TEST(Fft, WorkedValuesToTheLastBit) {
    std::vector<double> re{2, 5}, im{0, 0};
    Transform(re, im, -6.2831853 / 2);
    EXPECT_EQ(re[0], 4.949747468305832);  // 7 times the rounded 1/sqrt(2)
    EXPECT_EQ(re[1], -2.1213203435596424);
    EXPECT_EQ(im[0], 0.0);

    // Equal inputs cancel exactly in every difference, whatever the table values, so all outputs
    // but the first must be true zeros. The first is 8 * 3 / sqrt(8).
    std::vector<double> constant(8, 3.0), zeros(8, 0.0);
    Transform(constant, zeros, -6.2831853 / 8);
    EXPECT_EQ(constant[0], 8.48528137423857);
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(constant[i], 0.0) << i;
        EXPECT_EQ(zeros[i], 0.0) << i;
    }
}

TEST(Fft, SinglePointIsUnchanged) {
    std::vector<double> re{1.25}, im{-0.5};
    Transform(re, im, 0.0);
    EXPECT_EQ(re[0], 1.25);
    EXPECT_EQ(im[0], -0.5);
}

TEST(Fft, ImpulseAndZeroInputs) {
    for (int n : {2, 4, 16, 128, 256}) {
        std::vector<double> re(n, 0.0), im(n, 0.0);
        re[0] = 1.0;
        Transform(re, im, -6.2831853 / n);
        // Equality is exact, so the scale must not gather rounding: multiplying by a rounded
        // 1/sqrt(2) in each of two stages would not give exactly 0.5 for n = 4.
        const double s = 1.0 / std::sqrt(static_cast<double>(n));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(re[i], s) << n << " " << i;
            EXPECT_EQ(im[i], 0.0) << n << " " << i;
        }
        std::vector<double> zr(n, 0.0), zi(n, 0.0);
        Transform(zr, zi, -6.2831853 / n);
        for (int i = 0; i < n; ++i) EXPECT_TRUE(zr[i] == 0.0 && zi[i] == 0.0);
    }
}

TEST(Fft, ShiftedImpulseQuarterTurns) {
    std::vector<double> re{0, 1, 0, 0}, im(4, 0.0);
    Transform(re, im, -M_PI / 2);
    // Each output turns a further quarter clockwise. The opposite sign of theta would swap outputs
    // 1 and 3.
    const std::complex<double> expected[] = {{0.5, 0}, {0, -0.5}, {-0.5, 0}, {0, 0.5}};
    for (int i = 0; i < 4; ++i) {
        // The computed cosine of pi / 2 is about 6e-17, not 0, so a tiny residue is allowed.
        EXPECT_NEAR(re[i], expected[i].real(), 1e-16) << i;
        EXPECT_NEAR(im[i], expected[i].imag(), 1e-16) << i;
    }
}

// Catches butterfly, twiddle-index and reordering mistakes that the small cases
// above cannot: the result must be the unitary DFT in natural order.
TEST(Fft, MatchesDirectTransformOnRandomInput) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (int n : {8, 32, 128, 256}) {
        std::vector<double> re(n), im(n);
        for (int i = 0; i < n; ++i) re[i] = value(rng), im[i] = value(rng);
        // The transform overwrites its input, so the direct sum needs these copies.
        const std::vector<double> re0 = re, im0 = im;
        const double theta = -2 * M_PI / n;
        Transform(re, im, theta);
        for (int m = 0; m < n; ++m) {
            // The angle repeats after n steps, so j * m is reduced modulo n to keep it within one
            // turn and its rounding error small.
            std::complex<long double> sum = 0;
            for (int j = 0; j < n; ++j)
                sum += std::complex<long double>(re0[j], im0[j]) *
                       std::polar(1.0L, static_cast<long double>(theta) * ((j * m) % n));
            sum /= std::sqrt(static_cast<long double>(n));
            EXPECT_NEAR(re[m], static_cast<double>(sum.real()), 1e-13) << n << " " << m;
            EXPECT_NEAR(im[m], static_cast<double>(sum.imag()), 1e-13) << n << " " << m;
        }
    }
}

TEST(Fft, ReverseBitsOfEightPoints) {
    // With three bits, 1 is 001 and becomes 100, which is 4; 6 is 110 and becomes 011, which is 3.
    // Reversing twice gives the index back.
    const uint32_t expected[] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(ReverseBits(i, 3), expected[i]);
}

}  // namespace
}  // namespace zintara
