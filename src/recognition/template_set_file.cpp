/*
 * Turns template sets into JSON text and back, and moves that text to and from disk. Reading runs
 * from ReadTemplateSetFile through DecodeTemplateSet into DecodeDocument, which bounds the text,
 * parses it, settles version and matching, and then reads the classes in turn with ReadClass. That
 * order matters, since the form of a class depends on the fields read before it. The result grows
 * in a local set that replaces the caller's at the very end. Writing goes through
 * EncodeTemplateSet, whose maps and icons take the forms the readers check for.
 */
#include "recognition/template_set_file.h"

#include <cstdio>
#include <new>
#include <nlohmann/json.hpp>

#include "base/file_read.h"
#include "recognition/json_limits.h"

namespace zintara {

namespace {

using Json = nlohmann::ordered_json;  // fields stay in the order written

// What a set can hold at most: the root, "classes", and per class its object, grid,
// list of examples, examples and icon rows, with room to spare for the nesting, the
// lengths and the containers. The values and texts in all are those of the largest
// set with a little more, so the document of any text that passes stays within about
// 16 bytes a value (under 10 MB), whatever the text holds.
constexpr size_t kValuesPerClass = 1 + 1 + (1 + kFeatureCells) + 1 + kMaxExamplesPerClass * (1 + kFeatureCells) +
                                   1 + kIconSide;  // object, name, grid, examples, icon
// CheckJsonLimits holds a text to these before Json::parse builds a single value, so a new field
// or a longer list in the format needs its limit raised here too, or good files are refused.
constexpr JsonLimits kSetLimits{
    /*nesting=*/5,  // root, "classes", a class, "examples", an example
    /*listItems=*/kMaxExamplesPerClass > kFeatureCells ? kMaxExamplesPerClass : kFeatureCells,
    /*objectFields=*/16,
    /*stringBytes=*/2 * kPolarFeatureBytes,  // a polar map in hexadecimal digits
    /*numberChars=*/24,                   // every number of a set is a small whole one
    /*containers=*/2 * (2 + kMaxClasses * (4 + kMaxExamplesPerClass)),
    /*values=*/kMaxClasses * kValuesPerClass + 64,
    /*strings=*/kMaxClasses * (1 + 1 + kMaxExamplesPerClass + kIconSide) + 64,  // name, map, examples, icon
};

// Parentheses, not braces: a braced Json could take the vector as one element and wrap the list in
// a second one.
Json GridJson(const FeatureGrid& grid) { return Json(std::vector<int32_t>(grid.begin(), grid.end())); }

// Padded with zeros because ReadIcon takes exactly 8 digits: a row of 1 becomes "00000001".
std::string IconRow(uint32_t bits) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", bits);
    return text;
}

// Stops at the first fault, with the cells before it already stored; that does no harm because
// DecodeDocument drops the unfinished set.
bool ReadGrid(const Json& value, FeatureGrid& grid, const std::string& where, std::string& error) {
    if (!value.is_array() || value.size() != kFeatureCells) {
        error = where + " is not a list of 256 numbers";
        return false;
    }
    for (int i = 0; i < kFeatureCells; ++i) {
        const Json& cell = value[i];
        // The type is tested before the value is fetched, so 12.0 is refused as well as "12". An
        // unsigned number too large for int64_t comes out negative and fails the lower bound.
        if (!cell.is_number_integer() || cell.get<int64_t>() < 0 || cell.get<int64_t>() > 255) {
            error = where + ": cell " + std::to_string(i) + " is not a whole number from 0 to 255";
            return false;
        }
        grid[i] = static_cast<int32_t>(cell.get<int64_t>());
    }
    return true;
}

// Needs c.name and c.builtIn, so ReadClass calls NewTemplateClass first. For a built-in shape the
// text is only compared with the name and c.icon is not touched.
bool ReadIcon(const Json& value, TemplateClass& c, const std::string& where, std::string& error) {
    if (c.builtIn >= 0) {
        if (value.is_string() && value.get<std::string>() == c.name) return true;
        error = where + ": the icon of a built-in shape is its name";
        return false;
    }
    if (!value.is_array() || value.size() != kIconSide) {
        error = where + ": the icon is not a list of 32 rows";
        return false;
    }
    for (int row = 0; row < kIconSide; ++row) {
        const Json& text = value[row];
        const std::string* s = text.is_string() ? text.get_ptr<const std::string*>() : nullptr;
        // The digits are checked before std::stoul sees them, since it would also take a sign,
        // leading spaces or a prefix: "0x1234ab" has 8 characters and would pass as a number.
        if (!s || s->size() != 8 || s->find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            error = where + ": icon row " + std::to_string(row) + " is not 8 hexadecimal digits";
            return false;
        }
        // Eight hexadecimal digits reach at most ffffffff, so neither std::stoul nor the cast can
        // lose a bit.
        c.icon[row] = static_cast<uint32_t>(std::stoul(*s, nullptr, 16));
    }
    return true;
}

// The bytes of a map as a set's file holds it: its cells alone (as sets were first
// written: its ink profile 0), with the ink profile, or (version 3) with the half-turn
// bytes too.
constexpr int kMapFormBytes[] = {kPolarCells, kPolarMapBytes, kPolarFeatureBytes};

// Which length the set's maps have, once the first is read, and where that was.
struct MapLength {
    int ink = -1;  // 2: 808 digits (version 3), 1: 800, 0: 768, -1: no map read yet
    std::string first;
};

// A map of 800 digits, or one of 768 (the cells alone, as sets were first written:
// its ink profile 0), or in a version 3 set one of 808; every map of the set has the
// length of the first.
bool ReadHexMap(const Json& value, PolarMap& map, MapLength& length, bool version3, const std::string& where,
                std::string& error) {
    // A value that is not a string leaves text null and digits 0, which matches none of the
    // lengths below.
    const std::string* text = value.is_string() ? value.get_ptr<const std::string*>() : nullptr;
    const size_t digits = text ? text->size() : 0;
    // The result doubles as an index into kMapFormBytes. 768 digits give 0 in a version 2 set but
    // -1 in a version 3 set, which has a single length.
    const int hasInk = version3 ? (digits == 2 * kPolarFeatureBytes ? 2 : -1)
                       : digits == 2 * kPolarMapBytes ? 1
                       : digits == 2 * kPolarCells    ? 0
                                                      : -1;
    // The length test must stay first: it is what keeps a null text from being dereferenced.
    if (hasInk < 0 || text->find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        error = where + " is not " + std::to_string(2 * (version3 ? kPolarFeatureBytes : kPolarMapBytes)) +
                " hexadecimal digits";
        return false;
    }
    // Reached with differing lengths only before version 3, where 800 and 768 are both readable;
    // hence the message names just these two.
    if (length.ink >= 0 && hasInk != length.ink) {
        // Neither is wrong alone: both are named.
        error = where + " has " + std::to_string(digits) + " hexadecimal digits, " + length.first + " " +
                std::to_string(2 * kMapFormBytes[length.ink]) + ": a set's maps have " +
                std::to_string(2 * kPolarMapBytes) + " each or " + std::to_string(2 * kPolarCells) + " each";
        return false;
    }
    // The first map read settles the length for the rest of the set, and its place is kept for the
    // message above.
    if (length.ink < 0) length = MapLength{hasInk, where};
    // A shorter form leaves the bytes after it at 0: 768 digits fill bytes 0 to 383 and nothing
    // beyond.
    map.fill(0);
    for (size_t i = 0; 2 * i < digits; ++i) map[i] = static_cast<uint8_t>(std::stoul(text->substr(2 * i, 2), nullptr, 16));
    return true;
}

// The length comes from the set and not from the map, so the maps of one file agree as ReadHexMap
// demands. Bytes past the chosen form are not written, and proportioned takes precedence over
// inkProfile.
std::string HexMap(const PolarMap& map, const TemplateSet& set) {
    static const char kDigits[] = "0123456789abcdef";
    const int bytes = kMapFormBytes[set.proportioned ? 2 : set.inkProfile ? 1 : 0];
    std::string text;
    text.reserve(2 * static_cast<size_t>(bytes));
    // High half first, as ReadHexMap reads it: 163 becomes "a3".
    for (int i = 0; i < bytes; ++i) text += kDigits[map[i] >> 4], text += kDigits[map[i] & 15];
    return text;
}

// Expects the matching and proportioned fields of `set` to be settled already. `ink` is carried
// from class to class so that lengths are compared across the whole set. On false, c may be half
// filled and must be dropped.
bool ReadClass(const Json& value, size_t index, const TemplateSet& set, MapLength& ink, TemplateClass& c,
               std::string& error) {
    const Matching matching = set.matching;
    const std::string where = "class " + std::to_string(index + 1);
    if (!value.is_object()) {
        error = where + " is not an object";
        return false;
    }
    const bool polar = matching == Matching::kPolar;
    // Looked for up front because operator[] on a const Json must not be given a missing key.
    // "turn", which only polar classes have, is checked further down.
    for (const char* field : {"name", polar ? "map" : "grid", "examples", "icon"})
        if (!value.contains(field)) {
            error = where + " has no \"" + field + "\"";
            return false;
        }
    // get would throw on another type, and DecodeTemplateSet catches nothing but std::bad_alloc,
    // so the type test has to come first.
    if (!value["name"].is_string() || !ValidClassName(value["name"].get<std::string>())) {
        error = where + ": the name is not a class name (" + kClassNameRule + ")";
        return false;
    }
    c = NewTemplateClass(value["name"].get<std::string>());
    const std::string named = where + " (" + c.name + ")";
    const Json& examples = value["examples"];
    // An empty list passes: a class may consist of its map or grid alone. The upper bound is
    // checked before the vectors are resized.
    if (!examples.is_array() || examples.size() > kMaxExamplesPerClass) {
        error = named + ": the examples are not a list of at most 256 " + (polar ? "maps" : "grids");
        return false;
    }
    if (polar) {
        if (!ReadHexMap(value["map"], c.map, ink, set.proportioned, named + ": the map", error)) return false;
        c.maps.resize(examples.size());
        for (size_t e = 0; e < examples.size(); ++e)
            if (!ReadHexMap(examples[e], c.maps[e], ink, set.proportioned, named + ": example " + std::to_string(e + 1),
                            error))
                return false;
        // Required in every polar class, although the loop above does not ask for it; a missing
        // one gets the same message as a bad one.
        const Json* turn = value.contains("turn") ? &value["turn"] : nullptr;
        if (!turn || !turn->is_number_integer() || turn->get<int64_t>() < 0 || turn->get<int64_t>() > kMaxPolarWindow) {
            error = named + ": \"turn\" is not a whole number from 0 to " + std::to_string(kMaxPolarWindow);
            return false;
        }
        c.widestTurn = static_cast<int>(turn->get<int64_t>());
    } else {
        if (!ReadGrid(value["grid"], c.grid, named + ": the grid", error)) return false;
        c.blockExamples.resize(examples.size());
        for (size_t e = 0; e < examples.size(); ++e)
            if (!ReadGrid(examples[e], c.blockExamples[e], named + ": example " + std::to_string(e + 1), error))
                return false;
    }
    if (!ReadIcon(value["icon"], c, named, error)) return false;
    // Comes after the grid and the examples are in. Polar classes get their spread in
    // DecodeDocument instead.
    if (!polar) UpdateSpread(c);  // the grid stays as written
    return true;
}

// "matching" and, for polar sets, "window" of a version 2 or 3 file.
bool ReadMatching(const Json& file, TemplateSet& set, std::string& error) {
    // Runs for versions 2 and 3 only; a version 1 file keeps the matching that a new TemplateSet
    // starts with.
    const Json* matching = file.contains("matching") ? &file["matching"] : nullptr;
    if (!matching || !matching->is_string() || (*matching != "blocks" && *matching != "polar")) {
        error = "\"matching\" is not \"blocks\" or \"polar\"";
        return false;
    }
    set.matching = *matching == "polar" ? Matching::kPolar : Matching::kBlocks;
    // A block set ends here, so a "window" in its file is ignored.
    if (set.matching == Matching::kBlocks) return true;
    const Json* window = file.contains("window") ? &file["window"] : nullptr;
    if (!window || !window->is_number_integer() || window->get<int64_t>() < 0 ||
        window->get<int64_t>() > kMaxPolarWindow) {
        error = "\"window\" is not a whole number from 0 to " + std::to_string(kMaxPolarWindow);
        return false;
    }
    set.window = static_cast<int>(window->get<int64_t>());
    // Optional: EncodeTemplateSet writes it only when true, and its absence reads as false.
    const Json* chosen = file.contains("window chosen") ? &file["window chosen"] : nullptr;
    if (chosen && !chosen->is_boolean()) {
        error = "\"window chosen\" is not true or false";
        return false;
    }
    set.windowChosen = chosen && chosen->get<bool>();
    return true;
}

}  // namespace

std::string EncodeTemplateSet(const TemplateSet& set) {
    const bool polar = set.matching == Matching::kPolar;
    Json classes = Json::array();
    for (const TemplateClass& c : set.classes) {
        Json examples = Json::array();
        if (polar)
            for (const PolarMap& example : c.maps) examples.push_back(HexMap(example, set));
        else
            for (const FeatureGrid& example : c.blockExamples) examples.push_back(GridJson(example));
        Json icon;
        // Must mirror ReadIcon, which decides by builtIn whether it expects a name or a list of
        // rows.
        if (c.builtIn >= 0) {
            icon = c.name;
        } else {
            icon = Json::array();
            for (uint32_t row : c.icon) icon.push_back(IconRow(row));
        }
        // Each inner pair starts with a string, which makes the library build an object from the
        // braces rather than a list of lists.
        if (polar)
            classes.push_back({{"name", c.name}, {"map", HexMap(c.map, set)}, {"turn", c.widestTurn}, {"examples", examples},
                               {"icon", icon}});
        else
            classes.push_back({{"name", c.name}, {"grid", GridJson(c.grid)}, {"examples", examples}, {"icon", icon}});
    }
    // Block sets stay in the first version, which every reader of these files reads;
    // polar sets in the second unless their maps are proportioned.
    Json file = {{"format", kTemplateSetFormat}, {"version", polar ? (set.proportioned ? 3 : 2) : 1}};
    if (polar) {
        file["matching"] = "polar";
        file["window"] = set.window;
        if (set.windowChosen) file["window chosen"] = true;
    }
    // Added last so that the short fields stand before the long list, as Json keeps the order of
    // insertion.
    file["classes"] = classes;
    return file.dump() + "\n";
}

namespace {

// DecodeTemplateSet without its guard against a lack of memory.
bool DecodeDocument(const std::string& text, TemplateSet& set, std::string& error) {
    // Tested before the text is copied; ReadTemplateSetFile makes the same test on the file's size
    // before it allocates.
    if (text.size() > kMaxTemplateSetFileBytes) {
        error = "larger than 8 MiB: not a template set";
        return false;
    }
    const std::string compact = CollapseWhiteSpace(text);
    if (const JsonFault fault = CheckJsonLimits(compact, kSetLimits); fault != JsonFault::kNone) {
        error = fault == JsonFault::kNotJson ? JsonFaultText(fault)
                : fault == JsonFault::kTrailingBytes
                    ? "not a template set (more than white space after its end)"
                    : std::string("not a template set (") + JsonFaultText(fault) + ")";
        return false;
    }
    // With exceptions off, bad JSON yields a discarded value, which the next test turns into a
    // message.
    const Json file = Json::parse(compact, nullptr, /*allow_exceptions=*/false);
    if (file.is_discarded()) {
        error = "not valid JSON (damaged or cut short)";
        return false;
    }
    if (!file.is_object() || !file.contains("format") || file["format"] != kTemplateSetFormat) {
        error = "not a template set (no \"format\": \"zintara-templates\")";
        return false;
    }
    if (!file.contains("version") || !file["version"].is_number_integer() || file["version"] < 1 ||
        file["version"] > kTemplateSetVersion) {
        error = "a template set of a version this program does not read (it reads versions 1 to 3)";
        return false;
    }
    // Everything is gathered here, so a fault at any later point leaves the caller's set alone.
    TemplateSet read;
    if (file["version"] >= 2 && !ReadMatching(file, read, error)) return false;
    read.proportioned = file["version"] == 3;
    if (read.proportioned && read.matching != Matching::kPolar) {
        error = "a version 3 set is matched by polar maps (\"matching\": \"polar\")";
        return false;
    }
    if (!file.contains("classes") || !file["classes"].is_array() || file["classes"].empty() ||
        file["classes"].size() > kMaxClasses) {
        error = "\"classes\" is not a list of 1 to " + std::to_string(kMaxClasses) + " classes";
        return false;
    }
    MapLength ink;
    for (size_t k = 0; k < file["classes"].size(); ++k) {
        TemplateClass c;
        if (!ReadClass(file["classes"][k], k, read, ink, c, error)) return false;
        // Looked up before the class is added, or it would find itself.
        if (read.Find(c.name) >= 0) {
            error = "the class name \"" + c.name + "\" appears twice";
            return false;
        }
        read.classes.push_back(std::move(c));
    }
    // False only when the maps had 768 digits. A block set reads no map, so its ink stays -1 and
    // this becomes true.
    read.inkProfile = ink.ink != 0;
    if (read.matching == Matching::kPolar)  // the maps stay as written
        for (TemplateClass& c : read.classes) c.spread = PolarSpread(c.maps, c.map, read.window);
    set = std::move(read);
    return true;
}

}  // namespace

Refusal DecodeTemplateSet(const std::string& text, TemplateSet& set) {
    Refusal refusal;
    try {
        if (!DecodeDocument(text, set, refusal.detail)) refusal.reason = Reason::kNotATemplateSet;
    } catch (const std::bad_alloc&) {
        // Replaces whatever detail was written before memory ran out.
        refusal = Refusal{Reason::kOutOfMemory, ""};
    }
    return refusal;
}

// Looks at the first 256 bytes only, so a file with more white space than that in front counts as
// something else, as does an empty one.
bool StartsLikeTemplateSetFile(const char* path) {
    ReadableFile file;
    if (OpenRegularFile(path, file) != Reason::kNone) return false;
    char head[256];
    const size_t n = ReadFully(file.Descriptor(), head, sizeof head, 0);
    for (size_t i = 0; i < n; ++i) {
        const char c = head[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        return c == '{';
    }
    return false;
}

Refusal ReadTemplateSetFile(const char* path, TemplateSet& set) {
    ReadableFile file;
    if (const Reason failure = OpenRegularFile(path, file); failure != Reason::kNone) return Refusal{failure, ""};
    if (file.Size() > kMaxTemplateSetFileBytes)
        return Refusal{Reason::kNotATemplateSet, "larger than 8 MiB: not a template set"};
    std::string text;
    try {
        text.resize(static_cast<size_t>(file.Size()));
    } catch (const std::bad_alloc&) {
        return Refusal{Reason::kOutOfMemory, ""};
    }
    // Cut to the count really read, so the zero bytes that resize put in do not reach the parser
    // if the file came up short.
    text.resize(ReadFully(file.Descriptor(), text.data(), text.size(), 0));
    return DecodeTemplateSet(text, set);
}

// The text is complete in memory before the file is touched, so running out of memory while
// encoding leaves an existing file as it was.
Reason WriteTemplateSetFile(const char* path, const TemplateSet& set) {
    std::string text;
    try {
        text = EncodeTemplateSet(set);
    } catch (const std::bad_alloc&) {
        return Reason::kOutOfMemory;
    }
    return WriteFileAtomically(path, text.data(), text.size());
}

}  // namespace zintara
