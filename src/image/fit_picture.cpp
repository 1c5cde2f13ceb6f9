/*
 * Turns a decoded picture into the 128 x 128 canvas image. The picture is made grey in place, its
 * border tells the paper's level and whether it is light, and that reading steers the evening of
 * the paper and the search for ink. The chosen box is then resampled in two passes, across and
 * then down, with weights worked out once per axis. Inversion, the ink share check and the final
 * stretch work on the resulting floating-point levels, and only the last loop writes to the
 * output.
 */
#include "image/fit_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "image/dib_header.h"
#include "image/histogram_median.h"
#include "image/ink_finding.h"
#include "image/luminance.h"
#include "image/paper_evening.h"

namespace zintara {

namespace {

// The colour under transparent pixels.
int TransparencyBackground(const DecodedPicture& picture) {
    const uint8_t* p = picture.bytes.get();
    const size_t count = static_cast<size_t>(picture.width) * picture.height;
    uint64_t visible[256] = {};
    uint64_t shown = 0, weightedSum = 0, weight = 0;
    for (size_t i = 0; i < count; ++i, p += 4) {
        const uint8_t y = Luminance(p);
        if (p[3] >= 128) ++visible[y], ++shown;
        // Weighted by alpha, so hidden colours under fully transparent pixels do not count.
        weightedSum += uint64_t{y} * p[3];
        weight += p[3];
    }
    // With a third or more of the pixels at least half opaque, their median is taken as the paper.
    // Below that they are probably strokes alone, so the background is chosen to contrast with
    // them.
    if (3 * shown >= count) return HistogramMedian(visible);
    if (weight == 0) return 0;
    return weightedSum < 128 * weight ? 255 : 0;
}

// RGBA to grey in place, over the background where not opaque.
void ToGrey(DecodedPicture& picture) {
    if (picture.channels == 1) return;
    uint8_t* p = picture.bytes.get();
    const size_t count = static_cast<size_t>(picture.width) * picture.height;
    picture.channels = 1;
    if (!picture.hasAlpha) {  // all opaque: the mix below would give the luminance itself
        // Safe in place going forward: byte i is written after pixel i, at 4 * i, has been read,
        // and later pixels lie further on.
        for (size_t i = 0; i < count; ++i) p[i] = Luminance(p + 4 * i);
        return;
    }
    const int background = TransparencyBackground(picture);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* rgba = p + 4 * i;
        const unsigned y = Luminance(rgba), a = rgba[3];
        // Adding 127 rounds to nearest: y 100 at alpha 128 over 255 gives (12,800 + 32,385 + 127)
        // / 255 = 177.
        p[i] = static_cast<uint8_t>((y * a + background * (255 - a) + 127) / 255);
    }
}

struct Border {
    int median = 0;
    bool mostlyLight = false;
};

Border ReadBorder(const DecodedPicture& picture) {
    const int w = picture.width, h = picture.height;
    const uint8_t* g = picture.bytes.get();
    uint64_t histogram[256] = {};
    auto count = [&](int x, int y) { ++histogram[g[static_cast<size_t>(y) * w + x]]; };
    for (int x = 0; x < w; ++x) {
        count(x, 0);
        if (h > 1) count(x, h - 1);
    }
    // Starts at 1 and stops before the last row so that corners are counted once; the size tests
    // keep a one-pixel-wide or one-pixel-high picture from being counted twice.
    for (int y = 1; y + 1 < h; ++y) {
        count(0, y);
        if (w > 1) count(w - 1, y);
    }
    uint64_t light = 0, total = 0;
    for (int v = 0; v < 256; ++v) {
        total += histogram[v];
        if (v >= 128) light += histogram[v];
    }
    // An exact tie counts as dark.
    return {HistogramMedian(histogram), 2 * light > total};
}

// For each canvas pixel along one axis, the source pixels it takes and their weights;
// their sum is the share of it that the picture covers.
struct Taps {
    // Index in the whole picture, not in the box; it means something only where the weights are
    // not empty.
    std::vector<int> first;
    std::vector<std::vector<double>> weights;
};

// Canvas pixel i covers source [start + (i - origin) / scale, ... + 1 / scale).
Taps MakeTaps(int start, int length, double scale, double origin) {
    Taps taps;
    taps.first.assign(kImageSide, 0);
    taps.weights.resize(kImageSide);
    for (int i = 0; i < kImageSide; ++i) {
        std::vector<double>& w = taps.weights[i];
        if (scale <= 1.0) {
            // Shrinking weighs each source pixel by its overlap. At scale 0.5 and origin 0, canvas
            // pixel 3 covers [6, 8), so pixels 6 and 7 get 0.5 each. A canvas pixel outside the
            // picture ends with hi below lo and no weights.
            const double from = (i - origin) / scale, to = (i + 1 - origin) / scale;
            const int lo = std::max(0, static_cast<int>(std::floor(from)));
            const int hi = std::min(length - 1, static_cast<int>(std::ceil(to)) - 1);
            taps.first[i] = start + lo;
            for (int s = lo; s <= hi; ++s) w.push_back((std::min(to, s + 1.0) - std::max(from, double(s))) * scale);
        } else {
            // Growing interpolates between pixel centres. At scale 2 and origin 0, canvas pixel 3
            // has u = 1.25, so pixel 1 gets 0.75 and pixel 2 gets 0.25. At the edge the missing
            // neighbour's weight is dropped, and the paper makes up the difference later.
            const double u = (i + 0.5 - origin) / scale - 0.5;
            const int s0 = static_cast<int>(std::floor(u));
            const double t = u - s0;
            const int lo = std::max(0, s0), hi = std::min(length - 1, s0 + 1);
            taps.first[i] = start + lo;
            for (int s = lo; s <= hi; ++s) w.push_back(s == s0 ? 1.0 - t : t);
        }
    }
    return taps;
}

double Sum(const std::vector<double>& w) {
    double s = 0;
    for (double v : w) s += v;
    return s;
}

}  // namespace

Reason FitPicture(DecodedPicture& picture, const ImportSettings& settings, uint8_t out[kImageBytes],
                        bool& inverted) {
    ToGrey(picture);
    // Read before the paper is evened, because EvenPaper and FindInk both take the median and
    // lightness found here.
    const Border border = ReadBorder(picture);
    inverted = settings.polarity == ImportPolarity::kInvert ||
               (settings.polarity == ImportPolarity::kAuto && border.mostlyLight);
    const bool lightPaper = border.mostlyLight;
    if (settings.evenPaper && !EvenPaper(picture.bytes.get(), picture.width, picture.height, lightPaper, border.median))
        return Reason::kOutOfMemory;
    InkFound ink;
    if (!FindInk(picture.bytes.get(), picture.width, picture.height, lightPaper, border.median, ink))
        return Reason::kOutOfMemory;
    if (!ink.found) return Reason::kNoDrawing;
    const int background = border.median;

    const PixelBox box =
        settings.fit == ImportFit::kWhole ? PixelBox{0, 0, picture.width, picture.height} : ink.box;
    const int fill = std::clamp(settings.fillPercent, kMinFillPercent, kMaxFillPercent);
    const double target = settings.fit == ImportFit::kWhole ? kImageSide : kImageSide * fill / 100.0;
    // The longer side decides. A 200 x 100 box at 80 percent has target 102.4 and scale 0.512,
    // which leaves margins of 12.8 at the sides and 38.4 above and below.
    const double scale = target / std::max(box.width, box.height);
    const double originX = (kImageSide - box.width * scale) / 2, originY = (kImageSide - box.height * scale) / 2;
    const Taps columns = MakeTaps(box.x, box.width, scale, originX);
    const Taps rows = MakeTaps(box.y, box.height, scale, originY);

    // Each source row of the box across the canvas columns, then down the rows; every
    // sum in the order of its taps. A row across is made when a canvas row first needs
    // it and kept in a ring while the next may (canvas rows take source rows in order).
    size_t window = 1;
    for (const std::vector<double>& w : rows.weights) window = std::max(window, w.size());
    // A canvas row needs at most window consecutive source rows, so their remainders modulo slots
    // differ and none overwrites another while in use.
    const size_t slots = window + 1;
    std::unique_ptr<double[]> across(new (std::nothrow) double[slots * kImageSide]);
    std::unique_ptr<int64_t[]> held(new (std::nothrow) int64_t[slots]);
    std::unique_ptr<double[]> samples(new (std::nothrow) double[static_cast<size_t>(box.width)]);
    if (!across || !held || !samples) return Reason::kOutOfMemory;
    // -1 matches no source row, so every slot is filled before its first use.
    for (size_t slot = 0; slot < slots; ++slot) held[slot] = -1;
    auto acrossRow = [&](size_t r) -> const double* {
        double* dst = across.get() + r % slots * kImageSide;
        if (held[r % slots] == static_cast<int64_t>(r)) return dst;
        held[r % slots] = static_cast<int64_t>(r);
        const uint8_t* src = picture.bytes.get() + (box.y + r) * picture.width + box.x;
        for (int x = 0; x < box.width; ++x) samples[x] = src[x];
        for (int i = 0; i < kImageSide; ++i) {
            const std::vector<double>& w = columns.weights[i];
            const size_t taps = w.size();
            // Without taps, first may point outside the box, so no pointer is formed from it.
            const double* s = taps ? samples.get() + (columns.first[i] - box.x) : nullptr;
            double v = 0;
            for (size_t k = 0; k < taps; ++k) v += w[k] * s[k];
            dst[i] = v;
        }
        return dst;
    };
    double columnCover[kImageSide];
    for (int i = 0; i < kImageSide; ++i) columnCover[i] = Sum(columns.weights[i]);
    double level[kImageBytes];
    for (int j = 0; j < kImageSide; ++j) {
        const std::vector<double>& w = rows.weights[j];
        const double rowCover = Sum(w);
        double* v = level + j * kImageSide;
        for (int i = 0; i < kImageSide; ++i) v[i] = 0;
        for (size_t k = 0; k < w.size(); ++k) {
            const double weight = w[k];
            const double* a = acrossRow(static_cast<size_t>(rows.first[j] - box.y) + k);
            for (int i = 0; i < kImageSide; ++i) v[i] += weight * a[i];
        }
        for (int i = 0; i < kImageSide; ++i) {
            // The product of the two covers is the share of the pixel that the picture fills; the
            // rest is paper. This comes before the inversion so that the paper is inverted too.
            v[i] += (1.0 - rowCover * columnCover[i]) * background;
            if (inverted) v[i] = 255.0 - v[i];
        }
    }

    // The ink's share of the canvas: pixels at least half-way from the paper to the
    // strongest ink.
    const double ground = inverted ? 255.0 - background : background;
    // True for light paper inverted and for dark paper kept.
    const bool inkUp = inverted == lightPaper;  // ink lighter than the ground here
    double strongest = 0;
    for (double v : level) strongest = std::max(strongest, inkUp ? v - ground : ground - v);
    int inked = 0;
    for (double v : level) inked += 2 * (inkUp ? v - ground : ground - v) >= strongest;
    // Must come before the share test: with strongest at 0, paper pixels would count as ink and a
    // blank result would be refused as kMostlyInk.
    if (strongest <= 0) return Reason::kNoDrawing;
    if (2 * inked > kImageBytes) return Reason::kMostlyInk;

    // A dark background to 0 and the brightest pixel to 255.
    double brightest = 0;
    for (double v : level) brightest = std::max(brightest, v);
    const bool stretch = ground < 128;
    const double range = brightest - ground;
    for (int j = 0; j < kImageSide; ++j)
        for (int i = 0; i < kImageSide; ++i) {
            double v = level[j * kImageSide + i];
            // With ground 20 and brightest 220, a level of 120 becomes 127.5, which rounds to 128
            // and so is a full stroke under kSolid.
            if (stretch) v = range > 0 ? (v - ground) * 255.0 / range : 0.0;
            // Hides the array of the same name for the rest of the loop body, so the array has to
            // be read first.
            uint8_t level = static_cast<uint8_t>(std::floor(std::clamp(v, 0.0, 255.0) + 0.5));
            if (stretch && settings.strokes == ImportStrokes::kSolid) level = level >= 128 ? 255 : 0;
            out[PixelOffset(i, j)] = level;
        }
    return Reason::kNone;
}

}  // namespace zintara
