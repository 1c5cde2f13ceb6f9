#pragma once

#include <pybind11/pybind11.h>

namespace zintara::binding {

// zintara.TemplateSet: loading, the sets that come with the program, training,
// saving and evaluating.
void BindSets(pybind11::module_& module);

}  // namespace zintara::binding
