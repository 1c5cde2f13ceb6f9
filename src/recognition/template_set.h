#pragma once

// Template sets: 1 to 16 named classes matched in one of two ways. By blocks, each
// class has a 16 x 16 grid of 0..255 that a drawing's feature grid is compared with,
// and the feature grids of the drawings it was taught; the built-in set is the four
// reference grids in their order. By polar maps, each class has the mean polar map of
// the drawings it was taught (polar_map.h) and their maps, and the set a window of
// turns. template_match.h matches a drawing against any set.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "recognition/polar_map.h"
#include "recognition/polar_match.h"
#include "recognition/shape_templates.h"

namespace zintara {

inline constexpr int kMaxClasses = 16;
inline constexpr size_t kMaxExamplesPerClass = 256;
inline constexpr size_t kMaxClassNameBytes = 48;
inline constexpr int kIconSide = 32;

using FeatureGrid = std::array<int32_t, kFeatureCells>;
// A legend picture of 32 x 32 pixels, one bit each, rows top first, bit 31 leftmost.
using ClassIcon = std::array<uint32_t, kIconSide>;

// A class holds the examples of its set's matcher (matcher.h) alone: block examples
// in a set matched by blocks, maps in a polar set.
struct TemplateClass {
    std::string name;
    FeatureGrid grid{};
    std::vector<FeatureGrid> blockExamples;  // by blocks: the feature grids taught
    int builtIn = -1;     // the built-in shape of the same name, or -1
    ClassIcon icon{};     // for a class that is not built in: its first drawing, reduced
    double spread = 0.0;  // mean distance of the examples to the grid or map; 0 below 3 examples
    // Polar sets: the class's map, its examples' maps, and the widest turn of an
    // example against the map.
    PolarMap map{};
    std::vector<PolarMap> maps;
    int widestTurn = 0;

    size_t ExampleCount() const { return blockExamples.size() + maps.size(); }
};

// How a drawing is compared with a set's classes: by the feature grid's block means
// against each class's grid, or by its polar map against each class's map.
enum class Matching { kBlocks, kPolar };
inline constexpr const char* kMatchingNames[] = {"blocks", "polar"};

struct TemplateSet {
    std::vector<TemplateClass> classes;
    Matching matching = Matching::kBlocks;
    // Polar sets: the turns tried, in bins either way, and whether it was chosen
    // rather than taken from the examples' turns.
    int window = kDefaultPolarWindow;
    bool windowChosen = false;
    // Polar sets: whether the maps keep the ink profile; a set read from a file whose
    // maps have none matches without it, as it did when it was written.
    bool inkProfile = true;
    // Polar sets of version 3: maps taken from the drawing stretched toward a square
    // (proportions.h) with its half-turn bytes, and a class met by its map or by its
    // nearest example, whichever is nearer.
    bool proportioned = false;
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

// The same for a polar class: the drawing's polar map as one more example.
void AddPolarExample(TemplateClass& templateClass, const uint8_t* drawing, const PolarMap& map);

// One drawing (with its spectrum and feature grid) as one more example of class k, in
// the set's own way; Retrain(set, k) then works the class out again.
void AddExample(TemplateSet& set, int k, const uint8_t* drawing, const uint8_t* spectrum,
                const int32_t feature[kFeatureCells]);

// The earlier example of the class that equals its last one, or -1: the same drawing
// taught twice, which would only shrink the class's spread.
int EarlierTwinOfLastExample(const TemplateClass& templateClass);

// Takes the class's last example back (never its icon: a twin is never the first).
void DropLastExample(TemplateClass& templateClass);

// Both at once.
void Teach(TemplateSet& set, int k, const uint8_t* drawing, const uint8_t* spectrum,
           const int32_t feature[kFeatureCells]);

// Class k worked out again from its examples. For a polar set, the window follows
// the widest turn of any class unless it was chosen, and every class's spread
// follows the window.
void Retrain(TemplateSet& set, int k);

// An empty polar set.
TemplateSet NewPolarSet();

}  // namespace zintara
