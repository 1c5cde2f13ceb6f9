/*
 * Turns loosely typed Python arguments into checked C++ values while the GIL is held, so that the
 * analysis can run without it. A template argument ends as a SetInUse whatever form it came in,
 * and a batch ends as one array, a list of images or a list of paths. Bad values raise here,
 * before the work starts.
 */
#include "inputs.h"

#include "errors.h"
#include "parallel.h"

namespace zintara::binding {

std::shared_ptr<const TemplateSet> LoadSet(const py::handle& name) {
    const std::string path = FsPath(name);
    auto set = std::make_shared<TemplateSet>();
    std::string error;
    if (!OpenSet(path, *set, error)) throw SetRefusedError{error, path};
    return set;
}

SetArg::SetArg(const py::handle& templates) {
    if (templates.is_none()) {
        set_ = BuiltInInUse();
    } else if (py::isinstance<SetHandle>(templates)) {
        // A TemplateSet already holds its set ready for use, whereas a name or file is opened
        // again on each call.
        set_ = templates.cast<const SetHandle&>().use;
    } else if (IsPathLike(templates)) {
        set_ = UseSet(LoadSet(templates));
    } else {
        throw py::value_error("templates: a zintara.TemplateSet, a set's name or file, or None, not " +
                              std::string(py::str(py::type::handle_of(templates).attr("__name__"))));
    }
}

ImportSettings ImportArg(const std::string& polarity, const std::string& fit, int fill, const std::string& strokes) {
    ImportSettings settings;
    if (polarity == "auto") settings.polarity = ImportPolarity::kAuto;
    else if (polarity == "keep") settings.polarity = ImportPolarity::kKeep;
    else if (polarity == "invert") settings.polarity = ImportPolarity::kInvert;
    else throw py::value_error("polarity: 'auto', 'keep' or 'invert', not '" + polarity + "'");
    if (fit == "content") settings.fit = ImportFit::kContent;
    else if (fit == "whole") settings.fit = ImportFit::kWhole;
    else throw py::value_error("fit: 'content' or 'whole', not '" + fit + "'");
    if (fill < kMinFillPercent || fill > kMaxFillPercent)
        throw py::value_error("fill: " + std::to_string(kMinFillPercent) + " to " + std::to_string(kMaxFillPercent) +
                              " percent, not " + std::to_string(fill));
    settings.fillPercent = fill;
    if (strokes == "solid") settings.strokes = ImportStrokes::kSolid;
    else if (strokes == "grey") settings.strokes = ImportStrokes::kGrey;
    else throw py::value_error("strokes: 'solid' or 'grey', not '" + strokes + "'");
    return settings;
}

BatchItems::BatchItems(const py::handle& items) {
    // A bytes object exports a buffer too, so it goes to BatchArg and never reaches the file name
    // test below.
    if (PyObject_CheckBuffer(items.ptr())) {
        batch_.emplace(items);
        count_ = batch_->Count();
        return;
    }
    // A str is iterable, so without this test a single file name would be read as a sequence of
    // one-letter names.
    if (IsPathLike(items) || !py::isinstance<py::iterable>(items))
        throw py::value_error("images_or_paths: an (N, 128, 128) array, or a sequence of images or of file names");
    for (py::handle item : items) {
        if (IsPathLike(item)) {
            // At most one of the two lists is ever filled. ArePaths() tells the kinds apart by
            // that alone, so an empty sequence counts as images.
            if (!images_.empty()) throw py::value_error("images_or_paths: images and file names mixed");
            paths_.push_back(FsPath(item));
        } else {
            if (!paths_.empty()) throw py::value_error("images_or_paths: images and file names mixed");
            images_.push_back(std::make_unique<ImageArg>(item, "images_or_paths item"));
        }
    }
    count_ = paths_.size() + images_.size();
}

const uint8_t* BatchItems::Image(size_t i, Pixels& pixels) const {
    if (batch_) return batch_->Image(i, pixels);
    return images_[i]->Data();
}

unsigned ThreadsArg(const py::handle& threads) {
    if (threads.is_none()) return UsableProcessors();
    constexpr const char* rule = "threads: 1 to 1024, or None for every usable processor";
    // A bool is an int to Python, so threads=True would otherwise pass as 1.
    if (!PyIndex_Check(threads.ptr()) || PyBool_Check(threads.ptr())) throw py::type_error(rule);
    const py::int_ whole = py::reinterpret_steal<py::int_>(PyNumber_Index(threads.ptr()));
    if (!whole) throw py::error_already_set();
    // An integer too large for long sets overflow instead of raising, so it gets the same message
    // as 0 or 1025.
    int overflow = 0;
    const long n = PyLong_AsLongAndOverflow(whole.ptr(), &overflow);
    if (overflow != 0 || n < 1 || n > 1024) throw py::value_error(rule);
    return static_cast<unsigned>(n);
}

}  // namespace zintara::binding
