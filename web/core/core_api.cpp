// The page's entries into the core: plain C functions over buffers the page fills and
// reads. The page holds pictures top row first; the core's images run bottom row first
// (as a BMP's rows do), so pictures are turned over on the way in and out.
#include <emscripten/emscripten.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/filter_session.h"
#include "app/template_session.h"
#include "base/wide_line.h"
#include "display/difference_palette.h"
#include "display/filter_overlay.h"
#include "display/views.h"
#include "image/blank_image.h"
#include "image/bmp_writer.h"
#include "image/decoded_picture.h"
#include "image/fit_picture.h"
#include "image/open_image.h"
#include "recognition/analysis.h"
#include "recognition/evaluation.h"
#include "recognition/class_views.h"
#include "recognition/matcher.h"
#include "recognition/template_set_file.h"

using namespace zintara;

namespace {

struct Core {
    uint8_t pixels[kImageBytes];    // the page's canvas, top row first
    uint8_t spectrum[kImageBytes];  // the last analysis's spectrum, top row first
    uint8_t view[kImageBytes];      // the last view filled, top row first
    uint8_t overlay[kImageBytes];   // the filter mask's weight under each view pixel
    uint8_t drawing[kImageBytes];   // the pixels last analysed, bottom row first
    Analysis analysis;
    bool analysed = false;
    TemplateSession session;
    FilterSession filter;
    std::string text;   // the last text handed out
    std::string error;  // what was wrong with the last entry that failed
    const char* refusalMessage = "";  // and for a refused picture, the window's words for it
};

Core& TheCore() {
    static Core* const core = new Core();
    return *core;
}

void TurnOver(const uint8_t* from, uint8_t* to) {
    for (int row = 0; row < kImageSide; ++row)
        std::memcpy(to + row * kImageSide, from + (kImageSide - 1 - row) * kImageSide, kImageSide);
}

// The page's numbers and texts are checked before use: a wrong one reads nothing.
bool MatchedClass(int k) { return TheCore().analysed && k >= 0 && k < TheCore().analysis.match.count; }
bool SetClass(int k) { return k >= 0 && k < static_cast<int>(TheCore().session.Set().classes.size()); }
// A point or pen width far enough from the canvas that its sums cannot overflow.
constexpr int kFarthest = 1 << 20;
bool Near(int v) { return v > -kFarthest && v < kFarthest; }

const char* Hand(std::string text) {
    TheCore().text = std::move(text);
    return TheCore().text.c_str();
}

int Fail(std::string error) {
    TheCore().error = std::move(error);
    return 0;
}

int RefusePicture(Reason refusal) {
    TheCore().refusalMessage = RefusalMessage(refusal);
    return Fail(ReasonText(refusal));
}

}  // namespace

extern "C" {

// 0 the canvas, 1 the spectrum, 2 the view, 3 the filter mask under the view's pixels:
// 128 x 128 bytes each.
EMSCRIPTEN_KEEPALIVE uint8_t* zc_buffer(int which) {
    Core& c = TheCore();
    uint8_t* const buffers[] = {c.pixels, c.spectrum, c.view, c.overlay};
    return which >= 0 && which < 4 ? buffers[which] : nullptr;
}

// A stroke of the pen on the canvas, from a to b in its pixels (right and down), as the
// window draws it.
EMSCRIPTEN_KEEPALIVE void zc_stroke(int ax, int ay, int bx, int by, int width) {
    if (!Near(ax) || !Near(ay) || !Near(bx) || !Near(by) || !Near(width)) return;
    uint8_t* const pixels = TheCore().pixels;
    RasterWideLine({ax, ay}, {bx, by}, width, kImageSide, kImageSide,
                   [&](int x, int y) { pixels[y * kImageSide + x] = 255; });
}

// The canvas analysed against the set in use: 1, or 0 when memory ran short.
EMSCRIPTEN_KEEPALIVE int zc_analyze() {
    Core& c = TheCore();
    TurnOver(c.pixels, c.drawing);
    c.analysed = AnalyzeImage(c.drawing, c.session.Set(), c.analysis);
    if (c.analysed) TurnOver(c.analysis.spectrum, c.spectrum);
    return c.analysed;
}

EMSCRIPTEN_KEEPALIVE int zc_class_count() { return TheCore().analysed ? TheCore().analysis.match.count : 0; }
EMSCRIPTEN_KEEPALIVE const char* zc_class_name(int k) {
    return MatchedClass(k) ? TheCore().analysis.match.Name(k).c_str() : "";
}
EMSCRIPTEN_KEEPALIVE float zc_score(int k) { return MatchedClass(k) ? TheCore().analysis.match.score[k] : 0.0f; }
EMSCRIPTEN_KEEPALIVE int32_t zc_distance(int k) { return MatchedClass(k) ? TheCore().analysis.match.distance[k] : 0; }
EMSCRIPTEN_KEEPALIVE int zc_best() { return TheCore().analysis.match.best; }
EMSCRIPTEN_KEEPALIVE int zc_unsure() { return TheCore().analysis.match.unsure; }

// The view of the last analysis: modes 0..3 as ViewMode, 4 the difference from class
// k (the best match for -1), as the set's matcher shows it. 1, or 0 when there is none
// to show.
EMSCRIPTEN_KEEPALIVE int zc_view(int mode, int k) {
    Core& c = TheCore();
    if (!c.analysed) return 0;
    uint8_t view[kImageBytes];
    if (mode >= 0 && mode <= 3) {
        FillView(static_cast<ViewMode>(mode), c.analysis.spectrum, c.analysis.feature, view);
    } else if (mode == 4) {
        const TemplateSet& set = c.session.Set();
        if (k < 0) k = c.analysis.match.best;
        if (!SetClass(k)) return 0;
        DrawingMeasures analysed;
        analysed.drawing = c.drawing;
        analysed.spectrum = c.analysis.spectrum;
        analysed.feature = c.analysis.feature;
        FillClassDifference(set, k, analysed, view);
    } else {
        return 0;
    }
    TurnOver(view, c.view);
    return 1;
}

// Whether the import takes a picture of that size: 1, or 0 with zc_error's reason
// and zc_refusal_message's words.
EMSCRIPTEN_KEEPALIVE int zc_picture_size_taken(int width, int height) {
    const Reason refusal = PictureSizeRefusal(width, height, 4);
    return refusal == Reason::kNone ? 1 : RefusePicture(refusal);
}

// A decoded picture (rows top first, channels 1 or 4) fitted to the canvas as the
// import does; polarity 0 automatic, 1 kept, 2 inverted. 1, 2 when it was inverted,
// or 0 when it is refused (over the import's limits, no drawing found, mostly ink,
// memory short) with zc_error's reason and zc_refusal_message's words: the canvas stays.
// Pixels missing, or channels or a polarity it does not know, refuse it the same way.
EMSCRIPTEN_KEEPALIVE int zc_fit(const uint8_t* bytes, int width, int height, int channels, int polarity) {
    if (!zc_picture_size_taken(width, height)) return 0;
    if (!bytes || (channels != 1 && channels != 4) || polarity < 0 || polarity > 2)
        return RefusePicture(Reason::kHeaderNotUnderstood);
    DecodedPicture picture;
    if (!AllocatePicture(picture, width, height, channels)) return RefusePicture(Reason::kOutOfMemory);
    const size_t size = static_cast<size_t>(width) * height * channels;
    std::memcpy(picture.bytes.get(), bytes, size);
    if (channels == 4)
        for (size_t i = 3; i < size; i += 4)
            if (bytes[i] != 255) picture.hasAlpha = true;
    ImportSettings settings;
    settings.polarity = static_cast<ImportPolarity>(polarity);
    uint8_t fitted[kImageBytes];
    bool inverted = false;
    const Reason refusal = FitPicture(picture, settings, fitted, inverted);
    if (refusal != Reason::kNone) return RefusePicture(refusal);
    TurnOver(fitted, TheCore().pixels);
    return inverted ? 2 : 1;
}

// A file as "Open" takes it (a 128 x 128 8-bit BMP) onto the canvas: 1, or 0 when it
// is refused, the canvas as it was.
EMSCRIPTEN_KEEPALIVE int zc_open_bmp(const uint8_t* data, int size) {
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    if (!data || size < 0) return 0;
    if (LoadBmpMemory(data, static_cast<size_t>(size), header, pixels) != Reason::kNone) return 0;
    TurnOver(pixels.get(), TheCore().pixels);
    return 1;
}

// The canvas as the window saves a drawing: an 8-bit BMP under the blank image's
// header, zc_bmp_size bytes.
EMSCRIPTEN_KEEPALIVE const uint8_t* zc_drawing_bmp() {
    static uint8_t file[kBmpFileBytes];
    uint8_t image[kImageBytes];
    TurnOver(TheCore().pixels, image);
    EncodeBmp(BlankHeader(), image, file);
    return file;
}
EMSCRIPTEN_KEEPALIVE int zc_bmp_size() { return static_cast<int>(kBmpFileBytes); }

// The filter mode, as the window's: begun on the canvas, the brush painting stop (or,
// with pass set, pass) on the cells the view `mode` shows, then the canvas filtered.
EMSCRIPTEN_KEEPALIVE int zc_filter_begin() {
    Core& c = TheCore();
    uint8_t image[kImageBytes];
    TurnOver(c.pixels, image);
    return c.filter.Begin(image);
}
EMSCRIPTEN_KEEPALIVE void zc_filter_end() { TheCore().filter.End(); }
// The canvas, changed some other way, as the drawing filtered from now on.
EMSCRIPTEN_KEEPALIVE int zc_filter_source() {
    Core& c = TheCore();
    uint8_t image[kImageBytes];
    TurnOver(c.pixels, image);
    return c.filter.TakeSource(image);
}
EMSCRIPTEN_KEEPALIVE void zc_filter_stroke(int mode, int x, int y, int pass, int begin) {
    Core& c = TheCore();
    if (!Near(x) || !Near(y)) return;
    const ViewCells cells = CellsShownBy(static_cast<ViewMode>(mode));
    if (begin)
        c.filter.BeginStroke(cells, {x, y}, pass ? kPassWeight : kStopWeight);
    else
        c.filter.ContinueStroke(cells, {x, y});
}
EMSCRIPTEN_KEEPALIVE void zc_filter_end_stroke() { TheCore().filter.EndStroke(); }
// A preset: 0 clear, 1 low-pass, 2 high-pass, 3 band-pass (the window's radii).
EMSCRIPTEN_KEEPALIVE void zc_filter_preset(int which, int smooth) {
    FilterMask mask;
    if (which < 0 || which > 3) return;
    if (which == 0) {
        FillMask(mask, kPassWeight);
    } else {
        const FilterKind kinds[] = {FilterKind::kLowPass, FilterKind::kHighPass, FilterKind::kBand};
        const FilterKind kind = kinds[(which - 1) % 3];
        MakePresetMask({kind, kind == FilterKind::kBand ? 4.0 : 8.0, kind == FilterKind::kBand ? 16.0 : 0.0,
                        smooth != 0},
                       mask);
    }
    TheCore().filter.SetMask(mask);
}
// The canvas filtered when the mask changed: 1, 0 when nothing was pending.
EMSCRIPTEN_KEEPALIVE int zc_filter_take() {
    Core& c = TheCore();
    uint8_t image[kImageBytes];
    if (!c.filter.TakeFiltered(image)) return 0;
    TurnOver(image, c.pixels);
    return 1;
}
// The mask's weight under each pixel of view `mode`, into buffer 3.
EMSCRIPTEN_KEEPALIVE void zc_filter_overlay(int mode) {
    Core& c = TheCore();
    const ViewCells cells = CellsShownBy(static_cast<ViewMode>(mode));
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x)
            c.overlay[y * kImageSide + x] = c.filter.Mask().weights[SpectrumCellAt(cells, x, y)];
}

// The set in use: its classes, teaching the last analysis under a name, taking back.
EMSCRIPTEN_KEEPALIVE int zc_set_class_count() { return static_cast<int>(TheCore().session.Set().classes.size()); }
EMSCRIPTEN_KEEPALIVE const char* zc_set_class_name(int k) {
    return SetClass(k) ? TheCore().session.Set().classes[k].name.c_str() : "";
}
EMSCRIPTEN_KEEPALIVE int zc_set_class_examples(int k) {
    return SetClass(k) ? TheCore().session.Set().classes[k].ExampleCount() : 0;
}
// Whether the set matches under a window of turns, as polar sets do.
EMSCRIPTEN_KEEPALIVE int zc_set_is_polar() { return MatcherOf(TheCore().session.Set()).turns; }
EMSCRIPTEN_KEEPALIVE int zc_set_window() { return TheCore().session.Set().window; }
// Whether class k is one of the four built-in shapes: its index there, else -1.
EMSCRIPTEN_KEEPALIVE int zc_set_class_builtin(int k) { return SetClass(k) ? TheCore().session.Set().classes[k].builtIn : -1; }

// The difference view's colour for an index, as 0xAARRGGBB.
EMSCRIPTEN_KEEPALIVE uint32_t zc_difference_colour(int index) {
    return DifferenceColour(index < 0 ? 0 : index > 255 ? 255 : index);
}

// The class index taught, or -1 for a name a class cannot have, -2 for too many
// classes, -3 for a full class, -4 with no analysis.
EMSCRIPTEN_KEEPALIVE int zc_teach(const char* name) {
    Core& c = TheCore();
    if (!c.analysed) return -4;
    if (!name) return -1;
    int k = -1;
    switch (c.session.ClassForName(name, k)) {
        case ClassNameRefusal::kInvalidName: return -1;
        case ClassNameRefusal::kTooManyClasses: return -2;
        case ClassNameRefusal::kNone: break;
    }
    if (k >= 0 && c.session.ClassIsFull(k)) return -3;
    return c.session.Teach(k, name, c.drawing, c.analysis.spectrum, c.analysis.feature);
}

EMSCRIPTEN_KEEPALIVE int zc_last_taught() { return TheCore().session.LastTaughtClass(); }
EMSCRIPTEN_KEEPALIVE void zc_take_back() { TheCore().session.TakeBack(); }
EMSCRIPTEN_KEEPALIVE int zc_unsaved() { return TheCore().session.Unsaved(); }

// The set's file text, and the set read from one (1, or 0 with zc_error's text).
EMSCRIPTEN_KEEPALIVE const char* zc_set_text() { return Hand(EncodeTemplateSet(TheCore().session.Set())); }
EMSCRIPTEN_KEEPALIVE const char* zc_remembered_set() { return Hand(TheCore().session.RememberedSet()); }
EMSCRIPTEN_KEEPALIVE int zc_recall_set(const char* text) {
    if (!text) return 0;  // the page gave no text: nothing read, nothing changed
    const Refusal refusal = TheCore().session.Recall(text, "");
    return refusal.reason == Reason::kNone ? 1 : Fail(RefusalText(refusal));
}
EMSCRIPTEN_KEEPALIVE int zc_use_named_set(const char* name) {
    if (!name || name[0] == '\0') {
        TheCore().session.UseBuiltIn();
        return 1;
    }
    const Refusal refusal = TheCore().session.UseNamed(name);
    return refusal.reason == Reason::kNone ? 1 : Fail(RefusalText(refusal));
}
EMSCRIPTEN_KEEPALIVE const char* zc_error() { return TheCore().error.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* zc_refusal_message() { return TheCore().refusalMessage; }

// Leave-one-out over the set's examples: right, tried and skipped as "r t s".
EMSCRIPTEN_KEEPALIVE const char* zc_leave_one_out() {
    int skipped = 0;
    const Confusion confusion = LeaveOneOut(TheCore().session.Set(), skipped);
    return Hand(std::to_string(confusion.Correct()) + " " + std::to_string(confusion.Total()) + " " +
                std::to_string(skipped));
}

}  // extern "C"
