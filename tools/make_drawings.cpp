// Draws shapes as a hand would, for measuring recognition: random size (40 to 100
// pixels across), position and small rotation, a wobbling pen of the given width.
//   zintara-make-drawings [--style STYLE] [--tilt DEGREES] [--size MIN:MAX]
//                         DIR SHAPE COUNT SEED [PEN_WIDTH]
// SHAPE: circle, triangle, cross, square, plus, line, star or scribble. STYLE: plain
// (the default), tapered, sketchy, loose or mixed (tools/hand_drawing.h says how each
// draws), or doubled, brush or shaky, another hand's (tools/other_hands.h; circle,
// triangle, cross, square and plus only). DEGREES: the greatest tilt either way (default 10). Writes
// DIR/SHAPE-SEED-I.bmp for I below COUNT.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hand_drawing.h"
#include "other_hands.h"
#include "image/bmp_writer.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: zintara-make-drawings [--style plain|tapered|sketchy|loose|mixed|doubled|brush|shaky] [--tilt DEGREES] "
                 "[--size MIN:MAX] DIR SHAPE COUNT SEED [PEN_WIDTH]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zintara::drawing;
    DrawingOptions options;
    int arg = 1;
    for (; arg + 1 < argc && argv[arg][0] == '-' && argv[arg][1] == '-'; arg += 2) {
        const std::string flag = argv[arg], value = argv[arg + 1];
        if (flag == "--style" && (KnownStyle(value) || zintara::other_hands::KnownStyle(value))) {
            options.style = value;
        } else if (flag == "--tilt") {
            options.tilt = std::atof(value.c_str());
        } else if (flag == "--size" && std::sscanf(value.c_str(), "%lf:%lf", &options.smallest, &options.largest) == 2 &&
                   options.smallest >= 8 && options.largest <= 116 && options.smallest <= options.largest) {
        } else {
            std::fprintf(stderr, "zintara-make-drawings: %s %s: not understood\n", flag.c_str(), value.c_str());
            return Usage();
        }
    }
    if (argc - arg < 4) return Usage();
    const std::string dir = argv[arg], shape = argv[arg + 1];
    const int count = std::atoi(argv[arg + 2]);
    const unsigned seed = static_cast<unsigned>(std::strtoul(argv[arg + 3], nullptr, 10));
    options.pen = argc - arg > 4 ? std::atoi(argv[arg + 4]) : 4;
    Hand hand(seed * 7919u + static_cast<unsigned>(std::hash<std::string>{}(shape)));
    const bool other = zintara::other_hands::KnownStyle(options.style);
    zintara::other_hands::Rng rng(seed * 104729u + static_cast<unsigned>(std::hash<std::string>{}(shape)));
    zintara::other_hands::Options otherOptions{options.style, static_cast<double>(options.pen), options.tilt,
                                               options.smallest, options.largest};
    if (Outline(shape, hand).empty() || (other && zintara::other_hands::Shape(shape, options.style, rng).empty())) {
        std::fprintf(stderr, "zintara-make-drawings: unknown shape '%s'\n", shape.c_str());
        return 2;
    }
    for (int i = 0; i < count; ++i) {
        uint8_t pixels[zintara::kImageBytes];
        if (other)
            zintara::other_hands::Draw(shape, otherOptions, rng, pixels);
        else
            Draw(shape, options, hand, pixels);
        const std::string path = dir + "/" + shape + "-" + std::to_string(seed) + "-" + std::to_string(i) + ".bmp";
        if (zintara::WriteGreyBmp(path.c_str(), pixels) != zintara::Reason::kNone) {
            std::fprintf(stderr, "zintara-make-drawings: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
