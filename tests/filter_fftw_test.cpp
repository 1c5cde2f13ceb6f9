// Our filter against FFTW's transforms on drawings of every kind and the samples.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "fftw_filter.h"
#include "filter/frequency_filter.h"
#include "filter_images.h"

namespace zintara {
namespace {

TEST(FilterAgainstFftw, EveryPresetAndAPaintedMaskWithinOneAndNearlyAlwaysEqual) {
    FilterMask painted;  // a stop band over one side of the spectrum, a soft patch
    FillMask(painted, kPassWeight);
    for (int row = 66; row < 80; ++row)
        for (int column = 40; column < 70; ++column) painted.weights[row * kImageSide + column] = kStopWeight;
    for (int row = 30; row < 44; ++row)
        for (int column = 70; column < 90; ++column) painted.weights[row * kImageSide + column] = 90;
    std::vector<FilterMask> masks{painted};
    for (const FilterPreset& preset : std::initializer_list<FilterPreset>{
             {FilterKind::kLowPass, 4}, {FilterKind::kLowPass, 8}, {FilterKind::kLowPass, 16},
             {FilterKind::kHighPass, 4}, {FilterKind::kHighPass, 8}, {FilterKind::kBand, 3, 20},
             {FilterKind::kLowPass, 8, 0, true}, {FilterKind::kHighPass, 6, 0, true}, {FilterKind::kBand, 4, 16, true}}) {
        masks.emplace_back();
        MakePresetMask(preset, masks.back());
    }
    testing::FftwFilter fftw;
    const std::vector<testing::CorpusImage> images = testing::FilterTestImages(8);
    for (size_t m = 0; m < masks.size(); ++m) {
        long differing = 0;
        for (size_t n = 0; n < images.size(); ++n) {
            std::vector<uint8_t> ours(kImageBytes);
            ASSERT_TRUE(FilterImage(images[n].data(), masks[m], ours.data()));
            const std::vector<uint8_t> theirs = fftw.Filter(images[n], masks[m]);
            for (int i = 0; i < kImageBytes; ++i) {
                ASSERT_LE(std::abs(ours[i] - theirs[i]), 1) << "mask " << m << " image " << n << " pixel " << i;
                differing += ours[i] != theirs[i];
            }
        }
        // Only a value within rounding error of a half comes out the other way.
        EXPECT_LE(differing, static_cast<long>(images.size())) << "mask " << m;
    }
}

}  // namespace
}  // namespace zintara
