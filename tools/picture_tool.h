// What zintara-make-pictures and zintara-make-photos share: the drawing's cover of a
// larger square, the --style and --pen flags, and writing a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hand_drawing.h"

namespace zintara::drawing {

// The drawing at side x side pixels, each sampled supersample x supersample times.
class Coverage {
public:
    Coverage(const std::string& shape, const DrawingOptions& options, Hand& hand, int side, int supersample)
        : supersample_(supersample), fine_(side * supersample), covered_(static_cast<size_t>(fine_) * fine_, 0) {
        const double scale = static_cast<double>(fine_) / kImageSide;
        DrawScaled(shape, options, hand, scale, fine_,
                   [&](int x, int y) { covered_[static_cast<size_t>(y) * fine_ + x] = 1; });
    }

    // The share of pixel (x, y) the ink covers, 0..1.
    double Cover(int x, int y) const {
        int hits = 0;
        for (int v = 0; v < supersample_; ++v)
            for (int u = 0; u < supersample_; ++u)
                hits += covered_[static_cast<size_t>(y * supersample_ + v) * fine_ + x * supersample_ + u];
        return static_cast<double>(hits) / (supersample_ * supersample_);
    }

private:
    int supersample_, fine_;
    std::vector<uint8_t> covered_;
};

// Takes --style or --pen into options; false for any other flag or a bad value.
inline bool DrawingFlag(const std::string& flag, const std::string& value, DrawingOptions& options) {
    if (flag == "--style" && KnownStyle(value)) {
        options.style = value;
        return true;
    }
    if (flag == "--pen" && std::atoi(value.c_str()) >= 1 && std::atoi(value.c_str()) <= 16) {
        options.pen = std::atoi(value.c_str());
        return true;
    }
    return false;
}

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace zintara::drawing
