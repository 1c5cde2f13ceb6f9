/*
 * Shows an analysis to Python in three forms: properties, a dict and the analyzer's JSON line.
 * They all read the same Outcome, in which just the first count entries of the per-class arrays
 * are meaningful. The dict and the line keep the core's bottom-first feature rows, while the
 * features property turns them over. Equality compares JSON lines, so two results that differ only
 * in their polar details are equal, though pickling keeps those details.
 */
#include "results.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstdlib>

#include "arrays.h"
#include "errors.h"
#include "image/imported_json.h"

namespace zintara::binding {

namespace {

// A score as the JSON line's reader gets it back: the float's shortest text, read.
double ScoreAsRead(float score) { return std::strtod(FloatText(score).c_str(), nullptr); }

// A Python dict keeps the order of insertion, so the keys must be set in the order in which
// JsonLine writes them. A field added to one belongs in the other as well.
py::dict ResultDict(const Result& r) {
    const Outcome& o = r.outcome;
    py::dict d;
    // The optional keys are left out, not set to None, when there is nothing to say; the
    // properties of the same names give None instead.
    if (r.file) d["file"] = FsName(*r.file);
    d["shape"] = o.Shape();
    if (o.namesClasses) d["classes"] = *o.classes;
    py::list scores, distances;
    for (int k = 0; k < o.count; ++k) {
        // A score held as the float nearest to 0.1 comes out as 0.1 here, where plain widening to
        // double would give 0.10000000149011612.
        scores.append(ScoreAsRead(o.scores[k]));
        distances.append(o.distances[k]);
    }
    d["scores"] = scores;
    d["distances"] = distances;
    d["features"] = o.features;
    if (o.unsure) d["unsure"] = true;
    if (o.imported) d["imported"] = ImportedDict(*o.imported);
    return d;
}

}  // namespace

py::dict ImportedDict(const ImportedFrom& from) {
    py::dict imported;
    imported["format"] = FormatName(from.format);
    imported["width"] = from.width;
    imported["height"] = from.height;
    imported["inverted"] = from.inverted;
    return imported;
}

// Besides to_json() this serves __eq__ and _json_lines, so a change to the text also changes which
// results count as equal. Names go in as file system bytes, which is why callers hand the line to
// Python as bytes and not as str.
std::string JsonLine(const Result& r) {
    const Outcome& o = r.outcome;
    std::string line = "{";
    if (r.file) line += "\"file\": " + JsonString(*r.file) + ", ";
    const size_t count = static_cast<size_t>(o.count);
    line += "\"shape\": " + JsonString(o.Shape()) + ", ";
    if (o.namesClasses)
        line += "\"classes\": " + JsonList(count, [&](size_t k) { return JsonString((*o.classes)[k]); }) + ", ";
    // Writes the scores, distances and features in one go; the count passed keeps it from reading
    // the unused ends of the per-class arrays.
    line += ResultFieldsJson(o.count, o.scores.data(), o.distances.data(), o.features.data(), kFeatureCells);
    if (o.unsure) line += ", \"unsure\": true";
    if (o.imported) line += ", " + ImportedJson(*o.imported);
    return line + "}";
}

std::string JsonErrorLine(const std::string& file, const Refusal& refusal) {
    return "{\"file\": " + JsonString(file) + ", \"error\": " + JsonString(refusal.message) +
           ", \"reason\": " + JsonString(refusal.reason) + "}";
}

// No constructor is bound, so Python gets a Result from an analysis or by unpickling, and the
// properties are read-only. Adding a field that should survive a trip between processes means
// changing both pickle functions below.
void BindResult(py::module_& m) {
    py::class_<Result>(m, "Result",
                       "One drawing's analysis: the fields of zintara-analyze --json's line for it.\n\n"
                       "features is the 16 x 16 grid top row first (as the image); to_dict() and to_json()\n"
                       "hold it as the analyzer writes it, 256 numbers bottom row first.")
        .def_property_readonly("shape", [](const Result& r) { return r.outcome.Shape(); },
                               "The best class's name.")
        .def_property_readonly("classes", [](const Result& r) { return py::tuple(py::cast(*r.outcome.classes)); },
                               "The set's class names, in the order of scores and distances.")
        .def_property_readonly(
            "scores",
            [](const Result& r) {
                py::tuple t(static_cast<size_t>(r.outcome.count));
                for (int k = 0; k < r.outcome.count; ++k) t[static_cast<size_t>(k)] = py::float_(ScoreAsRead(r.outcome.scores[k]));
                return t;
            },
            "Each class's score, 100 for the best, as the analyzer writes it (the shortest\n"
            "number that numpy.float32 reads back as the core's float).")
        .def_property_readonly(
            "distances",
            [](const Result& r) {
                py::tuple t(static_cast<size_t>(r.outcome.count));
                for (int k = 0; k < r.outcome.count; ++k) t[static_cast<size_t>(k)] = r.outcome.distances[k];
                return t;
            },
                               "Each class's distance.")
        .def_property_readonly("features", [](const Result& r) { return GridArray(r.outcome.features.data()); },
                               "The 16 x 16 feature grid, int32, top row first.")
        .def_property_readonly("unsure", [](const Result& r) { return r.outcome.unsure; },
                               "Whether the best distance lies beyond what the class makes likely.")
        .def_property_readonly(
            "file", [](const Result& r) { return r.file ? py::object(FsName(*r.file)) : py::object(py::none()); },
            "The file analysed, or None for an image given as an array.")
        .def_property_readonly(
            "imported",
            [](const Result& r) {
                return r.outcome.imported ? py::object(ImportedDict(*r.outcome.imported)) : py::object(py::none());
            },
            "With the import step: what the picture was (format, width, height, inverted).")
        .def_property_readonly(
            "polar",
            [](const Result& r) -> py::object {
                // Nothing is stored for a set that is not polar, or when the analysis was not
                // asked for the details.
                if (!r.outcome.polar) return py::none();
                const PolarDetails& p = *r.outcome.polar;
                // The stored map is one flat run of bytes in three parts: kPolarCells of map, then
                // the ink profile up to kPolarMapBytes, then the half turn to the end. Each row
                // here is a band, so with 64 angles the cell (2, 5) is byte 2 * 64 + 5 = 133.
                py::array_t<uint8_t> map({kPolarBands, kPolarAngles});
                std::copy(p.map.begin(), p.map.begin() + kPolarCells, map.mutable_data());
                // kInkBins must equal kPolarMapBytes less kPolarCells, or the copy below would
                // fill the array short or write past its end.
                py::array_t<uint8_t> ink(kInkBins);
                std::copy(p.map.begin() + kPolarCells, p.map.begin() + kPolarMapBytes, ink.mutable_data());
                // This part takes its length from what is left over, so it follows the size of the
                // map by itself.
                py::array_t<uint8_t> halfTurn(static_cast<py::ssize_t>(p.map.size() - kPolarMapBytes));
                std::copy(p.map.begin() + kPolarMapBytes, p.map.end(), halfTurn.mutable_data());
                py::dict details;
                details["map"] = map;
                details["ink"] = ink;
                details["half turn"] = halfTurn;
                py::tuple turns(static_cast<size_t>(r.outcome.count));
                for (int k = 0; k < r.outcome.count; ++k) turns[static_cast<size_t>(k)] = p.turns[static_cast<size_t>(k)];
                details["turns"] = turns;
                return details;
            },
            "Against a polar set, the details of the match (None otherwise): 'map', the\n"
            "drawing's polar map (6 bands of log radius x 64 angles over half a turn,\n"
            "uint8); 'ink', its ink profile (cleared for a set whose maps have none);\n"
            "'half turn', which way its ink lies about its centre; and 'turns', the turn in\n"
            "bins of 180 / 64 degrees at which it best meets each class's map, in the order\n"
            "of classes.")
        .def("to_dict", &ResultDict,
             "The result as json.loads reads the analyzer's JSON line: the same keys, values and order.")
        .def(
            "to_json", [](const Result& r) { return py::bytes(JsonLine(r)); },
            "The analyzer's JSON line, byte for byte, without its newline (bytes: file names\n"
            "need not be UTF-8).")
        .def("__eq__",
             [](const Result& a, const Result& b) { return JsonLine(a) == JsonLine(b); })
        .def("__repr__",
             [](const Result& r) {
                 return "<zintara.Result " + r.outcome.Shape() + (r.outcome.unsure ? " (unsure)" : "") + ">";
             })
        .def(py::pickle(
            [](const Result& r) {
                // The ten values are read back by position, so their order here and the indices in
                // the function below must change together.
                const Outcome& o = r.outcome;
                py::object imported = py::none();
                if (o.imported)
                    imported = py::make_tuple(static_cast<int>(o.imported->format), o.imported->width,
                                              o.imported->height, o.imported->inverted);
                py::object polar = py::none();
                if (o.polar)
                    polar = py::make_tuple(
                        py::bytes(reinterpret_cast<const char*>(o.polar->map.data()), o.polar->map.size()),
                        std::vector<int>(o.polar->turns.begin(), o.polar->turns.begin() + o.count));
                // The vectors are cut to count, so the unused slots are not stored. The file goes
                // as bytes, since turning it into str as UTF-8 could fail.
                return py::make_tuple(o.best, *o.classes, std::vector<float>(o.scores.begin(), o.scores.begin() + o.count),
                                      std::vector<int32_t>(o.distances.begin(), o.distances.begin() + o.count),
                                      o.features, o.unsure, o.namesClasses, imported,
                                      r.file ? py::object(py::bytes(*r.file)) : py::object(py::none()), polar);
            },
            [](const py::tuple& t) {
                // A tuple of another length has another layout, and reading it by position would
                // mix up the fields.
                if (t.size() != 10) throw py::value_error("Result: not a pickled result");
                Result r;
                Outcome& o = r.outcome;
                auto names = std::make_shared<const std::vector<std::string>>(t[1].cast<std::vector<std::string>>());
                const auto scores = t[2].cast<std::vector<float>>();
                const auto distances = t[3].cast<std::vector<int32_t>>();
                o.best = t[0].cast<int>();
                // These bounds guard the copies into fixed arrays below, and best as an index into
                // the names. A result without classes fails too: best would have to be at least 0
                // and below 0 at once.
                if (names->size() > static_cast<size_t>(kMaxClasses) || scores.size() != names->size() ||
                    distances.size() != names->size() || o.best < 0 || static_cast<size_t>(o.best) >= names->size())
                    throw py::value_error("Result: not a pickled result");
                o.classes = std::move(names);
                // Set before the polar part is read, as the number of turns is checked against it.
                o.count = static_cast<int>(scores.size());
                std::copy(scores.begin(), scores.end(), o.scores.begin());
                std::copy(distances.begin(), distances.end(), o.distances.begin());
                // The cast to a fixed array fails unless the list holds exactly kFeatureCells
                // numbers.
                o.features = t[4].cast<std::array<int32_t, kFeatureCells>>();
                o.unsure = t[5].cast<bool>();
                o.namesClasses = t[6].cast<bool>();
                if (!t[7].is_none()) {
                    auto f = t[7].cast<py::tuple>();
                    o.imported = ImportedFrom{static_cast<PictureFormat>(f[0].cast<int>()), f[1].cast<int>(),
                                              f[2].cast<int>(), f[3].cast<bool>()};
                }
                // The string caster takes bytes as they are, so a name that is not UTF-8 comes
                // back unchanged.
                if (!t[8].is_none()) r.file = t[8].cast<std::string>();
                if (!t[9].is_none()) {
                    auto p = t[9].cast<py::tuple>();
                    const auto map = p[0].cast<std::string>();
                    const auto turns = p[1].cast<std::vector<int>>();
                    // Both go into arrays of fixed size: the map has to fill its array exactly,
                    // and there must be one turn for each class.
                    if (map.size() != PolarMap{}.size() || turns.size() != static_cast<size_t>(o.count))
                        throw py::value_error("Result: not a pickled result");
                    PolarDetails details;
                    std::copy(map.begin(), map.end(), details.map.begin());
                    std::copy(turns.begin(), turns.end(), details.turns.begin());
                    o.polar = details;
                }
                return r;
            }));
}

}  // namespace zintara::binding
