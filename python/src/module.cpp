// The zintara module's functions: the analysis of images and files.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "arrays.h"
#include "core.h"
#include "errors.h"
#include "inputs.h"
#include "parallel.h"
#include "results.h"
#include "sets.h"

namespace zintara::binding {

namespace {

// Appended to the docstrings of spectrum() and analyze().
constexpr const char* kImageNote =
    "Images are numpy arrays of uint8, 128 x 128, rows top first (C order); the core\n"
    "stores them bottom row first, so a C-order array is copied once with its rows\n"
    "turned over, and image[::-1] of one is read where it lies.";

// The core reports a lack of memory by returning false. pybind11 turns the bad_alloc thrown here
// into Python's MemoryError.
[[noreturn]] void OutOfMemoryError() { throw std::bad_alloc(); }

py::array_t<uint8_t> SpectrumOf(const py::handle& image) {
    // The image is taken from Python before the GIL is released, and this object outlives the
    // release, so the pointer the core reads stays good.
    ImageArg pixels(image);
    Pixels spectrum;
    bool done;
    {
        py::gil_scoped_release release;
        done = Spectrum(pixels.Data(), spectrum.data());
    }
    if (!done) OutOfMemoryError();
    // Making the array needs the GIL, so it waits until the block above has ended and taken it
    // back.
    return ImageArray(spectrum.data());
}

py::array_t<int32_t> FeaturesOf(const py::handle& image) {
    ImageArg pixels(image);
    std::array<int32_t, kFeatureCells> grid;
    // Unlike SpectrumOf, this keeps the GIL while the core runs, so other Python threads wait for
    // it.
    if (!Features(pixels.Data(), grid.data())) OutOfMemoryError();
    return GridArray(grid.data());
}

Result AnalyzeOne(const py::handle& image, const py::handle& templates, double unsureAbove) {
    // The set is resolved before the image is looked at, so when both are wrong the error is the
    // set's.
    SetArg set(templates);
    ImageArg pixels(image);
    Result result;
    bool done;
    {
        py::gil_scoped_release release;
        // The last argument asks for the polar details that Result.polar shows. result.file stays
        // unset, so the JSON line of this result has no "file" key.
        done = Analyze(pixels.Data(), set.Set(), unsureAbove, result.outcome, true);
    }
    if (!done) OutOfMemoryError();
    return result;
}

py::array_t<uint8_t> ReadImageOf(const py::handle& path) {
    const std::string name = FsPath(path);
    Pixels pixels;
    // An empty optional means success. On a refusal the name goes along with hasPath set, so that
    // the Python exception can show it.
    if (auto refusal = ReadImage(name, pixels)) throw ImageRefusedError{*refusal, name, true};
    return ImageArray(pixels.data());
}

py::object ImportPictureOf(const py::handle& source, const std::string& polarity, const std::string& fit, int fill,
                           const std::string& strokes, bool info) {
    // Checked before the source is touched: a misspelt polarity raises ValueError even if the file
    // does not exist.
    const ImportSettings settings = ImportArg(polarity, fit, fill, strokes);
    Pixels pixels;
    ImportedFrom from;
    if (py::isinstance<py::bytes>(source) || py::isinstance<py::bytearray>(source) ||
        py::isinstance<py::memoryview>(source)) {
        // The buffer_info holds the exported view to the end of this branch, so a bytearray cannot
        // be resized while the core reads it with the GIL released.
        py::buffer_info data = py::buffer(py::reinterpret_borrow<py::buffer>(source)).request();
        // The core gets a bare pointer and a length, so the bytes must be adjacent.
        // memoryview(b)[::2] has a stride of 2 and is refused, as is a view of two-byte items.
        // With 0 or 1 bytes the stride has no meaning and is not looked at.
        if (data.itemsize != 1 || data.ndim != 1 || (data.size > 1 && data.strides[0] != 1))
            throw py::value_error("import_picture: the bytes of a picture file, one after the other");
        std::optional<Refusal> refusal;
        {
            py::gil_scoped_release release;
            refusal = ImportBytes(static_cast<const uint8_t*>(data.ptr), static_cast<size_t>(data.size), settings,
                                  pixels, from);
        }
        // Without a path the exception's path is None, which keeps it apart from a file with an
        // empty name.
        if (refusal) throw ImageRefusedError{*refusal, "", false};
    } else if (IsPathLike(source)) {
        const std::string name = FsPath(source);
        std::optional<Refusal> refusal;
        {
            py::gil_scoped_release release;
            refusal = ImportFile(name, settings, pixels, from);
        }
        if (refusal) throw ImageRefusedError{*refusal, name, true};
    } else {
        throw py::value_error("import_picture: a file name or the bytes of a picture");
    }
    py::array_t<uint8_t> image = ImageArray(pixels.data());
    if (!info) return image;
    return py::make_tuple(image, ImportedDict(from));
}

py::array_t<uint8_t> FilterOf(const py::handle& image, const py::handle& presetOrMask, bool smooth) {
    ImageArg pixels(image);
    FilterMask mask;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test that does not scan the whole text.
    if (py::isinstance<py::str>(presetOrMask) && presetOrMask.cast<std::string>().rfind("mask:", 0) == 0) {
        if (smooth) throw py::value_error("filter: smooth shapes lowpass, highpass and band filters, not a mask");
        // The name is cut from the Python str, not from its UTF-8 copy, so that FsPath encodes it
        // as the file system does. 'mask:a.bmp' leaves 'a.bmp', the prefix being 5 characters
        // long.
        const std::string path = FsPath(presetOrMask.attr("__getitem__")(py::slice(5, {}, {})));
        if (auto refusal = ReadMask(path, mask)) throw ImageRefusedError{*refusal, path, true};
    } else if (py::isinstance<py::str>(presetOrMask)) {
        FilterPreset preset;
        const std::string text = presetOrMask.cast<std::string>();
        if (!ParsePreset(text, smooth, preset))
            throw py::value_error("filter: 'lowpass:R', 'highpass:R', 'band:R1:R2' (R1 below R2), 'mask:FILE' or a "
                                  "128 x 128 mask, not '" + text + "'");
        MakeMask(preset, mask);
    } else {
        if (smooth) throw py::value_error("filter: smooth shapes lowpass, highpass and band filters, not a mask");
        // Going through ImageArg gives the mask the same checks and the same row order as an
        // image, so weight i belongs to spectrum byte i. The copy is needed because FilterMask has
        // storage of its own.
        ImageArg weights(presetOrMask, "mask");
        std::memcpy(mask.weights, weights.Data(), kImageBytes);
    }
    Pixels filtered;
    bool done;
    {
        py::gil_scoped_release release;
        done = Filter(pixels.Data(), mask, filtered.data());
    }
    if (!done) OutOfMemoryError();
    return ImageArray(filtered.data());
}

// One batch item's outcome: a result, or the refusal of its file.
struct ItemOutcome {
    // Its file name is stored before the analysis runs, so a refused item can still say which file
    // it was.
    Result result;
    // Empty on success; when it is set, the outcome in result is not to be used.
    std::optional<Refusal> refusal;
};

// The batch in chunks, the GIL released for each, so that Ctrl+C stops a long one
// between them.
std::vector<ItemOutcome> RunBatch(const BatchItems& items, const SetInUse& set, double unsureAbove,
                                  const ImportSettings* import, unsigned threads, bool polarDetails) {
    // 20000 items make chunks of 8192, 8192 and 3616. A smaller chunk would answer Ctrl+C sooner,
    // but the threads are started and joined anew for each one.
    constexpr size_t kChunk = 8192;
    // Sized in full before the threads start: each index writes only its own element, so no lock
    // is needed and the order of the input is kept, whichever thread finishes first.
    std::vector<ItemOutcome> outcomes(items.Count());
    for (size_t start = 0; start < items.Count(); start += kChunk) {
        const size_t count = std::min(kChunk, items.Count() - start);
        {
            py::gil_scoped_release release;
            RunParallel(count, threads, [&](size_t chunkItem) {
                const size_t i = start + chunkItem;
                ItemOutcome& item = outcomes[i];
                // An exception that left a helper thread would end the process, so a failed
                // allocation becomes the refusal of this one item and the rest of the batch goes
                // on.
                try {
                    if (items.ArePaths()) {
                        item.result.file = items.Path(i);
                        // With import null the file is read as the analyzer reads it, without the
                        // import step.
                        item.refusal =
                            AnalyzePath(items.Path(i), set, unsureAbove, import, item.result.outcome, polarDetails);
                    } else {
                        // Local to the item, so threads never share the space into which an image
                        // may be copied.
                        Pixels pixels;
                        if (!Analyze(items.Image(i, pixels), set, unsureAbove, item.result.outcome, polarDetails))
                            item.refusal = OutOfMemory();
                    }
                } catch (const std::bad_alloc&) {
                    item.refusal = OutOfMemory();
                }
            });
        }
        // Python only notes a signal when it arrives; its handler runs here, with the GIL held
        // again. If it raises, as for Ctrl+C, the outcomes gathered so far are dropped.
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    }
    return outcomes;
}

py::list AnalyzeMany(const py::handle& imagesOrPaths, const py::handle& templates, const py::handle& threads,
                     double unsureAbove, bool importPictures, const std::string& polarity, const std::string& fit,
                     int fill, const std::string& strokes, const std::string& refused) {
    // Tested first, so that a misspelt value does not surface only after a long batch.
    if (refused != "raise" && refused != "keep") throw py::value_error("refused: 'raise' or 'keep'");
    // Checked even when import_pictures is false, so a wrong polarity or fill raises although it
    // would have no effect.
    const ImportSettings settings = ImportArg(polarity, fit, fill, strokes);
    SetArg set(templates);
    BatchItems items(imagesOrPaths);
    // An empty sequence has no paths either, hence the test of Count(): it passes and gives an
    // empty list.
    if (importPictures && !items.ArePaths() && items.Count() > 0)
        throw py::value_error("import_pictures: the import step reads files; import_picture() takes bytes");
    const unsigned n = ThreadsArg(threads);
    std::vector<ItemOutcome> outcomes =
        RunBatch(items, set.Set(), unsureAbove, importPictures ? &settings : nullptr, n, true);
    py::list results;
    for (ItemOutcome& item : outcomes) {
        if (!item.refusal) {
            results.append(py::cast(std::move(item.result)));
            continue;
        }
        const bool hasPath = item.result.file.has_value();
        ImageRefusedError error{*item.refusal, hasPath ? *item.result.file : std::string(), hasPath};
        // The batch has run in full by now. The error raised is that of the first refused item in
        // input order, and the results before it are lost to the caller.
        if (refused == "raise") throw error;
        results.append(ImageRefusedObject(error));
    }
    return results;
}

// The analyzer's JSON lines of the files, refusals as its error lines: what
// zintara.dask maps over the files.
std::vector<py::bytes> JsonLines(const py::handle& paths, const py::handle& templates, const py::handle& threads,
                                 double unsureAbove, bool importPictures, const std::string& polarity,
                                 const std::string& fit, int fill, const std::string& strokes) {
    const ImportSettings settings = ImportArg(polarity, fit, fill, strokes);
    SetArg set(templates);
    BatchItems items(paths);
    if (!items.ArePaths() && items.Count() > 0) throw py::value_error("paths: file names");
    // The polar details are not asked for, since a JSON line has no field for them.
    std::vector<ItemOutcome> outcomes =
        RunBatch(items, set.Set(), unsureAbove, importPictures ? &settings : nullptr, ThreadsArg(threads), false);
    std::vector<py::bytes> lines;
    lines.reserve(outcomes.size());
    for (const ItemOutcome& item : outcomes)
        lines.emplace_back(item.refusal ? JsonErrorLine(*item.result.file, *item.refusal) : JsonLine(item.result));
    return lines;
}

}  // namespace

}  // namespace zintara::binding

// The name must match that of the extension's file, or Python cannot find the init function.
PYBIND11_MODULE(_zintara, m) {
    using namespace zintara::binding;
    namespace py = pybind11;
    m.doc() = "The analysis of drawn shapes from their Fourier spectrum (zintara's core).";
    m.attr("__version__") = ZINTARA_VERSION;
    m.attr("MAX_CLASSES") = zintara::kMaxClasses;
    m.attr("MAX_EXAMPLES_PER_CLASS") = zintara::kMaxExamplesPerClass;
    RegisterErrors();
    // Result is bound before the functions that return it, so that the signatures pybind11 writes
    // into their docstrings show its Python name and not the C++ one.
    BindResult(m);
    BindSets(m);

    // The joined docstrings below are temporaries that end with their statement. That is enough,
    // because pybind11 copies the text when it registers a function.
    const std::string note = kImageNote;
    m.def("spectrum", &SpectrumOf, py::arg("image"),
          ("spectrum(image) -> numpy.ndarray\n\n"
           "The centred log-power spectrum of the image, 128 x 128 uint8, top row first:\n"
           "the bytes zintara-analyze --spectrum-out writes, whose BMP holds them bottom row\n"
           "first. Raises ValueError for an array of the wrong dtype, shape or strides.\n\n" + note).c_str());
    m.def("features", &FeaturesOf, py::arg("image"),
          "features(image) -> numpy.ndarray\n\n"
          "The 16 x 16 feature grid (int32, 0..255) of the image's spectrum, top row first\n"
          "like the spectrum.");
    // The 2.0 in the text is written by hand and has to follow any change of kUnsureAbove.
    m.def("analyze", &AnalyzeOne, py::arg("image"), py::arg("templates") = py::none(),
          py::arg("unsure_above") = kUnsureAbove,
          ("analyze(image, templates=None, unsure_above=2.0) -> zintara.Result\n\n"
           "The image matched against the set: None for the four built-in shapes, a\n"
           "zintara.TemplateSet, or a set's name (':drawn') or file. The result holds what\n"
           "zintara-analyze --json's line holds (Result.to_dict(), Result.to_json()).\n"
           "The GIL is released while it runs.\n\n" + note).c_str());
    m.def("read_image", &ReadImageOf, py::arg("path"),
          "read_image(path) -> numpy.ndarray\n\n"
          "A 128 x 128 8-bit BMP file as the analyzer reads it (its pixel bytes, the\n"
          "palette's indices), top row first. Raises zintara.ImageRefused with the\n"
          "analyzer's message and .reason for a file it refuses (no such file, a FIFO,\n"
          "truncated, the wrong size...).");
    m.def("import_picture", &ImportPictureOf, py::arg("path_or_bytes"), py::arg("polarity") = "auto",
          py::arg("fit") = "content", py::arg("fill") = 80, py::arg("strokes") = "solid", py::arg("info") = false,
          "import_picture(path_or_bytes, polarity='auto', fit='content', fill=80, strokes='solid', info=False)\n\n"
          "A PNG, JPEG or BMP picture of any size fitted to the 128 x 128 canvas, as\n"
          "zintara-analyze --import (--polarity, --fit, --fill, --strokes) gives it, top row\n"
          "first. With info=True, (image, {'format', 'width', 'height', 'inverted'}).\n"
          "Raises zintara.ImageRefused for a picture it refuses.");
    m.def("filter", &FilterOf, py::arg("image"), py::arg("preset_or_mask"), py::arg("smooth") = false,
          "filter(image, preset_or_mask, smooth=False) -> numpy.ndarray\n\n"
          "The image filtered in the frequency domain, as zintara-analyze --filter: a preset\n"
          "'lowpass:R', 'highpass:R' or 'band:R1:R2' (smooth=True: a Gaussian edge), a mask\n"
          "file 'mask:FILE' (the greys a 128 x 128 BMP, PNG or JPEG shows), or a 128 x 128\n"
          "uint8 mask of pass weights over the spectrum as spectrum() shows it; the mask\n"
          "made symmetric first. A mask file it refuses raises zintara.ImageRefused.");
    m.def("analyze_many", &AnalyzeMany, py::arg("images_or_paths"), py::arg("templates") = py::none(),
          py::arg("threads") = py::none(), py::arg("unsure_above") = kUnsureAbove,
          py::arg("import_pictures") = false, py::arg("polarity") = "auto", py::arg("fit") = "content",
          py::arg("fill") = 80, py::arg("strokes") = "solid", py::arg("refused") = "raise",
          "analyze_many(images_or_paths, templates=None, threads=None, unsure_above=2.0,\n"
          "             import_pictures=False, polarity='auto', fit='content', fill=80,\n"
          "             strokes='solid', refused='raise') -> list\n\n"
          "Every image of an (N, 128, 128) uint8 array (each image's rows contiguous, top\n"
          "or bottom row first), or of a sequence of images or of file names, analysed on\n"
          "`threads` threads of the core (None: every processor this process may use) with\n"
          "the GIL released; the results in order. Files are read as the analyzer reads\n"
          "them (import_pictures=True: through the import step, as --import). A refused\n"
          "file raises zintara.ImageRefused, or with refused='keep' stands in the list as\n"
          "its ImageRefused.");
    // One thread unless told otherwise, unlike analyze_many, where the default of None takes every
    // usable processor.
    m.def("_json_lines", &JsonLines, py::arg("paths"), py::arg("templates") = py::none(),
          py::arg("threads") = 1, py::arg("unsure_above") = kUnsureAbove, py::arg("import_pictures") = false,
          py::arg("polarity") = "auto", py::arg("fit") = "content", py::arg("fill") = 80,
          py::arg("strokes") = "solid",
          "The analyzer's JSON lines (bytes, no newline) of the files, refusals as its error lines.");
    // The text goes through FsPath, so bytes and path objects work too and an embedded NUL raises
    // ValueError. The answer is bytes because the name inside need not be UTF-8.
    m.def("_json_string", [](const py::handle& text) { return py::bytes(JsonString(FsPath(text))); },
          "A JSON string as the analyzer writes one.");
}
