#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "image_corpus.h"
#include "spectrum/spectrum.h"
#include "spectrum/spectrum_kernels.h"
#include "spectrum/spectrum_steps.h"

namespace zintara {
namespace {

// Every kernel of the table that this processor runs.
const std::vector<const SpectrumKernel*>& Kernels() {
    static const std::vector<const SpectrumKernel*> kernels = [] {
        std::vector<const SpectrumKernel*> available;
        for (const SpectrumKernel& kernel : SpectrumKernels())
            if (kernel.available()) available.push_back(&kernel);
        return available;
    }();
    return kernels;
}

// Each test walks Kernels(), and its output names the kernels of the table this
// processor lacks, which it does not test.
class SpectrumCorpus : public ::testing::Test {
protected:
    void SetUp() override {
        std::string skipped;
        for (const SpectrumKernel& kernel : SpectrumKernels())
            if (!kernel.available()) skipped += std::string(skipped.empty() ? "" : " ") + kernel.name;
        if (skipped.empty()) return;
        std::printf("kernels skipped, this processor lacks them: %s\n", skipped.c_str());
        RecordProperty("skipped_kernels", skipped);
    }
};

// The spectrum with every cell outside the central band, rows and columns n/4 ..
// 3n/4 - 1, set to 0: what ComputeSpectrumBand gives.
std::vector<uint8_t> BandOf(int n, std::vector<uint8_t> spectrum) {
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column)
            if (row < n / 4 || row >= n - n / 4 || column < n / 4 || column >= n - n / 4)
                spectrum[static_cast<size_t>(row) * n + column] = 0;
    return spectrum;
}

// The corpus runs through the kernels' own build for the images' side.
static_assert((1 << kCompiledSideExponent) == kImageSide);

constexpr uint64_t kCorpusSpectraHash = 2945765023597977572u;

// Each build of the fast spectrum must give the reference's bytes on every image, and
// its band alone the reference's band.
TEST_F(SpectrumCorpus, FastMatchesPlainOnEveryImage) {
    const auto corpus = testing::MakeCorpus(110);
    ASSERT_GE(corpus.size(), 1000u);
    std::vector<uint8_t> fast(kImageBytes), plain(kImageBytes);
    uint64_t hash = 14695981039346656037u;  // FNV-1a over every reference spectrum
    for (size_t i = 0; i < corpus.size(); ++i) {
        ASSERT_EQ(ComputeSpectrumPlain(kImageSide, corpus[i].data(), plain.data()), kSpectrumOk);
        for (uint8_t b : plain) hash = (hash ^ b) * 1099511628211u;
        const std::vector<uint8_t> band = BandOf(kImageSide, plain);
        for (const SpectrumKernel* kernel : Kernels()) {
            ASSERT_EQ(ComputeSpectrumWith(*kernel, kImageSide, corpus[i].data(), fast.data()), kSpectrumOk);
            EXPECT_TRUE(fast == plain) << "image " << i << " kernel " << kernel->name;
            std::fill(fast.begin(), fast.end(), 1);
            ASSERT_EQ(ComputeSpectrumBandWith(*kernel, kImageSide, corpus[i].data(), fast.data()), kSpectrumOk);
            EXPECT_TRUE(fast == band) << "band of image " << i << " kernel " << kernel->name;
        }
    }
    // The same bytes as on the machine these were first made on, whichever variants
    // of its functions this machine's C library picks (the test runs again with its
    // others), and in WebAssembly under musl.
    EXPECT_EQ(hash, kCorpusSpectraHash);
}

// Every size, on a dense image and on one whose ink lies only in the columns that are
// multiples of 11, so that strips of every kernel's width come both with ink and
// without.
TEST_F(SpectrumCorpus, EverySizeMatchesPlain) {
    for (int n = 2; n <= 256; n *= 2) {
        for (const bool sparse : {false, true}) {
            std::vector<uint8_t> image(static_cast<size_t>(n) * n);
            for (size_t i = 0; i < image.size(); ++i)
                if (!sparse || i % n % 11 == 0) image[i] = static_cast<uint8_t>((i * 37) ^ (i >> 3));
            std::vector<uint8_t> plain(image.size(), 2);
            ASSERT_EQ(ComputeSpectrumPlain(n, image.data(), plain.data()), kSpectrumOk);
            for (const SpectrumKernel* kernel : Kernels()) {
                std::vector<uint8_t> fast(image.size(), 1);
                ASSERT_EQ(ComputeSpectrumWith(*kernel, n, image.data(), fast.data()), kSpectrumOk);
                EXPECT_EQ(fast, plain) << n << (sparse ? " sparse" : "") << " kernel " << kernel->name;
                std::fill(fast.begin(), fast.end(), 1);
                ASSERT_EQ(ComputeSpectrumBandWith(*kernel, n, image.data(), fast.data()), kSpectrumOk);
                EXPECT_EQ(fast, BandOf(n, plain)) << "band " << n << (sparse ? " sparse" : "") << " kernel "
                                                  << kernel->name;
            }
        }
    }
}

// Ink in one column alone, for every column: each kernel transforms that column's
// strip and stores the others as zeros, wherever the column falls in its strip.
TEST_F(SpectrumCorpus, InkInOneColumnMatchesPlain) {
    std::vector<uint8_t> image(kImageBytes), plain(kImageBytes), fast(kImageBytes);
    for (int column = 0; column < kImageSide; ++column) {
        std::fill(image.begin(), image.end(), 0);
        for (int y = column % 7; y < kImageSide; y += 9) image[y * kImageSide + column] = static_cast<uint8_t>(40 + y);
        ASSERT_EQ(ComputeSpectrumPlain(kImageSide, image.data(), plain.data()), kSpectrumOk);
        const std::vector<uint8_t> band = BandOf(kImageSide, plain);
        for (const SpectrumKernel* kernel : Kernels()) {
            ASSERT_EQ(ComputeSpectrumWith(*kernel, kImageSide, image.data(), fast.data()), kSpectrumOk);
            EXPECT_TRUE(fast == plain) << "column " << column << " kernel " << kernel->name;
            ASSERT_EQ(ComputeSpectrumBandWith(*kernel, kImageSide, image.data(), fast.data()), kSpectrumOk);
            EXPECT_TRUE(fast == band) << "band, column " << column << " kernel " << kernel->name;
        }
    }
}

// Images whose greatest power is matched, to the last bits, by frequencies outside the
// band's rows, so that their groups must be transformed to find the greatest level;
// some whose greatest level lies only there, by a rounding (faint dots whose powers are
// all equal but for it); and one whose other frequencies are ruled out.
TEST_F(SpectrumCorpus, BandFindsTheGreatestLevelWhereverItLies) {
    struct Case {
        const char* name;
        uint8_t (*pixel)(int x, int y);
        bool greatestOnlyOutside = false;
    };
    const Case cases[] = {
        {"one pixel", [](int x, int y) -> uint8_t { return x == 77 && y == 5 ? 255 : 0; }},
        {"two pixels", [](int x, int y) -> uint8_t { return (x == 3 && y == 0) || (x == 3 && y == 64) ? 9 : 0; }},
        {"rows of period 2", [](int, int y) -> uint8_t { return y % 2 ? 255 : 0; }},
        {"rows of period 4", [](int, int y) -> uint8_t { return y % 4 < 2 ? 200 : 0; }},
        {"checks", [](int x, int y) -> uint8_t { return (x + y) % 2 ? 1 : 0; }},
        {"a faint dot", [](int x, int y) -> uint8_t { return x == 64 && y == 64 ? 1 : 0; }},
        {"a wide stroke", [](int x, int y) -> uint8_t { return x > 30 && x < 90 && y > 60 && y < 66 ? 255 : 0; }},
        {"three dots 16 apart",
         [](int x, int y) -> uint8_t {
             return y == 30 && x == 93 ? 248 : y == 31 && x == 109 ? 203 : y == 32 && x == 125 ? 168 : 0;
         },
         true},
        {"three dots 64 apart",
         [](int x, int y) -> uint8_t {
             return y == 52 && x == 58 ? 167 : y == 53 && x == 122 ? 243 : y == 54 && x == 58 ? 251 : 0;
         },
         true},
        {"four dots 2 apart",
         [](int x, int y) -> uint8_t {
             return y == 84 && x == 123 ? 103 : y == 85 && x == 125 ? 232 : y == 86 && x == 127 ? 203
                  : y == 87 && x == 1   ? 135 : 0;
         },
         true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> image(kImageBytes), plain(kImageBytes), fast(kImageBytes);
        for (int y = 0; y < kImageSide; ++y)
            for (int x = 0; x < kImageSide; ++x) image[y * kImageSide + x] = c.pixel(x, y);
        ASSERT_EQ(ComputeSpectrumPlain(kImageSide, image.data(), plain.data()), kSpectrumOk);
        if (c.greatestOnlyOutside) {
            // The greatest level's cells read 255; here none of them lies in the band.
            const std::vector<uint8_t> band = BandOf(kImageSide, plain);
            ASSERT_EQ(std::count(band.begin(), band.end(), 255), 0) << c.name;
            ASSERT_NE(std::count(plain.begin(), plain.end(), 255), 0) << c.name;
        }
        for (const SpectrumKernel* kernel : Kernels()) {
            ASSERT_EQ(ComputeSpectrumBandWith(*kernel, kImageSide, image.data(), fast.data()), kSpectrumOk);
            EXPECT_EQ(fast, BandOf(kImageSide, plain)) << c.name << " kernel " << kernel->name;
        }
    }
}

// The quantisation trusts the fast logarithm to 1.3e-6 over the whole range of
// powers, and allows 2e-6.
TEST_F(SpectrumCorpus, FastLogarithmStaysWithinItsBound) {
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> exponent(-1000.0, 20.0);
    std::vector<double> x(400000), y(x.size());
    for (double& v : x) v = std::exp2(exponent(rng));
    x[0] = 1.0, x[1] = 0.7071067811865476, x[2] = 1.4142135623730951, x[3] = 0x1p-1000;
    x[4] = std::nextafter(1.0, 0.0), x[5] = std::nextafter(1.0, 2.0), x[6] = 16384.0, x[7] = 1e-17;
    for (const SpectrumKernel* kernel : Kernels()) {
        kernel->entry->log(x.data(), y.data(), x.size());
        double worst = 0.0;
        for (size_t i = 0; i < x.size(); ++i) worst = std::max(worst, std::fabs(y[i] - std::log(x[i])));
        EXPECT_LT(worst, 1.3e-6) << kernel->name;
    }
}

// Powers whose scaled level lies a hair from a byte boundary, for greatest levels of
// every size the kernels meet (the smallest takes the double-precision quantisation,
// the others the single-precision one): each kernel's bytes must be the plain ones.
TEST_F(SpectrumCorpus, QuantisationNearByteBoundaries) {
    std::vector<double> powers;
    std::vector<uint8_t> expected, got;
    for (const double maximum : {200.0, 131.7, 96.0, 40.0, 5.0, 0.5, 0.01}) {
        const double r = 1.0 / maximum;
        powers.clear();
        for (int k = -600; k <= 600; k += 7)
            for (const double offset : {-3e-4, -1e-4, -2e-5, -1e-6, -1e-9, 0.0, 1e-9, 1e-6, 2e-5, 1e-4, 3e-4, 0.5}) {
                // y = (r * (10 ln p + 80)) * 255 = k + offset
                const double p = std::exp(((k + offset) / (255.0 * r) - 80.0) / 10.0);
                if (p > 0 && std::isfinite(p)) powers.push_back(p);
            }
        for (double p : {0.0, 0x1p-1060, 0x1p-1022, 1e-300, 1e300}) powers.push_back(p);
        while (powers.size() % (2 * kMaxLanes)) powers.push_back(1.0);  // whole single-precision groups
        expected.resize(powers.size());
        got.resize(powers.size());
        for (size_t i = 0; i < powers.size(); ++i) expected[i] = spectrum_steps::QuantiseLevel(r, spectrum_steps::LogPowerLevel(powers[i]));
        for (const SpectrumKernel* kernel : Kernels()) {
            kernel->entry->quantise(powers.data(), powers.size(), r, got.data());
            for (size_t i = 0; i < powers.size(); ++i)
                ASSERT_EQ(got[i], expected[i]) << kernel->name << " maximum " << maximum << " power " << powers[i];
        }
    }
}

}  // namespace
}  // namespace zintara
