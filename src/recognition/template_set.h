#pragma once

// Template sets: 1 to 8 named classes, each with a 16 x 16 grid of 0..255 that a
// drawing's feature grid is compared with, and the feature grids of the drawings it
// was taught. The built-in set is the four reference grids in their order;
// template_match.h matches a drawing against any set.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "recognition/shape_templates.h"

namespace zintara {

inline constexpr int kMaxClasses = 8;
inline constexpr size_t kMaxExamplesPerClass = 256;
inline constexpr size_t kMaxClassNameBytes = 48;
inline constexpr int kIconSide = 32;

using FeatureGrid = std::array<int32_t, kFeatureCells>;
// A legend picture of 32 x 32 pixels, one bit each, rows top first, bit 31 leftmost.
using ClassIcon = std::array<uint32_t, kIconSide>;

struct TemplateClass {
    std::string name;
    FeatureGrid grid{};
    std::vector<FeatureGrid> examples;
    int builtIn = -1;     // the built-in shape of the same name, or -1
    ClassIcon icon{};     // for a class that is not built in: its first drawing, reduced
    double spread = 0.0;  // mean distance of the examples to the grid; 0 below 3 examples
};

// How a drawing is compared with a set's classes: by the feature grid's block means
// against each class's grid.
enum class Matching { kBlocks };

struct TemplateSet {
    std::vector<TemplateClass> classes;
    Matching matching = Matching::kBlocks;
    // The analyzer's lines name the classes: every set but the built-in one the
    // analyzer uses when given none, whose lines name the four shapes alone.
    bool namesClasses = true;

    // The four built-in grids, untaught.
    bool IsBuiltIn() const;
    // The class of that name, or -1.
    int Find(const std::string& name) const;
};

// The four shapes, as the program uses them when no other set is given.
const TemplateSet& BuiltInTemplateSet();

// The built-in shape with that name ("circle", "triangle", "cross", "square"), or -1.
int BuiltInShapeIndex(const std::string& name);

// A name a class can have: 1 to 48 bytes of valid UTF-8 with no '=', ':' or
// separator, control or format character (spaces of every kind, invisible ones,
// those that reorder text): they would make the analyzer's lines ambiguous or
// misleading. Every reader of names (set files, the command line, the window) asks
// this.
bool ValidClassName(const std::string& name);
// That rule in words, for messages.
inline constexpr const char kClassNameRule[] = "1 to 48 bytes, no spaces, invisible or control characters, '=' or ':'";

// A new class of that name with no examples: the built-in grid for a built-in name.
TemplateClass NewTemplateClass(const std::string& name);

// The grid and spread worked out again from the examples: a built-in class gets,
// cell by cell, round((built-in + sum of its k examples) / (k + 1)); another class the
// rounded mean of its examples (halves round up).
void Retrain(TemplateClass& templateClass);

// The spread alone, for the grid as it is.
void UpdateSpread(TemplateClass& templateClass);

// The 128 x 128 drawing (bottom row first) reduced to an icon: a pixel is set when
// any of its 4 x 4 block is not black.
ClassIcon IconFromDrawing(const uint8_t* pixels);

// A drawing's feature grid taken as one more example of the class; the first drawing
// of a class that is not built in also becomes its icon. Retrain makes the grid.
void AddExample(TemplateClass& templateClass, const uint8_t* drawing, const int32_t feature[kFeatureCells]);

}  // namespace zintara
