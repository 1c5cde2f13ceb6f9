#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "spectrum/level_log.h"
#include "spectrum/spectrum.h"
#include "spectrum/spectrum_steps.h"

namespace zintara {
namespace {

constexpr int kN = 128;
using Image = std::vector<uint8_t>;

Image Blank(int n = kN) { return Image(static_cast<size_t>(n) * n, 0); }

Image Spectrum(const Image& image, int n = kN) {
    // A cell left unwritten would keep this nonzero fill and be counted by CountNonZero().
    Image out(image.size(), 0xAB);
    EXPECT_EQ(ComputeSpectrum(n, image.data(), out.data()), kSpectrumOk);
    return out;
}

int CountNonZero(const Image& bytes) {
    return static_cast<int>(std::count_if(bytes.begin(), bytes.end(), [](uint8_t b) { return b; }));
}

TEST(Spectrum, RefusedSizesLeaveTheOutputUntouched) {
    struct Case {
        int n;
        int32_t code;
    };
    // 300 and 257 are not powers of two either, so being too large takes precedence.
    for (const Case c : {Case{300, kSpectrumTooLarge}, Case{257, kSpectrumTooLarge},
                         Case{100, kSpectrumNotPowerOfTwo}, Case{1, kSpectrumNotPowerOfTwo},
                         Case{0, kSpectrumNotPowerOfTwo}, Case{-4, kSpectrumNotPowerOfTwo}}) {
        const Image image(16, 7);
        Image out(16, 0x5A);
        EXPECT_EQ(ComputeSpectrum(c.n, image.data(), out.data()), c.code) << c.n;
        EXPECT_EQ(ComputeSpectrumPlain(c.n, image.data(), out.data()), c.code) << c.n;
        EXPECT_EQ(ComputeSpectrumBand(c.n, image.data(), out.data()), c.code) << c.n;
        EXPECT_EQ(out, Image(16, 0x5A)) << c.n;
    }
}

TEST(Spectrum, ImagesWithoutPositiveLevelsGiveAllZeros) {
    EXPECT_EQ(CountNonZero(Spectrum(Blank())), 0);  // every power exactly 0
    Image dot = Blank();
    // Each frequency gets the power 1/16384, and 10 ln(1/16384) + 80 = -17.04.
    dot[5 * kN + 77] = 255;  // every level about -17
    EXPECT_EQ(CountNonZero(Spectrum(dot)), 0);
}

TEST(Spectrum, UniformImageHasOnlyTheCentre) {
    for (uint8_t v : {1, 128, 255}) {
        const Image s = Spectrum(Image(kN * kN, v));
        const uint8_t centre = s[64 * kN + 64];
        EXPECT_TRUE(centre == 255 || centre == 254) << int(v);
        EXPECT_EQ(CountNonZero(s), 1) << int(v);
    }
}

// A row of the image varies from row to row only: its energy goes to column 64.
TEST(Spectrum, OrientationIsNotTransposed) {
    Image row = Blank(), column = Blank();
    for (int i = 0; i < kN; ++i) {
        row[10 * kN + i] = 255;
        column[i * kN + 10] = 255;
    }
    const Image rs = Spectrum(row), cs = Spectrum(column);
    for (int a = 0; a < kN; ++a) {
        for (int b = 0; b < kN; ++b) {
            // The indices of cs are swapped so that one test on b serves both images; a transposed
            // spectrum would fill row 64 instead.
            const uint8_t r = rs[a * kN + b], c = cs[b * kN + a];
            if (b == 64) {
                EXPECT_TRUE(r == 255 || r == 254) << a;
                EXPECT_TRUE(c == 255 || c == 254) << a;
            } else {
                ASSERT_EQ(r, 0) << a << "," << b;
                ASSERT_EQ(c, 0) << b << "," << a;
            }
        }
    }
}

TEST(Spectrum, FaintImageWrapsNegativeLevels) {
    Image image = Blank();
    // At the centre the three dots add in phase: power 9/16384, level about 4.9. Scaled by that
    // positive maximum, a level of -17 becomes about -880, which wraps to about 144.
    image[3 * kN + 4] = image[70 * kN + 90] = image[100 * kN + 11] = 255;
    const Image s = Spectrum(image);
    EXPECT_EQ(s[64 * kN + 64], 255);
    EXPECT_GT(CountNonZero(s), kN * kN * 9 / 10);
}

TEST(Spectrum, Quantisation) {
    using spectrum_steps::QuantiseLevel;
    const double r = 1.0 / 100.0;
    EXPECT_EQ(QuantiseLevel(r, -2.0), 251);  // -5.1 truncates to -5
    // -0.255 truncates toward zero; rounding down would give -1, stored as 255.
    EXPECT_EQ(QuantiseLevel(r, -0.1), 0);
    EXPECT_EQ(QuantiseLevel(r, 100.0), 255);
    EXPECT_EQ(QuantiseLevel(1.0 / 49.0, 49.0), 254);  // r * 49 falls just below 1
    // The reciprocal of a greatest level of 0. C++ leaves converting such products to an integer
    // undefined, so 0 is a rule of its own.
    const double inf = HUGE_VAL;
    EXPECT_EQ(QuantiseLevel(inf, 0.0), 0);    // not a number
    EXPECT_EQ(QuantiseLevel(inf, -3.0), 0);   // -infinity
    EXPECT_EQ(QuantiseLevel(1e300, -7.0), 0); // beyond 64 bits
}

// Units in the last place between two finite doubles of one sign.
int64_t UlpsApart(double a, double b) {
    int64_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x > y ? x - y : y - x;
}

// The levels' own logarithm: within one unit in the last place of the C library's
// across the powers' range, near 1, and for subnormal powers; exact where it must be.
TEST(Spectrum, LevelLogFollowsTheLibrary) {
    for (double x = 1e-310; x < 1e300; x *= 1.0007) {
        const double expected = std::log(x);
        EXPECT_LE(UlpsApart(LevelLog(x), expected), 1) << x;
    }
    for (double x = 0.93; x < 1.07; x += 1.3e-5) EXPECT_LE(UlpsApart(LevelLog(x), std::log(x)), 1) << x;
    EXPECT_EQ(LevelLog(1.0), 0.0);
    EXPECT_EQ(LevelLog(0.0), -HUGE_VAL);
    EXPECT_EQ(LevelLog(HUGE_VAL), HUGE_VAL);
    EXPECT_TRUE(std::isnan(LevelLog(-1.0)));
}

// Every twiddle of the fixed table within one unit in the last place of its angle's
// sine and cosine.
TEST(Spectrum, TwiddleTableHoldsItsAngles) {
    const double theta = -6.2831853 / spectrum_steps::kTwiddleTableSide;
    for (int k = 0; k < spectrum_steps::kTwiddleTableSide; ++k) {
        const double angle = k * theta;
        const spectrum_steps::Twiddle t = spectrum_steps::kTwiddles[k];
        if (k == 0) {
            EXPECT_EQ(t.sin, 0.0);
        } else {
            EXPECT_LE(UlpsApart(t.sin, std::sin(angle)), 1) << k;
        }
        EXPECT_LE(UlpsApart(t.cos, std::cos(angle)), 1) << k;
    }
}

}  // namespace
}  // namespace zintara
