#pragma once

// What the module's functions take: template sets, import settings, and batches of
// images or files, made ready for work without the GIL.

#include <pybind11/pybind11.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arrays.h"
#include "core.h"

namespace zintara::binding {

namespace py = pybind11;

// zintara.TemplateSet: a set that never changes once made, so that threads share it.
struct SetHandle {
    SetInUse use;
};

// templates=: None (the four shapes), a TemplateSet, or a set's name or file.
struct SetArg {
    explicit SetArg(const py::handle& templates);
    const SetInUse& Set() const { return set_; }

private:
    SetInUse set_;
};

// A set by name (":drawn") or file, or zintara.TemplateSetRefused.
std::shared_ptr<const TemplateSet> LoadSet(const py::handle& name);

// polarity=, fit=, fill=, strokes= as the analyzer's --import options take them.
ImportSettings ImportArg(const std::string& polarity, const std::string& fit, int fill, const std::string& strokes);

// images_or_paths=: an (N, 128, 128) array, or a sequence of images or of file names.
class BatchItems {
public:
    explicit BatchItems(const py::handle& imagesOrPaths);
    size_t Count() const { return count_; }
    bool ArePaths() const { return !paths_.empty(); }
    const std::string& Path(size_t i) const { return paths_[i]; }
    // Image i in storage order; `pixels` may hold it.
    const uint8_t* Image(size_t i, Pixels& pixels) const;

private:
    size_t count_ = 0;
    std::optional<BatchArg> batch_;
    std::vector<std::unique_ptr<ImageArg>> images_;
    std::vector<std::string> paths_;
};

// threads=: None for every usable processor, else 1 or more.
unsigned ThreadsArg(const py::handle& threads);

}  // namespace zintara::binding
