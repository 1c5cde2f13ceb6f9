/*
 * Builds the SVG text in one pass: each row is cut into the longest runs of one colour, alpha
 * included, and a run that is not fully transparent is appended as a rectangle one unit high.
 */
#include "image/svg_writer.h"

#include <cstdio>

namespace zintara {

std::string BitmapSvg(const Bitmap& picture) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                  "shape-rendering=\"crispEdges\">\n",
                  picture.width, picture.height, picture.width, picture.height);
    std::string svg = line;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width;) {
            const Argb colour = picture.At(x, y);
            int end = x + 1;
            while (end < picture.width && picture.At(end, y) == colour) ++end;
            // The top byte is alpha: 0 skips the run and 0xFF writes no opacity, while 0x80 gives
            // 128 / 255, written as 0.502.
            if (colour >> 24 != 0) {
                std::snprintf(line, sizeof line, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06x\"", x,
                              y, end - x, colour & 0xFFFFFFu);
                svg += line;
                if (colour >> 24 != 0xFF) {
                    std::snprintf(line, sizeof line, " fill-opacity=\"%.4g\"", (colour >> 24) / 255.0);
                    svg += line;
                }
                svg += "/>\n";
            }
            x = end;
        }
    return svg + "</svg>\n";
}

}  // namespace zintara
