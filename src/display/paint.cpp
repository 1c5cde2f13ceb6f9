#include "display/paint.h"

#include <cstring>

#include "image/blank_image.h"

namespace zintara {

void DrawDib(Surface& surface, int x, int y, const uint8_t* bits, const DibHeader& header) {
    surface.DrawDib(x, y, header, bits);
}

DibHeader ViewHeader(const DibHeader& imageHeader) {
    DibHeader header;
    WriteBlankHeader(header);
    std::memcpy(header.palette, imageHeader.palette, sizeof header.palette);
    return header;
}

void DrawScoreBars(Bitmap& legend, const float score[kShapeCount]) {
    auto fill = [&](int left, int top, int right, int bottom, Argb colour) {
        for (int y = top; y < bottom && y < legend.height; ++y)
            for (int x = left; x < right && x < legend.width; ++x) legend.At(x, y) = colour;
    };
    fill(40, 0, 276, 128, kLightGrey);
    for (int k = 0; k < kShapeCount; ++k) {
        const int length = 2 * static_cast<int>(score[k]);  // truncate first, then double
        fill(40, 8 + 32 * k, 40 + length, 24 + 32 * k, kWhite);
    }
}

Point CentredIconPosition(int clientWidth, int clientHeight, int iconWidth, int iconHeight) {
    return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}

}  // namespace zintara
