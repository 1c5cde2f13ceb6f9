#pragma once

// What the Python module asks of the core, in plain data and storage order (bottom
// row first). The module's other files name no core call: a change of the core's
// interfaces touches this file and core.cpp alone.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/image_size.h"
#include "base/json_text.h"
#include "filter/filter_mask.h"
#include "image/fit_picture.h"
#include "image/import_picture.h"
#include "recognition/evaluation.h"
#include "recognition/polar_map.h"
#include "recognition/shape_templates.h"
#include "recognition/template_match.h"
#include "recognition/template_set.h"

namespace zintara::binding {

using Pixels = std::array<uint8_t, kImageBytes>;

// Why an input was not taken, in the analyzer's words: its message and reason.
struct Refusal {
    std::string message;
    std::string reason;
};

// A set's class names, shared by every outcome against it: an outcome allocates nothing.
using ClassNames = std::shared_ptr<const std::vector<std::string>>;

// A set as the analyses use it.
struct SetInUse {
    std::shared_ptr<const TemplateSet> set;
    ClassNames names;
};
SetInUse UseSet(std::shared_ptr<const TemplateSet> set);
const SetInUse& BuiltInInUse();

// Against a polar set: the drawing's polar map (with the ink profile the set matches
// by, else that cleared) and the turn, in bins, at which it best meets each class's map.
struct PolarDetails {
    PolarMap map{};
    std::array<int, kMaxClasses> turns{};
};

// One drawing against a set, as the analyzer's line holds it.
struct Outcome {
    ClassNames classes;
    int count = 0;
    int best = 0;
    std::array<float, kMaxClasses> scores{};
    std::array<int32_t, kMaxClasses> distances{};
    std::array<int32_t, kFeatureCells> features{};  // storage order
    bool unsure = false;
    bool namesClasses = false;
    std::optional<ImportedFrom> imported;  // with the import step
    std::optional<PolarDetails> polar;     // when asked, for a polar set

    const std::string& Shape() const { return (*classes)[static_cast<size_t>(best)]; }
};

inline constexpr double kUnsureAbove = kDefaultUnsureAbove;

// The analysis, with the polar details when asked; false when memory runs short.
bool Analyze(const uint8_t* pixels, const SetInUse& set, double unsureAbove, Outcome& out, bool polarDetails = false);
bool Spectrum(const uint8_t* pixels, uint8_t* spectrum);
bool Features(const uint8_t* pixels, int32_t* grid);

// A BMP file read and vetted as the analyzer reads it.
std::optional<Refusal> ReadImage(const std::string& path, Pixels& pixels);
// A picture through the import step, from a file or from bytes.
std::optional<Refusal> ImportFile(const std::string& path, const ImportSettings& settings, Pixels& pixels,
                                  ImportedFrom& from);
std::optional<Refusal> ImportBytes(const uint8_t* data, size_t size, const ImportSettings& settings, Pixels& pixels,
                                   ImportedFrom& from);
// A file read (or imported, with settings) and analysed: the analyzer's work for one file.
std::optional<Refusal> AnalyzePath(const std::string& path, const SetInUse& set, double unsureAbove,
                                   const ImportSettings* import, Outcome& out, bool polarDetails = false);
// "png", "jpeg", "bmp", as the analyzer's lines name an imported picture's format.
const char* FormatName(PictureFormat format);
// The refusal for memory that ran short.
Refusal OutOfMemory();

// "lowpass:R", "highpass:R" or "band:R1:R2", as --filter takes them; false otherwise.
bool ParsePreset(const std::string& text, bool smooth, FilterPreset& preset);
void MakeMask(const FilterPreset& preset, FilterMask& mask);
// A mask file (any 128 x 128 picture) as --filter mask:FILE reads it: the greys it shows.
std::optional<Refusal> ReadMask(const std::string& path, FilterMask& mask);
// The image through the mask, made symmetric first; false when memory runs short.
bool Filter(const uint8_t* pixels, FilterMask& mask, uint8_t* out);

// Sets: by name (":drawn" or a file), from and to files.
bool OpenSet(const std::string& name, TemplateSet& set, std::string& error);
bool DecodeSet(const std::string& text, TemplateSet& set, std::string& error);
std::string EncodeSet(const TemplateSet& set);
// Empty when written, else the reason.
std::string SaveSet(const std::string& path, const TemplateSet& set);

// Training as `zintara-analyze train` does it: the set (the base, or an empty polar or
// the built-in block set) taught each class's drawings in order. A drawing taught twice
// to a class is taught once and named in `twins` ("class: drawing i"). Empty when
// done, else what is wrong; `set` is then unusable.
struct TrainClass {
    std::string name;
    std::vector<Pixels> drawings;
};
std::string Train(const std::vector<TrainClass>& classes, const std::string& matching, const TemplateSet* base,
                  int window, TemplateSet& set, std::vector<std::string>& twins);

// Evaluation: the matrix of a set's classes, one drawing added, leave-one-out.
Confusion NewMatrix(const TemplateSet& set);
bool ValidName(const std::string& name);
const char* NameRule();
Confusion LeaveOneOutMatrix(const TemplateSet& set, int& skipped);

}  // namespace zintara::binding
