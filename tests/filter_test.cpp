#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "filter/filter_mask.h"
#include "filter/frequency_filter.h"
#include "filter/frequency_plane.h"
#include "image/open_image.h"
#include "image_corpus.h"
#include "spectrum/spectrum.h"
#include "spectrum/spectrum_steps.h"

namespace zintara {
namespace {

using Image = std::vector<uint8_t>;

const char* const kSamples[] = {"circle-large", "circle-offset", "circle-small", "cross-large",
                                "cross-offset", "cross-small",   "square-large", "square-offset",
                                "square-small", "triangle-large", "triangle-offset", "triangle-small"};

Image ReadSample(const std::string& name) {
    const std::string path = std::string(ZINTARA_SOURCE_DIR) + "/samples/" + name + ".bmp";
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    EXPECT_EQ(OpenImageFile(path.c_str(), header, pixels), ImageRefusal::kNone) << path;
    return pixels ? Image(pixels.get(), pixels.get() + kImageBytes) : Image(kImageBytes, 0);
}

// The samples and a slice of the corpus: noise, sparse and faint images, shapes.
std::vector<Image> TestImages() {
    std::vector<Image> images;
    for (const char* name : kSamples) images.push_back(ReadSample(name));
    for (const auto& image : testing::MakeCorpus(3)) images.push_back(image);
    return images;
}

Image Filtered(const Image& image, const FilterMask& mask, FilterClamps* clamps = nullptr) {
    Image out(kImageBytes, 7);
    EXPECT_TRUE(FilterImage(image.data(), mask, out.data(), clamps));
    return out;
}

FilterMask Preset(FilterKind kind, double r, double outer = 0, bool smooth = false) {
    FilterMask mask;
    MakePresetMask({kind, r, outer, smooth}, mask);
    return mask;
}

// The filter computed another way: the textbook two-dimensional DFT as sums, with
// the exact 2 pi, rows before columns; the mask made symmetric by the minimum.
struct Textbook {
    static constexpr int n = kImageSide;
    std::vector<double> cosine, sine;
    Textbook() : cosine(n), sine(n) {
        for (int m = 0; m < n; ++m) {
            cosine[m] = std::cos(2 * std::numbers::pi * m / n);
            sine[m] = -std::sin(2 * std::numbers::pi * m / n);
        }
    }
    // sign -1: the inverse. Scaled by 1/n in all.
    void Transform(std::vector<double>& re, std::vector<double>& im, int sign) const {
        std::vector<double> r(kImageBytes), i(kImageBytes);
        for (int j = 0; j < n; ++j)
            for (int v = 0; v < n; ++v) {
                double sr = 0, si = 0;
                for (int k = 0; k < n; ++k) {
                    const int m = (v * k) % n;
                    sr += re[j * n + k] * cosine[m] - im[j * n + k] * sign * sine[m];
                    si += im[j * n + k] * cosine[m] + re[j * n + k] * sign * sine[m];
                }
                r[j * n + v] = sr, i[j * n + v] = si;
            }
        for (int u = 0; u < n; ++u)
            for (int v = 0; v < n; ++v) {
                double sr = 0, si = 0;
                for (int j = 0; j < n; ++j) {
                    const int m = (u * j) % n;
                    sr += r[j * n + v] * cosine[m] - i[j * n + v] * sign * sine[m];
                    si += i[j * n + v] * cosine[m] + r[j * n + v] * sign * sine[m];
                }
                re[u * n + v] = sr / n, im[u * n + v] = si / n;
            }
    }
    Image Filter(const std::vector<double>& fre, const std::vector<double>& fim, const FilterMask& mask) const {
        std::vector<double> re(fre), im(fim);
        for (int u = 0; u < n; ++u)
            for (int v = 0; v < n; ++v) {
                const int cell = ((u + n / 2) % n) * n + (v + n / 2) % n;
                const double w = std::min(mask.weights[cell], mask.weights[MirrorCell(cell)]) / 255.0;
                re[u * n + v] *= w, im[u * n + v] *= w;
            }
        Transform(re, im, -1);
        Image out(kImageBytes);
        for (int i = 0; i < kImageBytes; ++i) out[i] = static_cast<uint8_t>(std::clamp(std::round(re[i] * 255), 0.0, 255.0));
        return out;
    }
};

TEST(Filter, PassingEverythingGivesBackEveryImageByteForByte) {
    FilterMask all;
    FillMask(all, kPassWeight);
    for (const auto& image : testing::MakeCorpus(12)) {
        FilterClamps clamps{-1, -1};
        EXPECT_EQ(Filtered(image, all, &clamps), image);
        EXPECT_EQ(clamps.low + clamps.high, 0);
    }
    for (const char* name : kSamples) {
        const Image image = ReadSample(name);
        EXPECT_EQ(Filtered(image, all), image) << name;
    }
}

// Stopping everything leaves black; keeping only the zero frequency leaves the mean.
TEST(Filter, StopAllAndMeanOnly) {
    FilterMask none;
    FillMask(none, kStopWeight);
    const FilterMask meanOnly = Preset(FilterKind::kLowPass, 0);
    for (const Image& image : TestImages()) {
        EXPECT_EQ(Filtered(image, none), Image(kImageBytes, 0));
        double sum = 0;
        for (uint8_t b : image) sum += b;
        const auto mean = static_cast<uint8_t>(std::lround(sum / kImageBytes));
        EXPECT_EQ(Filtered(image, meanOnly), Image(kImageBytes, mean));
    }
}

TEST(Filter, MatchesAnIndependentComputation) {
    FilterMask painted;  // a stop band painted over one side only, and a soft patch
    FillMask(painted, kPassWeight);
    for (int row = 70; row < 90; ++row)
        for (int column = 50; column < 64; ++column) painted.weights[row * kImageSide + column] = kStopWeight;
    for (int row = 40; row < 50; ++row)
        for (int column = 60; column < 80; ++column) painted.weights[row * kImageSide + column] = 100;
    const FilterMask masks[] = {Preset(FilterKind::kLowPass, 8),         Preset(FilterKind::kHighPass, 6),
                                Preset(FilterKind::kBand, 3, 12),        Preset(FilterKind::kLowPass, 8, 0, true),
                                Preset(FilterKind::kHighPass, 6, 0, true), Preset(FilterKind::kBand, 3, 12, true),
                                painted};
    const std::vector<Image> images = TestImages();
    const Textbook textbook;
    for (size_t i = 0; i < images.size(); i += 5) {
        std::vector<double> re(images[i].begin(), images[i].end()), im(kImageBytes, 0.0);
        for (double& x : re) x /= 255;
        textbook.Transform(re, im, 1);
        for (size_t m = 0; m < std::size(masks); ++m) {
            const Image ours = Filtered(images[i], masks[m]);
            const Image theirs = textbook.Filter(re, im, masks[m]);
            int differing = 0;
            for (int p = 0; p < kImageBytes; ++p) {
                EXPECT_LE(std::abs(ours[p] - theirs[p]), 1) << "mask " << m << " image " << i << " pixel " << p;
                differing += ours[p] != theirs[p];
            }
            EXPECT_LE(differing, 2) << "mask " << m << " image " << i;
            EXPECT_NE(ours, images[i]) << "mask " << m << " image " << i;
        }
    }
}

// The forward transform is the spectrum's own: its levels give ComputeSpectrum's bytes.
TEST(Filter, ForwardTransformIsTheSpectrums) {
    PlaneTransform transform;
    FrequencyPlane plane;
    ASSERT_TRUE(transform.Prepare() && plane.Allocate());
    for (const Image& image : TestImages()) {
        transform.Forward(image.data(), plane);
        std::vector<double> levels(kImageBytes);
        double maximum = 0.0;
        for (int a = 0; a < kImageSide; ++a)
            for (int b = 0; b < kImageSide; ++b) {
                const int i = ((a + 64) % kImageSide) * kImageSide + (b + 64) % kImageSide;
                const double level = spectrum_steps::LogPowerLevel(plane.im[i] * plane.im[i] + plane.re[i] * plane.re[i]);
                levels[a * kImageSide + b] = level;
                if (level >= 0.0 && level > maximum) maximum = level;
            }
        Image fromPlane(kImageBytes), spectrum(kImageBytes);
        for (int i = 0; i < kImageBytes; ++i) fromPlane[i] = spectrum_steps::QuantiseLevel(1.0 / maximum, levels[i]);
        ASSERT_EQ(ComputeSpectrum(kImageSide, image.data(), spectrum.data()), kSpectrumOk);
        EXPECT_EQ(fromPlane, spectrum);
    }
}

TEST(Filter, RoundsToNearestAndCountsWhatItClamps) {
    struct Case {
        double times255;
        uint8_t byte;
        int low, high;
    } const cases[] = {{-0.49, 0, 0, 0}, {-0.5, 0, 1, 0}, {-30.2, 0, 1, 0}, {0.49, 0, 0, 0}, {0.5, 1, 0, 0},
                       {127.5, 128, 0, 0}, {254.49, 254, 0, 0}, {254.5, 255, 0, 0}, {255.49, 255, 0, 0},
                       {255.5, 255, 0, 1}, {900, 255, 0, 1}};
    for (const Case& c : cases) {
        FilterClamps clamps;
        EXPECT_EQ(FilteredByte(c.times255 / 255.0, clamps), c.byte) << c.times255;
        EXPECT_EQ(clamps.low, c.low) << c.times255;
        EXPECT_EQ(clamps.high, c.high) << c.times255;
    }
    // A high-pass swings the black around a drawing's lines below zero.
    FilterClamps clamps;
    Filtered(ReadSample("square-large"), Preset(FilterKind::kHighPass, 4), &clamps);
    EXPECT_GT(clamps.low, 0);
}

TEST(FilterMask, SymmetrisingKeepsTheSmallerOfEachPair) {
    FilterMask mask;
    FillMask(mask, kPassWeight);
    const int cell = 70 * kImageSide + 50, mirror = 58 * kImageSide + 78;
    ASSERT_EQ(MirrorCell(cell), mirror);
    ASSERT_EQ(MirrorCell(mirror), cell);
    mask.weights[cell] = 10;
    mask.weights[mirror] = 200;
    mask.weights[0] = 3;                             // row 0, column 0: its own mirror
    mask.weights[64 * kImageSide + 64] = 9;          // the centre: its own mirror
    mask.weights[0 * kImageSide + 5] = 40;           // row 0 mirrors within row 0
    SymmetriseMask(mask);
    EXPECT_TRUE(IsSymmetric(mask));
    EXPECT_EQ(mask.weights[cell], 10);
    EXPECT_EQ(mask.weights[mirror], 10);
    EXPECT_EQ(mask.weights[0], 3);
    EXPECT_EQ(mask.weights[64 * kImageSide + 64], 9);
    EXPECT_EQ(mask.weights[0 * kImageSide + 123], 40);
    int changed = 0;
    for (uint8_t w : mask.weights) changed += w != kPassWeight;
    EXPECT_EQ(changed, 6);
}

TEST(FilterMask, PresetsByRadius) {
    struct Case {
        FilterPreset preset;
        int dr, dc;  // offset of the cell from the centre
        uint8_t weight;
    } const cases[] = {
        {{FilterKind::kLowPass, 8}, 0, 0, 255},   {{FilterKind::kLowPass, 8}, 0, 8, 255},
        {{FilterKind::kLowPass, 8}, 1, 8, 0},     {{FilterKind::kLowPass, 8}, -64, -64, 0},
        {{FilterKind::kHighPass, 8}, 0, 0, 0},    {{FilterKind::kHighPass, 8}, -8, 0, 0},
        {{FilterKind::kHighPass, 8}, -8, 1, 255}, {{FilterKind::kHighPass, 0}, 0, 1, 255},
        {{FilterKind::kBand, 4, 8}, 0, 4, 0},     {{FilterKind::kBand, 4, 8}, 3, 3, 255},
        {{FilterKind::kBand, 4, 8}, 0, -8, 255},  {{FilterKind::kBand, 4, 8}, 6, 6, 0},
        // Smooth: half at the radius, a quarter at √2 times it.
        {{FilterKind::kLowPass, 8, 0, true}, 0, 0, 255},  {{FilterKind::kLowPass, 8, 0, true}, 8, 0, 128},
        {{FilterKind::kLowPass, 8, 0, true}, 8, 8, 64},   {{FilterKind::kHighPass, 8, 0, true}, 0, 0, 0},
        {{FilterKind::kHighPass, 8, 0, true}, 0, 8, 128}, {{FilterKind::kHighPass, 8, 0, true}, -64, 0, 255},
        {{FilterKind::kBand, 4, 8, true}, 0, 0, 0},       {{FilterKind::kLowPass, 0, 0, true}, 0, 0, 255},
        {{FilterKind::kLowPass, 0, 0, true}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        FilterMask mask;
        MakePresetMask(c.preset, mask);
        EXPECT_TRUE(IsSymmetric(mask));
        EXPECT_EQ(mask.weights[(64 + c.dr) * kImageSide + 64 + c.dc], c.weight)
            << static_cast<int>(c.preset.kind) << " " << c.preset.radius << " smooth " << c.preset.smooth << " at "
            << c.dr << "," << c.dc;
    }
}

}  // namespace
}  // namespace zintara
