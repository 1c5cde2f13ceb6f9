// Draws the shapes of zintara-make-drawings as other programs would save them, for
// measuring the import step: each drawing on the 128 x 128 canvas and the same drawing
// as a picture of another size (SIDE pixels, with a margin of paper that makes it wider
// or taller), anti-aliased, dark ink on light paper or light chalk on a dark board, as
// PNG or as JPEG of a lower quality.
//   zintara-make-pictures [--style STYLE] [--pen WIDTH] [--sides MIN:MAX] DIR SHAPE COUNT SEED
// Writes DIR/canvas/SHAPE-SEED-I.bmp (what zintara-make-drawings draws for the same
// SHAPE, SEED and pen) and DIR/pictures/SHAPE-SEED-I.png or .jpg.

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "hand_drawing.h"
#include "picture_tool.h"
#include "image/bmp_writer.h"
#include "picture_builder.h"

namespace {

using zintara::testing::Rgba;

int Usage() {
    std::fprintf(stderr,
                 "usage: zintara-make-pictures [--style plain|tapered|sketchy|loose|mixed] [--pen WIDTH] "
                 "[--sides MIN:MAX] DIR SHAPE COUNT SEED\n");
    return 2;
}

constexpr int kSupersample = 4;  // rendered at 4 x 4 samples a pixel, then averaged

// How one picture looks, drawn from its own generator so that the hand's stays the
// canvas drawing's.
struct Look {
    int side = 0;                      // the canvas's square at this size
    int width = 0, height = 0;         // the paper
    int left = 0, top = 0;             // where the square lies on it
    bool darkInk = false;              // dark on light, else light on dark
    uint32_t ink = 0, paper = 0;       // 0xRRGGBB
    bool jpeg = false;
    int quality = 0;
};

Look ChooseLook(std::mt19937& rng, int smallest, int largest) {
    auto uniform = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    Look look;
    look.side = uniform(smallest, largest);
    look.width = look.side + uniform(0, look.side / 2);
    look.height = look.side + uniform(0, look.side / 2);
    look.left = uniform(0, look.width - look.side);
    look.top = uniform(0, look.height - look.side);
    look.darkInk = uniform(0, 1) == 1;
    const int tint = uniform(0, 24);
    look.paper = look.darkInk ? (0xFF - tint / 3) << 16 | (0xFA - tint / 2) << 8 | (0xF0 - tint)
                              : (0x18 + tint / 2) << 16 | (0x28 + tint) << 8 | (0x20 + tint / 3);
    look.ink = look.darkInk ? 0x101830u + static_cast<uint32_t>(tint) : 0xF0F0E8u - static_cast<uint32_t>(tint);
    look.jpeg = uniform(0, 1) == 1;
    look.quality = uniform(55, 92);
    return look;
}

uint8_t Mix(uint32_t ink, uint32_t paper, int shift, double cover) {
    const double a = (ink >> shift) & 0xFF, b = (paper >> shift) & 0xFF;
    return static_cast<uint8_t>(std::lround(b + (a - b) * cover));
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zintara::drawing;
    DrawingOptions options;
    int smallest = 96, largest = 1200;
    int arg = 1;
    for (; arg + 1 < argc && argv[arg][0] == '-' && argv[arg][1] == '-'; arg += 2) {
        const std::string flag = argv[arg], value = argv[arg + 1];
        if (DrawingFlag(flag, value, options)) {
        } else if (flag == "--sides" && std::sscanf(value.c_str(), "%d:%d", &smallest, &largest) == 2 && smallest >= 16 &&
                   largest <= 2000 && smallest <= largest) {
        } else {
            std::fprintf(stderr, "zintara-make-pictures: %s %s: not understood\n", flag.c_str(), value.c_str());
            return Usage();
        }
    }
    if (argc - arg != 4) return Usage();
    const std::string dir = argv[arg], shape = argv[arg + 1];
    const int count = std::atoi(argv[arg + 2]);
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[arg + 3], nullptr, 10));
    // The same hand as zintara-make-drawings, twice: one draws the canvas, the other
    // the same strokes larger.
    const unsigned handSeed = seed * 7919u + static_cast<unsigned>(std::hash<std::string>{}(shape));
    Hand canvasHand(handSeed), pictureHand(handSeed);
    std::mt19937 lookRng(handSeed ^ 0x9E3779B9u);
    if (Outline(shape, canvasHand).empty()) {
        std::fprintf(stderr, "zintara-make-pictures: unknown shape '%s'\n", shape.c_str());
        return 2;
    }
    Outline(shape, pictureHand);
    ::mkdir(dir.c_str(), 0755);
    ::mkdir((dir + "/canvas").c_str(), 0755);
    ::mkdir((dir + "/pictures").c_str(), 0755);

    for (int i = 0; i < count; ++i) {
        const std::string name = shape + "-" + std::to_string(seed) + "-" + std::to_string(i);
        uint8_t pixels[zintara::kImageBytes];
        Draw(shape, options, canvasHand, pixels);
        if (zintara::WriteGreyBmp((dir + "/canvas/" + name + ".bmp").c_str(), pixels) != zintara::Reason::kNone) {
            std::fprintf(stderr, "zintara-make-pictures: cannot write %s\n", name.c_str());
            return 1;
        }

        const Look look = ChooseLook(lookRng, smallest, largest);
        const Coverage coverage(shape, options, pictureHand, look.side, kSupersample);
        Rgba picture(look.width, look.height, look.paper << 8 | 0xFF);
        for (int y = 0; y < look.side; ++y)
            for (int x = 0; x < look.side; ++x) {
                const double cover = coverage.Cover(x, y);
                if (cover == 0) continue;
                uint8_t* p = picture.At(look.left + x, look.top + y);
                p[0] = Mix(look.ink, look.paper, 16, cover);
                p[1] = Mix(look.ink, look.paper, 8, cover);
                p[2] = Mix(look.ink, look.paper, 0, cover);
            }
        const std::vector<uint8_t> file = look.jpeg ? zintara::testing::EncodeJpeg(picture, TJSAMP_420, look.quality)
                                                    : zintara::testing::EncodePng(picture, SPNG_COLOR_TYPE_TRUECOLOR);
        if (!WriteBytes(dir + "/pictures/" + name + (look.jpeg ? ".jpg" : ".png"), file)) {
            std::fprintf(stderr, "zintara-make-pictures: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
