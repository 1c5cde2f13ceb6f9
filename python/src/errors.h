#pragma once

// The module's failures: a refused image becomes zintara.ImageRefused, a refused set
// file zintara.TemplateSetRefused (both defined in zintara/_errors.py), with the
// analyzer's message and reason.

#include <pybind11/pybind11.h>

#include <string>

#include "core.h"

namespace zintara::binding {

namespace py = pybind11;

struct ImageRefusedError {
    Refusal refusal;
    std::string path;  // file system bytes; empty for images given as bytes
    bool hasPath = false;
};

struct SetRefusedError {
    std::string reason;
    std::string path;
};

// A Python file name (str, bytes or os.PathLike) as the file system's bytes, and back.
std::string FsPath(const py::handle& path);
py::str FsName(const std::string& bytes);
bool IsPathLike(const py::handle& object);

// The ImageRefused instance for a refusal (for results that keep refusals).
py::object ImageRefusedObject(const ImageRefusedError& error);

// Registers the translation of both errors; called once when the module loads.
void RegisterErrors();

}  // namespace zintara::binding
