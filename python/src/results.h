#pragma once

// zintara.Result: one analysed drawing, the fields of the analyzer's JSON line.

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "core.h"

namespace zintara::binding {

namespace py = pybind11;

struct Result {
    Outcome outcome;
    std::optional<std::string> file;  // file system bytes, for results of files
};

// The analyzer's JSON line of the result, without its newline; and the error line of a
// refused file (file: file system bytes).
std::string JsonLine(const Result& result);
std::string JsonErrorLine(const std::string& file, const Refusal& refusal);
// A JSON string as the analyzer writes one.
using zintara::JsonString;
// What an imported picture was, as the line's "imported" holds it.
py::dict ImportedDict(const ImportedFrom& from);

void BindResult(py::module_& module);

}  // namespace zintara::binding
