#pragma once

// How a JPEG is meant to be shown: the orientation its Exif block records (a phone's
// camera stores the picture as the sensor saw it and says how to turn it upright).

#include <cstddef>
#include <cstdint>

#include "image/decoded_picture.h"

namespace zintara {

// The Exif orientation of the file, 1 to 8 (1: as stored, 2: mirrored left to right,
// 3: turned half round, 4: mirrored top to bottom, 5: mirrored along the diagonal from
// the top left, 6: to be turned a quarter clockwise, 7: mirrored along the other
// diagonal, 8: to be turned a quarter anticlockwise); 1 when the file has none or its
// Exif block does not read.
int JpegOrientation(const uint8_t* data, size_t size);

// A grey picture (channels 1) turned or mirrored upright from orientation 2 to 8
// (5 to 8 swap its width and height); 1 leaves it. False when memory runs short
// (the picture unchanged).
bool OrientUpright(DecodedPicture& picture, int orientation);

}  // namespace zintara
