#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "base/area_scale.h"
#include "image/svg_writer.h"
#include "res/resources.h"

namespace zintara {
namespace {

TEST(DesktopIcon, EverySizeIsTheProgramIcon) {
    const Icon icon = MakeProgramIcon();
    const Argb ground = icon.large.At(31, 31);
    for (int side : kDesktopIconSides) {
        SCOPED_TRACE(side);
        const Bitmap picture = ProgramIconPicture(side);
        ASSERT_EQ(picture.width, side);
        ASSERT_EQ(picture.height, side);
        for (Argb pixel : picture.pixels) ASSERT_EQ(pixel >> 24, 0xFFu);  // opaque everywhere
        EXPECT_EQ(picture.At(side - 1, side - 1), side == 16 ? icon.small.At(15, 15) : ground);
        if (side % 32 == 0) {  // a whole multiple: every pixel a block of its own colour
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) ASSERT_EQ(picture.At(x, y), icon.large.At(x * 32 / side, y * 32 / side));
        }
    }
    EXPECT_EQ(ProgramIconPicture(16).pixels, icon.small.pixels);
}

TEST(DesktopIcon, AreaScalingWeighsCoverAndAlpha) {
    Bitmap two(2, 1, MakeArgb(0, 0, 0));
    two.At(1, 0) = MakeArgb(200, 100, 50);
    EXPECT_EQ(ScaleByArea(two, 1, 1).At(0, 0), MakeArgb(100, 50, 25));
    // Three pixels into two: the middle one is split between both.
    Bitmap three(3, 1, MakeArgb(0, 0, 0));
    three.At(1, 0) = MakeArgb(255, 255, 255);
    const Bitmap split = ScaleByArea(three, 2, 1);
    EXPECT_EQ(split.At(0, 0), MakeArgb(85, 85, 85));
    EXPECT_EQ(split.At(1, 0), MakeArgb(85, 85, 85));
    // A transparent neighbour thins the alpha, not the colour.
    two.At(0, 0) = kTransparent;
    EXPECT_EQ(ScaleByArea(two, 1, 1).At(0, 0), MakeArgb(200, 100, 50, 128));
}

// Every pixel of the SVG is covered by exactly one rectangle of its colour.
TEST(DesktopIcon, ScalableIconCoversEveryPixelOnce) {
    const Bitmap large = MakeProgramIcon().large;
    const std::string svg = BitmapSvg(large);
    EXPECT_NE(svg.find("viewBox=\"0 0 32 32\""), std::string::npos);
    Bitmap painted(32, 32, kTransparent);
    const std::regex rect(R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="1" fill="#([0-9a-f]{6})"/>)re");
    int covered = 0;
    for (std::sregex_iterator it(svg.begin(), svg.end(), rect), end; it != end; ++it) {
        const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]), w = std::stoi((*it)[3]);
        const Argb colour = 0xFF000000u | static_cast<Argb>(std::stoul((*it)[4], nullptr, 16));
        for (int i = x; i < x + w; ++i) {
            ASSERT_EQ(painted.At(i, y), kTransparent) << i << "," << y;
            painted.At(i, y) = colour;
            ++covered;
        }
    }
    EXPECT_EQ(covered, 32 * 32);
    EXPECT_EQ(painted.pixels, large.pixels);
}

}  // namespace
}  // namespace zintara
