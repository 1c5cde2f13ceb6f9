/*
 * Adds up the blocks a JPEG's scans cover by hopping from marker to marker, without decoding
 * anything. The first frame header gives each component's block count; each scan header then adds
 * the counts of the components it names, and the compressed data after it is skipped to reach the
 * next marker. A file that breaks off or goes wrong after its frame yields the sum so far.
 */
#include "image/jpeg_scans.h"

#include <algorithm>
#include <cstring>

namespace zintara {

namespace {

struct Component {
    unsigned id = 0;
    int64_t blocks = 0;
};

struct Frame {
    int count = 0;  // 0: no frame read yet
    Component components[4];
};

// C4, C8 and CC lie within the range but start no frame: they are Huffman tables, a reserved code
// and arithmetic coding settings.
bool IsFrameMarker(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

int64_t DivideUp(int64_t a, int64_t b) { return (a + b - 1) / b; }

// The frame's size and each component's blocks from an SOF segment's data.
bool ReadFrame(const uint8_t* p, size_t length, Frame& frame) {
    if (length < 6) return false;
    // p[0] is the sample precision, which the count does not need. A height of 0 gives 0 blocks.
    const int64_t height = p[1] << 8 | p[2], width = p[3] << 8 | p[4];
    const int count = p[5];
    if (count < 1 || count > 4 || length < 6 + size_t{3} * count) return false;
    int hMax = 1, vMax = 1;
    for (int c = 0; c < count; ++c) {
        // The high four bits are the horizontal sampling factor, the low four the vertical.
        // Starting the maxima at 1 keeps the divisions below from dividing by zero.
        hMax = std::max(hMax, p[7 + 3 * c] >> 4);
        vMax = std::max(vMax, p[7 + 3 * c] & 15);
    }
    for (int c = 0; c < count; ++c) {
        const int h = std::max(1, p[7 + 3 * c] >> 4), v = std::max(1, p[7 + 3 * c] & 15);
        frame.components[c].id = p[6 + 3 * c];
        // Rounds up to whole samples, then to whole blocks. For 100 x 100 in 4:2:0, the luminance
        // has 13 x 13 = 169 blocks and each colour component, 50 x 50 samples, has 7 x 7 = 49.
        frame.components[c].blocks =
            DivideUp(DivideUp(width * h, hMax), 8) * DivideUp(DivideUp(height * v, vMax), 8);
    }
    frame.count = count;
    return true;
}

// Where the entropy-coded data that starts at `at` ends: the next marker that is not
// a stuffed byte or a restart.
size_t SkipEntropyData(const uint8_t* data, size_t size, size_t at) {
    while (at < size) {
        const void* found = std::memchr(data + at, 0xFF, size - at);
        if (!found) return size;
        at = static_cast<size_t>(static_cast<const uint8_t*>(found) - data);
        if (at + 1 >= size) return size;
        const uint8_t next = data[at + 1];
        if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) return at;
        // After FF FF only one byte is skipped, since the second FF may itself begin the marker.
        at += next == 0xFF ? 1 : 2;
    }
    return size;
}

}  // namespace

int64_t JpegScanBlocks(const uint8_t* data, size_t size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return 0;
    Frame frame;
    int64_t total = 0;
    size_t at = 2;
    while (at + 1 < size) {
        if (data[at] != 0xFF) return total;  // not a marker where one belongs: the decoder says more
        const uint8_t marker = data[at + 1];
        at += 2;
        if (marker == 0xFF) {  // fill byte
            // Steps back so that the second FF is tried as the start of the next marker.
            --at;
            continue;
        }
        if (marker == 0xD9) break;  // end of the picture
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (at + 2 > size) break;
        const size_t length = size_t{data[at]} << 8 | data[at + 1];
        if (length < 2 || length > size - at) break;
        const uint8_t* segment = data + at + 2;
        if (IsFrameMarker(marker) && frame.count == 0 && !ReadFrame(segment, length - 2, frame)) return 0;
        at += length;
        if (marker != 0xDA) continue;
        if (frame.count == 0) return 0;
        const int inScan = length > 2 ? segment[0] : 0;
        // The scan header lists two bytes per component, its id first; the second condition keeps
        // the id inside the segment when the stated count is too high. A scan counts in full
        // however little data it holds.
        for (int k = 0; k < inScan && size_t{1} + 2 * k < length - 2; ++k)
            for (int c = 0; c < frame.count; ++c)
                if (frame.components[c].id == segment[1 + 2 * k]) total += frame.components[c].blocks;
        // Stopping here keeps the sum far from overflow, however many scans follow.
        if (total > (int64_t{1} << 50)) return total;
        at = SkipEntropyData(data, size, at);
    }
    return total;
}

}  // namespace zintara
