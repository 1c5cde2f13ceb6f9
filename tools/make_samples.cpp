// Draws the bundled sample drawings: white strokes 4 pixels wide on black, as a user
// would draw them on the canvas, written as 128 x 128 8-bit BMP files.
//   zintara-make-samples DIR

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "display/layout.h"
#include "image/bmp_writer.h"
#include "image/dib_header.h"
#include "base/wide_line.h"

using zintara::Point;

namespace {

// The pixels start at zero, which is black, and strokes only ever set 255, so crossing or
// overlapping strokes cannot erase each other.
struct Drawing {
    uint8_t pixels[zintara::kImageBytes] = {};

    // Joins each point to the one before it, so n points give n - 1 segments. An empty list or a
    // single point draws nothing, and a closed outline has to repeat its first point at the end.
    void Stroke(const std::vector<Point>& points) {
        for (size_t i = 1; i < points.size(); ++i)
            zintara::RasterWideLine(points[i - 1], points[i], zintara::kStrokeWidth, zintara::kImageSide,
                                    zintara::kImageSide, [this](int x, int y) {
                                        pixels[zintara::PixelOffset(x, y)] = 255;
                                    });
    }
};

// Steps round in 7.5 degree turns. Both i = 0 and i = 48 are included so that the last point lands
// on the first and closes the ring: for Circle(64, 64, 44) both are (108, 64).
std::vector<Point> Circle(double cx, double cy, double radius) {
    std::vector<Point> points;
    for (int i = 0; i <= 48; ++i) {
        const double a = 2 * M_PI * i / 48;
        points.push_back({static_cast<int>(std::lround(cx + radius * std::cos(a))),
                          static_cast<int>(std::lround(cy + radius * std::sin(a)))});
    }
    return points;
}

// The product comes before the division, which keeps the integer arithmetic from giving 0:
// Triangle(58, 62, 26) has its top at 36 and its bottom at 62 + 78 / 4 = 81.
std::vector<Point> Triangle(int cx, int cy, int half) {
    const int top = cy - half, bottom = cy + half * 3 / 4;
    return {{cx, top}, {cx + half, bottom}, {cx - half, bottom}, {cx, top}};
}

std::vector<Point> Square(int cx, int cy, int half) {
    return {{cx - half, cy - half}, {cx + half, cy - half}, {cx + half, cy + half},
            {cx - half, cy + half}, {cx - half, cy - half}};
}

// Each inner list is a separate stroke. A cross needs two, since one list would also join the end
// of the first arm to the start of the second.
struct Sample {
    std::string name;
    std::vector<std::vector<Point>> strokes;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zintara-make-samples DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Coordinates stay within 16 to 112, which leaves room for the pen's width inside the 128
    // pixel canvas.
    const std::vector<Sample> samples = {
        {"circle-large", {Circle(64, 64, 44)}},
        {"circle-small", {Circle(60, 66, 24)}},
        {"circle-offset", {Circle(74, 54, 34)}},
        {"triangle-large", {Triangle(64, 68, 48)}},
        {"triangle-small", {Triangle(58, 62, 26)}},
        {"triangle-offset", {Triangle(72, 70, 36)}},
        {"cross-large", {{{20, 20}, {108, 108}}, {{108, 20}, {20, 108}}}},
        {"cross-small", {{{44, 44}, {84, 84}}, {{84, 44}, {44, 84}}}},
        {"cross-offset", {{{40, 30}, {100, 90}}, {{100, 30}, {40, 90}}}},
        {"square-large", {Square(64, 64, 42)}},
        {"square-small", {Square(62, 66, 22)}},
        {"square-offset", {Square(70, 60, 30)}},
    };
    for (const Sample& sample : samples) {
        // Made anew for each sample, so nothing carries over from the previous one.
        Drawing drawing;
        for (const auto& stroke : sample.strokes) drawing.Stroke(stroke);
        const std::string path = dir + "/" + sample.name + ".bmp";
        // The first failure ends the run with status 1, and files written before it stay in DIR.
        if (zintara::WriteGreyBmp(path.c_str(), drawing.pixels) != zintara::Reason::kNone) {
            std::fprintf(stderr, "zintara-make-samples: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
