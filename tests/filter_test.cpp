/*
 * Checks the frequency filter against answers reached by other routes: a direct DFT, a Gaussian
 * convolution, the plain Fft and the spectrum code. Most tests build a mask, run images through
 * Filtered and compare bytes, allowing a difference of one where two floating-point routes may
 * round apart. The remaining tests pin down the parts by hand-worked tables: rounding and clamp
 * counts, mask symmetry and preset weights. Masks are stored with the zero frequency in the
 * centre, at row 64 and column 64, while the transforms keep it at index 0, so code that goes
 * between them shifts by half a side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "filter/filter_mask.h"
#include "filter/frequency_filter.h"
#include "filter/frequency_plane.h"
#include "filter_images.h"
#include "spectrum/fft.h"
#include "spectrum/spectrum.h"
#include "spectrum/spectrum_kernels.h"
#include "spectrum/spectrum_steps.h"

namespace zintara {
namespace {

using Image = std::vector<uint8_t>;

using testing::kSampleNames;
using testing::ReadSample;

// Three per kind makes 42 images: the 12 samples first, then 30 from the corpus.
// MatchesAnIndependentComputation relies on this order.
std::vector<Image> TestImages() { return testing::FilterTestImages(3); }

// The output starts filled with 7, so a pixel the filter failed to write shows up as a wrong byte
// instead of passing as black.
Image Filtered(const Image& image, const FilterMask& mask, FilterClamps* clamps = nullptr) {
    Image out(kImageBytes, 7);
    EXPECT_TRUE(FilterImage(image.data(), mask, out.data(), clamps));
    return out;
}

// The outer radius matters to the band kind alone; the other kinds leave it at 0.
FilterMask Preset(FilterKind kind, double r, double outer = 0, bool smooth = false) {
    FilterMask mask;
    MakePresetMask({kind, r, outer, smooth}, mask);
    return mask;
}

// The filter computed another way: the textbook two-dimensional DFT as sums, with
// the exact 2 pi, rows before columns; the mask made symmetric by the minimum.
struct Textbook {
    // One period of cosine and of minus sine, indexed by m in 0 .. 127. The minus is the forward
    // transform's sign, so sign 1 uses the table as it is and sign -1 flips it for the inverse.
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
        // The row pass writes to scratch arrays because every sum needs the whole untouched row;
        // the column pass can then write its results back over the input.
        std::vector<double> r(kImageBytes), i(kImageBytes);
        for (int j = 0; j < n; ++j)
            for (int v = 0; v < n; ++v) {
                double sr = 0, si = 0;
                for (int k = 0; k < n; ++k) {
                    // Cosine and sine repeat after n steps, so the product is reduced to stay
                    // inside the tables: v = 100 and k = 3 give 300, which is entry 44.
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
                // Dividing by n in each direction gives 1/n² over a forward and an inverse
                // transform, which is just what a two-dimensional round trip needs to return the
                // original values.
                re[u * n + v] = sr / n, im[u * n + v] = si / n;
            }
    }
    // Takes the spectrum by const reference and works on copies, so one slow forward transform
    // serves all the masks.
    Image Filter(const std::vector<double>& fre, const std::vector<double>& fim, const FilterMask& mask) const {
        std::vector<double> re(fre), im(fim);
        for (int u = 0; u < n; ++u)
            for (int v = 0; v < n; ++v) {
                // Finds the centred mask cell for frequency (u, v). Frequency (0, 0) lands on row
                // 64, column 64; u = 100, which stands for -28, lands on row 36.
                const int cell = ((u + n / 2) % n) * n + (v + n / 2) % n;
                // Giving a frequency and its mirror the same weight keeps them complex conjugates.
                // The inverse is then real but for rounding, which is why the imaginary part can
                // be dropped below.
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
        // Starting from -1 shows that the filter sets the counts itself: left alone, or only added
        // to, they would sum to -2.
        FilterClamps clamps{-1, -1};
        EXPECT_EQ(Filtered(image, all, &clamps), image);
        EXPECT_EQ(clamps.low + clamps.high, 0);
    }
    for (const char* name : kSampleNames) {
        const Image image = ReadSample(name);
        EXPECT_EQ(Filtered(image, all), image) << name;
    }
}

// Stopping everything leaves black; keeping only the zero frequency leaves the mean.
TEST(Filter, StopAllAndMeanOnly) {
    FilterMask none;
    FillMask(none, kStopWeight);
    // At radius 0 a low-pass keeps the centre cell alone, and that cell carries the image's mean.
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
    // These columns lie left of the centre and their mirrors stay at the pass weight, so the
    // result is right only if the filter takes the smaller weight of each pair.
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
    // Direct sums cost about four million steps per transform, hence every fifth image. The step
    // also misses the uniform images, at 21 to 23: a low-pass returns those unchanged, and the
    // EXPECT_NE below would fail on them.
    for (size_t i = 0; i < images.size(); i += 5) {
        std::vector<double> re(images[i].begin(), images[i].end()), im(kImageBytes, 0.0);
        // Brings bytes to 0 .. 1, the scale that Textbook::Filter multiplies by 255 at the end.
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
            // A value very near a half may round either way on the two routes, so two pixels in
            // the whole image may be off by one.
            EXPECT_LE(differing, 2) << "mask " << m << " image " << i;
            EXPECT_NE(ours, images[i]) << "mask " << m << " image " << i;
        }
    }
}

// A filled square and a filled disc: a low-pass keeps the inside and the outside and
// spreads the edge over a ramp of several pixels; a high-pass keeps the edge and
// takes the flat inside and outside away.
TEST(Filter, LowPassBlursAnEdgeAndHighPassKeepsIt) {
    struct Shape {
        const char* name;
        // For the square this is the largest of the four signed side distances: column 40 gives 0
        // and still counts as inside, column 39 gives 1, and the middle gives about -23.
        double (*distance)(int row, int column);  // to the border, negative inside
    } const shapes[] = {
        {"square", [](int r, int c) { return std::max(std::max(40.0 - c, c - 87.0), std::max(40.0 - r, r - 87.0)); }},
        {"disc", [](int r, int c) { return std::hypot(r - 63.5, c - 63.5) - 30; }},
    };
    struct Case {
        FilterPreset preset;
        bool lowPass;
    } const cases[] = {{{FilterKind::kLowPass, 8}, true},          {{FilterKind::kLowPass, 8, 0, true}, true},
                       {{FilterKind::kLowPass, 4}, true},          {{FilterKind::kHighPass, 4}, false},
                       {{FilterKind::kHighPass, 8}, false},        {{FilterKind::kHighPass, 16}, false},
                       {{FilterKind::kHighPass, 6, 0, true}, false}};
    for (const Shape& shape : shapes) {
        Image image(kImageBytes);
        for (int r = 0; r < kImageSide; ++r)
            for (int c = 0; c < kImageSide; ++c) image[r * kImageSide + c] = shape.distance(r, c) <= 0 ? 255 : 0;
        for (const Case& c : cases) {
            FilterMask mask;
            MakePresetMask(c.preset, mask);
            const Image out = Filtered(image, mask);
            double edge = 0, inside = 0, outside = 0;
            int edges = 0, insides = 0, outsides = 0;
            for (int i = 0; i < kImageBytes; ++i) {
                const double d = shape.distance(i / kImageSide, i % kImageSide);
                // Pixels between 1 and 8 away from the border fall in none of the three groups,
                // because there the blur or the ringing is still changing and no fixed limit would
                // fit.
                if (std::abs(d) <= 1) edge += out[i], ++edges;
                if (d <= -8) inside += out[i], ++insides;
                if (d >= 8) outside += out[i], ++outsides;
            }
            edge /= edges, inside /= insides, outside /= outsides;
            int ramp = 0;  // across the middle row, pixels neither near black nor near white
            // Row 64 crosses both shapes from side to side. The unfiltered drawing holds only 0
            // and 255, so it would count 0 here.
            for (int column = 0; column < kImageSide; ++column) ramp += out[64 * kImageSide + column] > 25 && out[64 * kImageSide + column] < 230;
            const std::string what = std::string(shape.name) + " kind " + std::to_string(static_cast<int>(c.preset.kind)) +
                                     " radius " + std::to_string(c.preset.radius) + (c.preset.smooth ? " smooth" : "");
            if (c.lowPass) {
                EXPECT_GE(inside, 240) << what;
                EXPECT_LE(outside, 8) << what;
                EXPECT_GE(ramp, 6) << what;  // the drawing had none
            } else {
                // The edge average mixes the bright side of the border with the dark side, where
                // negative values are clamped to black, so it is far below 255 even when the edge
                // is kept well.
                EXPECT_GE(edge, 40) << what;
                EXPECT_LE(inside, 8) << what;
                EXPECT_LE(outside, 8) << what;
            }
        }
    }
}

// The smooth low-pass of radius R is a Gaussian blur of sigma 128 sqrt(ln 2) / (pi R
// sqrt 2) pixels, done here as a convolution on the image, wrapping round; the smooth
// high-pass is the image less that blur, clamped.
TEST(Filter, SmoothPresetsAreAGaussianBlurAndWhatItTakesAway) {
    const std::vector<Image> images = TestImages();
    for (double radius : {4.0, 8.0, 16.0}) {
        // Radius 8 gives a sigma of about 3 pixels, 4 gives about 6 and 16 about 1.5: the more
        // frequencies pass, the narrower the blur.
        const double sigma = kImageSide * std::sqrt(std::log(2.0)) / (std::numbers::pi * radius * std::sqrt(2.0));
        std::vector<double> kernel(kImageSide);
        double total = 0;
        for (int d = 0; d < kImageSide; ++d) {
            // The DFT treats the image as periodic, so distances go the short way round: a step of
            // 127 is the same as a step of 1 backwards.
            const int shortest = std::min(d, kImageSide - d);
            total += kernel[d] = std::exp(-shortest * shortest / (2 * sigma * sigma));
        }
        // With weights that sum to 1, a flat image keeps its level, as it does under a mask whose
        // centre passes in full.
        for (double& k : kernel) k /= total;
        FilterMask low, high;
        MakePresetMask({FilterKind::kLowPass, radius, 0, true}, low);
        MakePresetMask({FilterKind::kHighPass, radius, 0, true}, high);
        for (size_t n = 0; n < images.size(); ++n) {
            const Image& image = images[n];
            // A Gaussian separates into a pass along rows and one down columns, which takes 2 x
            // 128 products per pixel instead of 128 x 128. Adding d instead of subtracting it
            // makes no difference, as the kernel is symmetric.
            std::vector<double> rows(kImageBytes), blurred(kImageBytes);
            for (int y = 0; y < kImageSide; ++y)
                for (int x = 0; x < kImageSide; ++x)
                    for (int d = 0; d < kImageSide; ++d)
                        rows[y * kImageSide + x] += kernel[d] * image[y * kImageSide + (x + d) % kImageSide];
            for (int y = 0; y < kImageSide; ++y)
                for (int x = 0; x < kImageSide; ++x)
                    for (int d = 0; d < kImageSide; ++d)
                        blurred[y * kImageSide + x] += kernel[d] * rows[((y + d) % kImageSide) * kImageSide + x];
            const Image lowPassed = Filtered(image, low), highPassed = Filtered(image, high);
            int lowOff = 0, highOff = 0;
            for (int i = 0; i < kImageBytes; ++i) {
                // The remainder is taken from the unrounded blur and clamped at 0, because the
                // filter also turns a high-pass's negative values black.
                const double blur = std::round(blurred[i]), rest = std::round(std::clamp(image[i] - blurred[i], 0.0, 255.0));
                ASSERT_LE(std::abs(lowPassed[i] - blur), 1) << "radius " << radius << " image " << n << " pixel " << i;
                ASSERT_LE(std::abs(highPassed[i] - rest), 1) << "radius " << radius << " image " << n << " pixel " << i;
                lowOff += lowPassed[i] != blur;
                highOff += highPassed[i] != rest;
            }
            // Mask weights are whole bytes, so they only approximate the Gaussian used here. Up to
            // a fifth of the pixels may therefore round to the neighbouring value, but the checks
            // above let none be off by more than one.
            EXPECT_LE(lowOff, kImageBytes / 5) << "radius " << radius << " image " << n;
            EXPECT_LE(highOff, kImageBytes / 5) << "radius " << radius << " image " << n;
        }
    }
}

// The plane's transform on every lane kernel gives the values of the plain Fft run down
// each column, then along each row (a zero's sign aside, which == does not see): a
// plane of noise, and one with columns of zeros (an image's margins, a mask's stops).
TEST(Filter, ThePlaneTransformIsThePlainOneOnEveryKernel) {
    std::vector<double> sines(kImageSide), cosines(kImageSide);
    spectrum_steps::FillTwiddles(kImageSide, sines.data(), cosines.data());
    for (const bool zeroColumns : {false, true}) {
        SCOPED_TRACE(zeroColumns ? "columns of zeros" : "noise");
        std::vector<double> re(kImageBytes), im(kImageBytes);
        uint32_t state = 3;
        for (int i = 0; i < kImageBytes; ++i) {
            // A small generator with a fixed start; unsigned arithmetic wraps, so each run and
            // platform gets the same plane.
            state = state * 1664525u + 1013904223u;
            // The upper 24 bits divided by 2 to the 24th give 0 up to 1, then half is taken off so
            // that both signs occur.
            re[i] = (state >> 8) / 16777216.0 - 0.5;
            im[i] = (i % 7 == 0) ? 0.0 : (state & 0xFF) / 255.0;
            const int column = i % kImageSide;
            // Clears columns 8 to 39 and 100 to 127, with zeros of both signs, so a kernel that
            // treats empty columns specially is checked on them beside columns that hold data.
            if (zeroColumns && ((column >= 8 && column < 40) || column >= 100)) re[i] = im[i] = (i % 2 ? -0.0 : 0.0);
        }
        std::vector<double> plainRe = re, plainIm = im, columnRe(kImageSide), columnIm(kImageSide);
        for (int k = 0; k < kImageSide; ++k) {
            // The plain Fft works on consecutive values, so each column is copied out, transformed
            // and copied back.
            for (int j = 0; j < kImageSide; ++j) columnRe[j] = plainRe[j * kImageSide + k], columnIm[j] = plainIm[j * kImageSide + k];
            Fft(kImageSide, 7, columnRe.data(), columnIm.data(), sines.data(), cosines.data());
            for (int j = 0; j < kImageSide; ++j) plainRe[j * kImageSide + k] = columnRe[j], plainIm[j * kImageSide + k] = columnIm[j];
        }
        for (int u = 0; u < kImageSide; ++u)
            Fft(kImageSide, 7, plainRe.data() + u * kImageSide, plainIm.data() + u * kImageSide, sines.data(), cosines.data());
        for (const SpectrumKernel& kernel : SpectrumKernels()) {
            // A kernel this processor cannot run is passed over, so the set compared depends on
            // the machine.
            if (!kernel.available()) continue;
            SCOPED_TRACE(kernel.name);
            UseSpectrumKernel(kernel);
            // TransformPlane overwrites its input, so each kernel starts from a fresh copy of the
            // same plane.
            std::vector<double> laneRe = re, laneIm = im;
            ASSERT_EQ(TransformPlane(kImageSide, laneRe.data(), laneIm.data()), kSpectrumOk);
            int differ = 0;
            // The comparison is exact, with no tolerance: a kernel that did its additions in
            // another order could differ in the last bit and fail.
            for (int i = 0; i < kImageBytes; ++i) differ += laneRe[i] != plainRe[i] || laneIm[i] != plainIm[i];
            EXPECT_EQ(differ, 0);
        }
    }
    // The chosen kernel outlasts this test, so the best one is put back for the tests that run
    // after it.
    UseSpectrumKernel(BestSpectrumKernel());
}

// The forward transform is the spectrum's own: its levels give ComputeSpectrum's bytes.
TEST(Filter, ForwardTransformIsTheSpectrums) {
    PlaneTransform transform;
    FrequencyPlane plane;
    // The tables and the plane's storage must both be ready before Forward is called.
    ASSERT_TRUE(transform.Prepare() && plane.Allocate());
    for (const Image& image : TestImages()) {
        ASSERT_TRUE(transform.Forward(image.data(), plane));
        std::vector<double> levels(kImageBytes);
        double maximum = 0.0;
        for (int a = 0; a < kImageSide; ++a)
            for (int b = 0; b < kImageSide; ++b) {
                // Moves the zero frequency from index 0 to the centre: a = b = 64 reads cell 0,
                // and a = b = 0 reads row 64, column 64.
                const int i = ((a + 64) % kImageSide) * kImageSide + (b + 64) % kImageSide;
                const double level = spectrum_steps::LogPowerLevel(plane.im[i] * plane.im[i] + plane.re[i] * plane.re[i]);
                levels[a * kImageSide + b] = level;
                if (level >= 0.0 && level > maximum) maximum = level;
            }
        Image fromPlane(kImageBytes), spectrum(kImageBytes);
        // Needs a second pass, since each byte is scaled by the largest level and that is known
        // only once all of them have been computed.
        for (int i = 0; i < kImageBytes; ++i) fromPlane[i] = spectrum_steps::QuantiseLevel(1.0 / maximum, levels[i]);
        ASSERT_EQ(ComputeSpectrum(kImageSide, image.data(), spectrum.data()), kSpectrumOk);
        EXPECT_EQ(fromPlane, spectrum);
    }
}

TEST(Filter, RoundsToNearestAndCountsWhatItClamps) {
    struct Case {
        // The value is written on the byte scale for easy reading and divided by 255 before the
        // call. A clamp is counted by the rounded result: -0.49 rounds to 0 and is not counted,
        // -0.5 is; 255.49 is not, 255.5 is.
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
    // Only the counts matter here, so the filtered image is dropped.
    Filtered(ReadSample("square-large"), Preset(FilterKind::kHighPass, 4), &clamps);
    EXPECT_GT(clamps.low, 0);
}

TEST(FilterMask, SymmetrisingKeepsTheSmallerOfEachPair) {
    FilterMask mask;
    FillMask(mask, kPassWeight);
    // A mirror is the point reflection through the centre, (128 - row, 128 - column): row 70,
    // column 50 goes to row 58, column 78.
    const int cell = 70 * kImageSide + 50, mirror = 58 * kImageSide + 78;
    ASSERT_EQ(MirrorCell(cell), mirror);
    ASSERT_EQ(MirrorCell(mirror), cell);
    mask.weights[cell] = 10;
    mask.weights[mirror] = 200;
    mask.weights[0] = 3;                             // row 0, column 0: its own mirror
    mask.weights[64 * kImageSide + 64] = 9;          // the centre: its own mirror
    // Row 128 - 0 wraps back to row 0, so only the column moves, from 5 to 123.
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
    // The six are the painted cell and its mirror, the corner, the centre, and columns 5 and 123
    // of row 0.
    EXPECT_EQ(changed, 6);
}

TEST(FilterMask, PresetsByRadius) {
    // Hard edges include the radius: (0, 8) is kept by a low-pass of 8, while (1, 8), at about
    // 8.06, is stopped. The high-pass is the opposite, and a band of 4 to 8 leaves out distance 4
    // but keeps 8. In the smooth kinds half of 255 is 127.5, stored as 128, and a quarter is
    // 63.75, stored as 64.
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
        // A radius whose square underflows to 0 is the radius 0, not a stopped centre.
        {{FilterKind::kLowPass, 1e-200, 0, true}, 0, 0, 255}, {{FilterKind::kLowPass, 1e-200, 0, true}, 0, 1, 0},
        {{FilterKind::kHighPass, 1e-200, 0, true}, 0, 0, 0},  {{FilterKind::kHighPass, 1e-200, 0, true}, 1, 0, 255},
        {{FilterKind::kBand, 1e-200, 1e-100, true}, 0, 0, 0},
        // A huge radius passes everything (its square is infinite).
        {{FilterKind::kLowPass, 1e300}, -64, -64, 255}, {{FilterKind::kLowPass, 1e300, 0, true}, -64, -64, 255},
        {{FilterKind::kHighPass, 1e300, 0, true}, -64, -64, 0},
    };
    for (const Case& c : cases) {
        FilterMask mask;
        MakePresetMask(c.preset, mask);
        EXPECT_TRUE(IsSymmetric(mask));
        // Offsets run from -64 to 63, so adding 64 gives a row or column inside the mask.
        EXPECT_EQ(mask.weights[(64 + c.dr) * kImageSide + 64 + c.dc], c.weight)
            << static_cast<int>(c.preset.kind) << " " << c.preset.radius << " smooth " << c.preset.smooth << " at "
            << c.dr << "," << c.dc;
    }
}

}  // namespace
}  // namespace zintara
