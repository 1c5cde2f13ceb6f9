// The page's entries into the core: plain C functions over buffers the page fills and
// reads. The page holds pictures top row first; the core's images run bottom row first
// (as a BMP's rows do), so pictures are turned over on the way in and out.
#include <emscripten/emscripten.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/template_session.h"
#include "display/views.h"
#include "filter/frequency_filter.h"
#include "image/decoded_picture.h"
#include "image/fit_picture.h"
#include "recognition/analysis.h"
#include "recognition/evaluation.h"
#include "recognition/template_set_file.h"

using namespace zintara;

namespace {

struct Core {
    uint8_t pixels[kImageBytes];    // the page's canvas, top row first
    uint8_t spectrum[kImageBytes];  // the last analysis's spectrum, top row first
    uint8_t view[kImageBytes];      // the last view filled, top row first
    uint8_t mask[kImageBytes];      // the filter's pass weights, top row first
    uint8_t drawing[kImageBytes];   // the pixels last analysed, bottom row first
    Analysis analysis;
    bool analysed = false;
    TemplateSession session;
    std::string text;  // the last text handed out
};

Core& TheCore() {
    static Core* const core = new Core();
    return *core;
}

void TurnOver(const uint8_t* from, uint8_t* to) {
    for (int row = 0; row < kImageSide; ++row)
        std::memcpy(to + row * kImageSide, from + (kImageSide - 1 - row) * kImageSide, kImageSide);
}

// The page's class numbers and texts are checked before use: a wrong one reads nothing.
bool MatchedClass(int k) { return TheCore().analysed && k >= 0 && k < TheCore().analysis.match.count; }
bool SetClass(int k) { return k >= 0 && k < static_cast<int>(TheCore().session.Set().classes.size()); }

const char* Hand(std::string text) {
    TheCore().text = std::move(text);
    return TheCore().text.c_str();
}

}  // namespace

extern "C" {

// 0 the canvas, 1 the spectrum, 2 the view, 3 the filter's mask: 128 x 128 bytes each.
EMSCRIPTEN_KEEPALIVE uint8_t* zc_buffer(int which) {
    Core& c = TheCore();
    uint8_t* const buffers[] = {c.pixels, c.spectrum, c.view, c.mask};
    return which >= 0 && which < 4 ? buffers[which] : nullptr;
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
EMSCRIPTEN_KEEPALIVE int zc_best() { return TheCore().analysis.match.best; }
EMSCRIPTEN_KEEPALIVE int zc_unsure() { return TheCore().analysis.match.unsure; }

// The view of the last analysis: modes 0..3 as ViewMode, 4 the difference from class
// k (the best match for -1), block sets only. 1, or 0 when there is none to show.
EMSCRIPTEN_KEEPALIVE int zc_view(int mode, int k) {
    Core& c = TheCore();
    if (!c.analysed) return 0;
    uint8_t view[kImageBytes];
    if (mode >= 0 && mode <= 3) {
        FillView(static_cast<ViewMode>(mode), c.analysis.spectrum, c.analysis.feature, view);
    } else if (mode == 4) {
        const TemplateSet& set = c.session.Set();
        if (k < 0) k = c.analysis.match.best;
        if (set.matching != Matching::kBlocks || !SetClass(k)) return 0;
        FillViewDifference(c.analysis.feature, set.classes[k].grid.data(), view);
    } else {
        return 0;
    }
    TurnOver(view, c.view);
    return 1;
}

// A decoded picture (rows top first, channels 1 or 4) fitted to the canvas as the
// import does; polarity 0 automatic, 1 kept, 2 inverted. 1, 2 when it was inverted,
// 0 when memory ran short or the picture is not one the import takes (no pixels, a
// size over its limits, other channels or polarity), -1 when no drawing was found,
// -2 when it is mostly ink.
EMSCRIPTEN_KEEPALIVE int zc_fit(const uint8_t* bytes, int width, int height, int channels, int polarity) {
    if (!bytes || (channels != 1 && channels != 4) || polarity < 0 || polarity > 2 ||
        PictureSizeRefusal(width, height, channels) != ImageRefusal::kNone)
        return 0;
    DecodedPicture picture;
    if (!AllocatePicture(picture, width, height, channels)) return 0;
    const size_t size = static_cast<size_t>(width) * height * channels;
    std::memcpy(picture.bytes.get(), bytes, size);
    if (channels == 4)
        for (size_t i = 3; i < size; i += 4)
            if (bytes[i] != 255) picture.hasAlpha = true;
    ImportSettings settings;
    settings.polarity = static_cast<ImportPolarity>(polarity);
    uint8_t fitted[kImageBytes];
    bool inverted = false;
    switch (FitPicture(picture, settings, fitted, inverted)) {
        case ImageRefusal::kNone: break;
        case ImageRefusal::kNoDrawing: return -1;
        case ImageRefusal::kMostlyInk: return -2;
        default: return 0;
    }
    TurnOver(fitted, TheCore().pixels);
    return inverted ? 2 : 1;
}

// The canvas filtered by the mask's pass weights: 1, or 0 when memory ran short.
EMSCRIPTEN_KEEPALIVE int zc_filter() {
    Core& c = TheCore();
    FilterMask mask;
    TurnOver(c.mask, mask.weights);
    uint8_t image[kImageBytes];
    TurnOver(c.pixels, image);
    if (!FilterImage(image, mask, image)) return 0;
    TurnOver(image, c.pixels);
    return 1;
}

// The set in use: its classes, teaching the last analysis under a name, taking back.
EMSCRIPTEN_KEEPALIVE int zc_set_class_count() { return static_cast<int>(TheCore().session.Set().classes.size()); }
EMSCRIPTEN_KEEPALIVE const char* zc_set_class_name(int k) {
    return SetClass(k) ? TheCore().session.Set().classes[k].name.c_str() : "";
}
EMSCRIPTEN_KEEPALIVE int zc_set_class_examples(int k) {
    return SetClass(k) ? TheCore().session.Set().classes[k].ExampleCount() : 0;
}
EMSCRIPTEN_KEEPALIVE int zc_set_is_polar() { return TheCore().session.Set().matching == Matching::kPolar; }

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
    std::string error;
    if (!text) return 0;  // the page gave no text: nothing read, nothing changed
    if (TheCore().session.Recall(text, "", error)) return 1;
    Hand(error);
    return 0;
}
EMSCRIPTEN_KEEPALIVE int zc_use_named_set(const char* name) {
    std::string error;
    if (!name || name[0] == '\0') {
        TheCore().session.UseBuiltIn();
        return 1;
    }
    if (TheCore().session.UseNamed(name, error)) return 1;
    Hand(error);
    return 0;
}
EMSCRIPTEN_KEEPALIVE const char* zc_error() { return TheCore().text.c_str(); }

// Leave-one-out over the set's examples: right, tried and skipped as "r t s".
EMSCRIPTEN_KEEPALIVE const char* zc_leave_one_out() {
    int skipped = 0;
    const Confusion confusion = LeaveOneOut(TheCore().session.Set(), skipped);
    return Hand(std::to_string(confusion.Correct()) + " " + std::to_string(confusion.Total()) + " " +
                std::to_string(skipped));
}

}  // extern "C"
