// Draws the shapes of zintara-make-drawings as phone photos of drawings on paper, for
// measuring the import step under uneven light: each drawing rendered onto tinted
// paper, then lit by a gradient, vignetting and a soft shadow, with noise, saved as
// JPEG of a quality between 50 and 95 at 1 to 12 megapixels (or --megapixels MIN:MAX).
//   zintara-make-photos [--style STYLE] [--pen WIDTH] [--megapixels MIN:MAX] DIR SHAPE COUNT SEED
// Writes DIR/clean/SHAPE-SEED-I.png (the drawing on plain white paper, the same size),
// DIR/photos/SHAPE-SEED-I.jpg (the photo) and DIR/blank/SHAPE-SEED-I.jpg (the same
// photo of the paper without the drawing).

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "hand_drawing.h"
#include "picture_tool.h"
#include "picture_builder.h"

namespace {

using zintara::testing::Rgba;

int Usage() {
    std::fprintf(stderr,
                 "usage: zintara-make-photos [--style plain|tapered|sketchy|loose|mixed] [--pen WIDTH] "
                 "[--megapixels MIN:MAX] DIR SHAPE COUNT SEED\n");
    return 2;
}

constexpr int kSupersample = 2;  // the drawing at 2 x 2 samples a pixel

// How one photo looks.
struct Look {
    int width = 0, height = 0;
    int side = 0, left = 0, top = 0;       // the canvas's square on the paper
    double paper[3] = {}, ink[3] = {};     // linear-ish levels 0..255 under full light
    double gradient = 0, gradientAngle = 0;  // the light's fall across the picture (share lost)
    double vignette = 0;                   // share lost in the corners
    double shadow = 0;                     // share lost under the shadow
    double shadowX = 0, shadowY = 0, shadowRadius = 0, shadowSoftness = 0;  // a soft disc, in picture sides
    double noise = 9;
    int quality = 0;
};

Look ChooseLook(std::mt19937& rng, double fewest, double most) {
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    Look look;
    const double pixels = uniform(fewest, most) * 1e6;
    const int longSide = static_cast<int>(std::sqrt(pixels * 4 / 3)), shortSide = longSide * 3 / 4;
    const bool portrait = uniform(0, 1) < 0.5;
    look.width = portrait ? shortSide : longSide;
    look.height = portrait ? longSide : shortSide;
    look.side = static_cast<int>(shortSide * uniform(0.55, 0.95));
    look.left = static_cast<int>(uniform(0, look.width - look.side));
    look.top = static_cast<int>(uniform(0, look.height - look.side));
    const double white = uniform(200, 250), warm = uniform(-12, 12);
    look.paper[0] = white + warm, look.paper[1] = white, look.paper[2] = white - warm - uniform(0, 10);
    const double dark = uniform(15, 70), blue = uniform(0, 1) < 0.3 ? uniform(20, 60) : 0;
    look.ink[0] = dark, look.ink[1] = dark + blue / 3, look.ink[2] = dark + blue;
    look.gradient = uniform(0, 0.3);
    look.gradientAngle = uniform(0, 2 * M_PI);
    look.vignette = uniform(0, 0.35);
    if (uniform(0, 1) < 0.7) {
        look.shadow = uniform(0.15, 0.45);
        const double corner = std::floor(uniform(0, 4));
        look.shadowX = (static_cast<int>(corner) & 1) ? uniform(0.8, 1.2) : uniform(-0.2, 0.2);
        look.shadowY = (static_cast<int>(corner) & 2) ? uniform(0.8, 1.2) : uniform(-0.2, 0.2);
        look.shadowRadius = uniform(0.3, 0.6);
        look.shadowSoftness = uniform(0.08, 0.25);
    }
    look.noise = uniform(7, 11);
    look.quality = static_cast<int>(uniform(50, 95.999));
    return look;
}

// The light falling on (x, y), 1 where full.
double Light(const Look& look, double x, double y) {
    const double u = x / look.width, v = y / look.height;
    const double along = (u - 0.5) * std::cos(look.gradientAngle) + (v - 0.5) * std::sin(look.gradientAngle);
    double light = 1 - look.gradient * (along + 0.5);
    const double r2 = ((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5)) * 2;  // 1 in the corners
    light *= 1 - look.vignette * r2;
    if (look.shadow > 0) {
        const double d = std::hypot(u - look.shadowX, v - look.shadowY) - look.shadowRadius;
        light *= 1 - look.shadow / (1 + std::exp(d / (look.shadowSoftness / 4)));
    }
    return light;
}

uint8_t Level(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

int main(int argc, char** argv) {
    using namespace zintara::drawing;
    DrawingOptions options;
    double fewest = 1, most = 12;
    int arg = 1;
    for (; arg + 1 < argc && argv[arg][0] == '-' && argv[arg][1] == '-'; arg += 2) {
        const std::string flag = argv[arg], value = argv[arg + 1];
        if (DrawingFlag(flag, value, options)) {
        } else if (flag == "--megapixels" && std::sscanf(value.c_str(), "%lf:%lf", &fewest, &most) == 2 &&
                   fewest >= 0.05 && most <= 40 && fewest <= most) {
        } else {
            std::fprintf(stderr, "zintara-make-photos: %s %s: not understood\n", flag.c_str(), value.c_str());
            return Usage();
        }
    }
    if (argc - arg != 4) return Usage();
    const std::string dir = argv[arg], shape = argv[arg + 1];
    const int count = std::atoi(argv[arg + 2]);
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[arg + 3], nullptr, 10));
    const unsigned handSeed = seed * 7919u + static_cast<unsigned>(std::hash<std::string>{}(shape));
    Hand hand(handSeed);
    std::mt19937 lookRng(handSeed ^ 0x5851F42Du);
    {
        Hand probe(handSeed);
        if (Outline(shape, probe).empty()) {
            std::fprintf(stderr, "zintara-make-photos: unknown shape '%s'\n", shape.c_str());
            return 2;
        }
    }
    for (const char* sub : {"", "/clean", "/photos", "/blank"}) ::mkdir((dir + sub).c_str(), 0755);

    for (int i = 0; i < count; ++i) {
        const std::string name = shape + "-" + std::to_string(seed) + "-" + std::to_string(i);
        const Look look = ChooseLook(lookRng, fewest, most);
        std::mt19937 noiseRng(handSeed + 31u * static_cast<unsigned>(i));
        std::normal_distribution<double> noise(0, look.noise);

        const Coverage coverage(shape, options, hand, look.side, kSupersample);
        auto cover = [&](int x, int y) {
            x -= look.left, y -= look.top;
            if (x < 0 || y < 0 || x >= look.side || y >= look.side) return 0.0;
            return coverage.Cover(x, y);
        };

        Rgba clean(look.width, look.height, 0xFFFFFFFF), photo(look.width, look.height, 0xFF),
            blank(look.width, look.height, 0xFF);
        for (int y = 0; y < look.height; ++y)
            for (int x = 0; x < look.width; ++x) {
                const double c = cover(x, y), light = Light(look, x + 0.5, y + 0.5);
                const double grain = noise(noiseRng);
                uint8_t* p = photo.At(x, y);
                uint8_t* b = blank.At(x, y);
                for (int k = 0; k < 3; ++k) {
                    const double paper = look.paper[k] * light + grain;
                    b[k] = Level(paper);
                    p[k] = Level(paper + (look.ink[k] - look.paper[k]) * light * c);
                }
                if (c > 0) {
                    const uint8_t g = Level(255 * (1 - c));
                    uint8_t* q = clean.At(x, y);
                    q[0] = q[1] = q[2] = g;
                }
            }
        const bool written =
            WriteBytes(dir + "/clean/" + name + ".png", zintara::testing::EncodePng(clean, SPNG_COLOR_TYPE_GRAYSCALE)) &&
            WriteBytes(dir + "/photos/" + name + ".jpg", zintara::testing::EncodeJpeg(photo, TJSAMP_420, look.quality)) &&
            WriteBytes(dir + "/blank/" + name + ".jpg", zintara::testing::EncodeJpeg(blank, TJSAMP_420, look.quality));
        if (!written) {
            std::fprintf(stderr, "zintara-make-photos: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
