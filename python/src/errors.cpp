/*
 * Carries failures from C++ into Python: binding code throws one of two plain structs, and the
 * translator registered at load turns it into the matching Python exception, whose class is looked
 * up once, on first use. Paths stay raw file system bytes throughout and become str only when an
 * exception object is built.
 */
#include "errors.h"

namespace zintara::binding {

namespace {

// The classes, kept for the life of the interpreter.
py::handle ErrorClass(const char* name) {
    // Releasing the reference without dropping it keeps the handle valid and leaves no destructor
    // to touch Python after the interpreter has shut down.
    return py::object(py::module_::import("zintara._errors").attr(name)).release();
}

}  // namespace

std::string FsPath(const py::handle& path) {
    py::object encoded = py::module_::import("os").attr("fsencode")(path);
    std::string bytes = py::bytes(encoded);
    // As the os module refuses it: a path cut short at its NUL would name another file.
    if (bytes.find('\0') != std::string::npos) throw py::value_error("embedded null byte in a path");
    return bytes;
}

py::str FsName(const std::string& bytes) {
    PyObject* name = PyUnicode_DecodeFSDefaultAndSize(bytes.data(), static_cast<Py_ssize_t>(bytes.size()));
    if (!name) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(name);
}

bool IsPathLike(const py::handle& object) {
    return py::isinstance<py::str>(object) || py::isinstance<py::bytes>(object) || py::hasattr(object, "__fspath__");
}

py::object ImageRefusedObject(const ImageRefusedError& error) {
    static py::handle imageRefused = ErrorClass("ImageRefused");
    py::object path = error.hasPath ? py::object(FsName(error.path)) : py::object(py::none());
    return imageRefused(error.refusal.message, error.refusal.reason, path);
}

void RegisterErrors() {
    py::register_exception_translator([](std::exception_ptr thrown) {
        static py::handle setRefused = ErrorClass("TemplateSetRefused");
        try {
            // An exception of another type leaves this lambda uncaught, and pybind11 passes it on
            // to the next translator.
            if (thrown) std::rethrow_exception(thrown);
        } catch (const ImageRefusedError& error) {
            py::object instance = ImageRefusedObject(error);
            PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(instance.ptr())), instance.ptr());
        } catch (const SetRefusedError& error) {
            py::object instance = setRefused(error.reason, FsName(error.path));
            PyErr_SetObject(setRefused.ptr(), instance.ptr());
        }
    });
}

}  // namespace zintara::binding
