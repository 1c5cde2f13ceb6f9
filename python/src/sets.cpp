/*
 * Gives Python its template sets. Arguments are checked and turned into C++ values first, then
 * training, evaluation and leave-one-out run with the GIL released, and their results become
 * Python objects or exceptions once it is held again. A handle shares one const set, which the
 * methods here only read; training and unpickling fill a new local set and move it into a new
 * handle. Both ways of evaluating end in the same Python Confusion class.
 */
#include "sets.h"

#include <pybind11/stl.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "errors.h"
#include "inputs.h"
#include "parallel.h"
#include "recognition/matcher.h"

namespace zintara::binding {

namespace {

// Takes over the set, so the caller's variable must not be read afterwards. Moving it into a
// shared const object lets copies of the handle refer to one set that no longer changes.
SetHandle Handle(TemplateSet&& set) { return SetHandle{UseSet(std::make_shared<const TemplateSet>(std::move(set)))}; }

SetHandle Load(const py::handle& path) { return SetHandle{UseSet(LoadSet(path))}; }

// A drawing given to train or evaluate: an image, or a BMP file read as the analyzer reads it.
Pixels DrawingOf(const py::handle& item) {
    // The pixels are returned by value, so a drawing no longer depends on the Python buffer it
    // came from. Training needs that, as it reads the drawings without the GIL.
    Pixels pixels;
    if (IsPathLike(item)) {
        const std::string path = FsPath(item);
        // The true marks the refusal as one that has a path; Evaluate passes false there for
        // drawings given as arrays.
        if (auto refusal = ReadImage(path, pixels)) throw ImageRefusedError{*refusal, path, true};
    } else {
        ImageArg image(item);
        std::memcpy(pixels.data(), image.Data(), kImageBytes);
    }
    return pixels;
}

// An object with the buffer protocol is taken whole as a batch, anything else item by item through
// DrawingOf, so a list may mix images and file names. Either way the result owns its pixels.
std::vector<Pixels> DrawingsOf(const py::handle& items) {
    std::vector<Pixels> drawings;
    if (PyObject_CheckBuffer(items.ptr())) {
        BatchArg batch(items);
        drawings.resize(batch.Count());
        for (size_t i = 0; i < batch.Count(); ++i) {
            const uint8_t* image = batch.Image(i, drawings[i]);
            // Image returns either the buffer it was handed, already filled, or a pointer to
            // pixels elsewhere. Only the second needs copying, and memcpy must not be given the
            // same memory as source and target.
            if (image != drawings[i].data()) std::memcpy(drawings[i].data(), image, kImageBytes);
        }
        return drawings;
    }
    // A str is itself iterable, so without the path test a single file name would be walked
    // character by character, each taken for a file name.
    if (IsPathLike(items) || !py::isinstance<py::iterable>(items))
        throw py::value_error("drawings: an (N, 128, 128) array, or a sequence of images or of BMP file names");
    for (py::handle item : items) drawings.push_back(DrawingOf(item));
    return drawings;
}

// Turns every argument into C++ data before the training starts, because Train runs without the
// GIL. The classes are taught in the dict's order, which is that of insertion.
SetHandle TrainSet(const py::dict& classes, const py::handle& matching, const py::handle& base, const py::handle& window) {
    std::vector<TrainClass> taught;
    for (auto [name, drawings] : classes) {
        if (!py::isinstance<py::str>(name)) throw py::value_error("train: class names are str");
        taught.push_back({name.cast<std::string>(), DrawingsOf(drawings)});
    }
    std::string how;
    if (!matching.is_none()) {
        if (!py::isinstance<py::str>(matching)) throw py::type_error("matching: 'blocks' or 'polar', or None");
        how = matching.cast<std::string>();
        if (how != "blocks" && how != "polar") throw py::value_error("matching: 'blocks' or 'polar', not '" + how + "'");
    }
    // Shares ownership of the base for the whole training, whether it came from a handle or was
    // just loaded. Left null when no base is given.
    std::shared_ptr<const TemplateSet> baseSet;
    if (!base.is_none()) baseSet = py::isinstance<SetHandle>(base) ? base.cast<const SetHandle&>().use.set : LoadSet(base);
    // Means that no window was given; the windows accepted below start at 0.
    int turns = -1;
    if (!window.is_none()) {
        // bool is a subclass of int and would pass the index check, so True would be read as 1
        // bin. Integer types with __index__, such as NumPy's, are accepted.
        if (!PyIndex_Check(window.ptr()) || PyBool_Check(window.ptr()))
            throw py::type_error("window: a whole number of bins, or None");
        // PyNumber_Index returns a new reference, which whole takes over, or null with a Python
        // error set, which is then passed on.
        const py::int_ whole = py::reinterpret_steal<py::int_>(PyNumber_Index(window.ptr()));
        if (!whole) throw py::error_already_set();
        int overflow = 0;
        const long n = PyLong_AsLongAndOverflow(whole.ptr(), &overflow);
        if (overflow < 0 || n < 0) throw py::value_error("window: 0 or more bins");
        // Beyond what an int holds is beyond every window: the training's own check says so.
        turns = overflow > 0 || n > kMaxPolarWindow ? kMaxPolarWindow + 1 : static_cast<int>(n);
    }
    TemplateSet set;
    std::vector<std::string> twins;
    std::string error;
    {
        // No Python object may be touched in this block. A failure therefore comes back as text
        // and is raised after the GIL is held again.
        py::gil_scoped_release release;
        error = binding::Train(taught, how, baseSet.get(), turns, set, twins);
    }
    if (!error.empty()) throw py::value_error("train: " + error);
    if (!twins.empty()) {
        // Where a filter turns warnings into errors, warn raises here and the new set is dropped
        // with the exception.
        py::object warn = py::module_::import("warnings").attr("warn");
        for (const std::string& twin : twins) warn("train: the same drawing taught twice to " + twin + "; taught once");
    }
    return Handle(std::move(set));
}

py::object MakeConfusion(const Confusion& c, int skipped) {
    return py::module_::import("zintara._confusion").attr("Confusion")(c.classes, c.truths, c.counts, skipped);
}

py::object Evaluate(const SetHandle& handle, const py::handle& images, const std::vector<std::string>& truths,
                    const py::handle& threads) {
    // Names are checked before any drawing is analysed, so a bad one fails without the long work.
    for (const std::string& truth : truths)
        if (!ValidName(truth))
            throw py::value_error("truths: '" + truth + "' is not a class name (" + NameRule() + ")");
    const unsigned n = ThreadsArg(threads);
    BatchItems items(images);
    // Drawings and truths are paired by index. With 3 drawings and 2 truths, the counting loop
    // would read truths[2], past the end.
    if (items.Count() != truths.size())
        throw py::value_error("evaluate: " + std::to_string(items.Count()) + " drawings but " +
                              std::to_string(truths.size()) + " truths");
    // One slot for each drawing, sized beforehand: the worker for drawing i writes only at i, so
    // no lock is needed and the vectors never move.
    std::vector<Outcome> outcomes(items.Count());
    std::vector<std::optional<Refusal>> refusals(items.Count());
    std::vector<int> best(items.Count(), -1);
    {
        py::gil_scoped_release release;
        RunParallel(items.Count(), n, [&](size_t i) {
            try {
                if (items.ArePaths()) {
                    refusals[i] = AnalyzePath(items.Path(i), handle.use, kUnsureAbove, nullptr, outcomes[i]);
                } else {
                    Pixels pixels;
                    if (!Analyze(items.Image(i, pixels), handle.use, kUnsureAbove, outcomes[i]))
                        refusals[i] = OutOfMemory();
                }
            } catch (const std::bad_alloc&) {
                // Memory running out becomes a refusal of this one drawing, as when Analyze
                // returns false, and is reported by the loop below.
                refusals[i] = OutOfMemory();
            }
        });
    }
    Confusion confusion = NewMatrix(*handle.use.set);
    // Goes in input order on one thread, so the counts need no lock and the error does not depend
    // on which worker finished first. If drawings 2 and 5 are refused, 2 is reported and no matrix
    // is returned.
    for (size_t i = 0; i < items.Count(); ++i) {
        if (refusals[i]) {
            const bool hasPath = items.ArePaths();
            throw ImageRefusedError{*refusals[i], hasPath ? items.Path(i) : std::string(), hasPath};
        }
        confusion.Add(truths[i], outcomes[i].best);
    }
    return MakeConfusion(confusion, 0);
}

}  // namespace

// No constructor is bound, so Python gets a set only from the static functions or from a pickle.
void BindSets(py::module_& m) {
    py::class_<SetHandle>(m, "TemplateSet",
                          "A template set: 1 to MAX_CLASSES named classes matched by blocks or by polar maps.\n\n"
                          "Sets never change once made (train() makes a new one), so threads share them.")
        .def_static("load", &Load, py::arg("path"),
                    "load(path) -> TemplateSet\n\nA set file as --templates reads it (':drawn' names the set "
                    "that comes\nwith the program). Raises zintara.TemplateSetRefused, with .reason, for a file "
                    "it refuses.")
        .def_static(
            "builtin", [] { return SetHandle{BuiltInInUse()}; },
            "builtin() -> TemplateSet\n\nThe four shapes, as the analyzer uses them given no set.")
        .def_static(
            "drawn", [] { return Load(py::str(":drawn")); },
            "drawn() -> TemplateSet\n\nThe :drawn set: the four shapes as polar maps of drawings.")
        .def_static("train", &TrainSet, py::arg("classes"), py::arg("matching") = py::none(), py::arg("base") = py::none(),
                    py::arg("window") = py::none(),
                    "train(classes, matching=None, base=None, window=None) -> TemplateSet\n\n"
                    "A set taught as zintara-analyze train teaches it: classes maps each class name\n"
                    "to its drawings (an (N, 128, 128) array, or images or BMP file names), in order.\n"
                    "From base (a TemplateSet, name or file) when given, else an empty polar set, or\n"
                    "the four shapes with matching='blocks'. window: the turns a polar set tries,\n"
                    "in bins either way. A drawing taught twice to a class is taught once, with a\n"
                    "warning. Raises ValueError for what the analyzer would refuse.")
        .def(
            "save",
            [](const SetHandle& h, const py::handle& path) {
                const std::string name = FsPath(path);
                const std::string error = SaveSet(name, *h.use.set);
                if (!error.empty()) {
                    PyErr_SetObject(PyExc_OSError, py::make_tuple(error, FsName(name)).ptr());
                    throw py::error_already_set();
                }
            },
            py::arg("path"),
            "save(path)\n\nThe set file, written as train --out writes it: the whole file or, on\n"
            "failure (OSError), the old one left as it was.")
        .def("to_json", [](const SetHandle& h) { return EncodeSet(*h.use.set); }, "The set file's text.")
        .def("evaluate", &Evaluate, py::arg("images"), py::arg("truths"), py::arg("threads") = py::none(),
             "evaluate(images, truths, threads=None) -> zintara.Confusion\n\n"
             "The drawings (an (N, 128, 128) array, or images or file names) recognised by the\n"
             "set against their true classes, as zintara-analyze evaluate counts them.")
        .def(
            "leave_one_out",
            [](const SetHandle& h) {
                int skipped = 0;
                // Declared outside the block so that it outlives it: MakeConfusion creates Python
                // objects and must run with the GIL held.
                Confusion confusion;
                {
                    py::gil_scoped_release release;
                    confusion = LeaveOneOutMatrix(*h.use.set, skipped);
                }
                return MakeConfusion(confusion, skipped);
            },
            "leave_one_out() -> zintara.Confusion\n\n"
            "Each example recognised with itself taken out of its class, as evaluate\n"
            "--leave-one-out; .skipped counts the examples that were their class's only one.")
        .def_property_readonly(
            "classes",
            [](const SetHandle& h) {
                py::list names;
                for (const TemplateClass& c : h.use.set->classes) names.append(c.name);
                return py::tuple(names);
            },
            "The class names, in order.")
        .def_property_readonly("matching", [](const SetHandle& h) { return kMatchingNames[static_cast<int>(h.use.set->matching)]; },
                               "'blocks' or 'polar'.")
        .def_property_readonly(
            "window",
            [](const SetHandle& h) {
                // Whether a window applies is asked of the set's matcher. Both branches are cast
                // to py::object because int_ and none share no type the conditional could pick.
                return MatcherOf(*h.use.set).turns ? py::object(py::int_(h.use.set->window)) : py::object(py::none());
            },
            "A polar set's turns tried, in bins either way; None for a block set.")
        .def_property_readonly(
            "examples",
            [](const SetHandle& h) {
                py::dict counts;
                // A dict keeps insertion order, so the counts come in the order of the classes.
                for (const TemplateClass& c : h.use.set->classes) counts[py::str(c.name)] = c.ExampleCount();
                return counts;
            },
            "Each class's count of taught drawings.")
        .def("__len__", [](const SetHandle& h) { return h.use.set->classes.size(); })
        .def("__repr__",
             [](const SetHandle& h) {
                 std::string names;
                 // The separator goes before each name but the first: a polar set of a and b reads
                 // "<zintara.TemplateSet polar: a, b>".
                 for (const TemplateClass& c : h.use.set->classes) names += (names.empty() ? "" : ", ") + c.name;
                 return "<zintara.TemplateSet " + std::string(kMatchingNames[static_cast<int>(h.use.set->matching)]) +
                        ": " + names + ">";
             })
        .def(py::pickle(
            [](const SetHandle& h) { return py::make_tuple(EncodeSet(*h.use.set), h.use.set->namesClasses); },
            [](const py::tuple& state) {
                // The state is the set's text and its namesClasses flag, in the order the function
                // above packs them; both must change together.
                if (state.size() != 2) throw py::value_error("TemplateSet: not a pickled set");
                TemplateSet set;
                std::string error;
                // Text that does not decode raises the error for refused sets, with "<pickle>"
                // where a file name would stand.
                if (!DecodeSet(state[0].cast<std::string>(), set, error)) throw SetRefusedError{error, "<pickle>"};
                // Set after decoding, so the pickled flag replaces whatever DecodeSet left there.
                set.namesClasses = state[1].cast<bool>();
                return Handle(std::move(set));
            }));
}

}  // namespace zintara::binding
