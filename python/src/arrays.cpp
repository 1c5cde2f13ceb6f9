/*
 * Takes pixel buffers from Python without trusting their layout, and hands pixels back as new
 * arrays. Both argument classes first obtain a strided view through Request, then check the shape,
 * then let RowOrder decide from the strides whether the rows can be used in place or must be
 * turned over. The view is held as long as the argument object, which keeps pointers into it
 * valid. Results take the opposite way, with the rows turned over into memory that numpy owns.
 */
#include "arrays.h"

#include <cstring>
#include <string>

namespace zintara::binding {

namespace {

// Written as Python prints a tuple, so one dimension gets its trailing comma: (128,).
std::string ShapeText(const py::buffer_info& info) {
    std::string text = "(";
    for (size_t d = 0; d < info.shape.size(); ++d) text += (d ? ", " : "") + std::to_string(info.shape[d]);
    return text + (info.shape.size() == 1 ? ",)" : ")");
}

// Callers have checked for two or three dimensions by now, so the one-element form is not needed.
std::string StridesText(const py::buffer_info& info) {
    std::string text = "(";
    for (size_t d = 0; d < info.strides.size(); ++d) text += (d ? ", " : "") + std::to_string(info.strides[d]);
    return text + ")";
}

py::buffer_info Request(const py::handle& object, const char* what) {
    if (!PyObject_CheckBuffer(object.ptr()))
        throw py::value_error(std::string(what) + ": a numpy array of uint8 is needed, not " +
                              std::string(py::str(py::type::handle_of(object).attr("__name__"))));
    // Strided, so that views come with their real strides and are checked, never copied.
    auto* view = new Py_buffer();  // buffer_info releases and deletes it
    // Writable access is not asked for, so read-only arrays are accepted. On failure no
    // buffer_info owns the view yet, and Python has already set the error that is rethrown.
    if (PyObject_GetBuffer(object.ptr(), view, PyBUF_STRIDES | PyBUF_FORMAT) != 0) {
        delete view;
        throw py::error_already_set();
    }
    // From here `info` owns the view, so the throw below releases it too. Signed bytes and bools
    // are one byte wide as well, which is why the format is checked besides the size.
    py::buffer_info info(view, true);
    if (info.itemsize != 1 || (info.format != "B" && info.format != "=B" && info.format != "<B"))
        throw py::value_error(std::string(what) + ": the pixels must be uint8 (one byte each), not format '" +
                              info.format + "'");
    return info;
}

// Rows `side` bytes long, one after the other up or down: +1 top first, -1 bottom first.
int RowOrder(py::ssize_t rowStride, py::ssize_t columnStride) {
    if (columnStride != 1) return 0;
    if (rowStride == kImageSide) return 1;
    if (rowStride == -kImageSide) return -1;
    return 0;
}

// Row 0 goes to row 127, row 1 to row 126, and so on. The two buffers must not overlap.
void FlipRows(const uint8_t* source, uint8_t* target) {
    for (int r = 0; r < kImageSide; ++r)
        std::memcpy(target + r * kImageSide, source + (kImageSide - 1 - r) * kImageSide, kImageSide);
}

}  // namespace

ImageArg::ImageArg(const py::handle& object, const char* what) : info_(Request(object, what)) {
    // The number of dimensions is tested first, as shape[1] exists only with two or more.
    if (info_.ndim != 2 || info_.shape[0] != kImageSide || info_.shape[1] != kImageSide)
        throw py::value_error(std::string(what) + ": the shape must be (128, 128), not " + ShapeText(info_));
    const int order = RowOrder(info_.strides[0], info_.strides[1]);
    if (order == 0)
        throw py::value_error(std::string(what) + ": the rows must lie one after the other (a C-order array, or "
                              "its rows reversed), not with strides " + StridesText(info_) +
                              "; numpy.ascontiguousarray makes such a copy");
    const auto* first = static_cast<const uint8_t*>(info_.ptr);
    // data_ then points into this very object, so it holds only while the object stays where it
    // was built.
    if (order > 0) {
        FlipRows(first, copy_.data());
        data_ = copy_.data();
    } else {
        // A reversed view points at its top row, the last in memory; the bottom row starts 127 *
        // 128 = 16256 bytes earlier.
        data_ = first - (kImageSide - 1) * kImageSide;  // the bottom row, which comes first in memory
    }
}

BatchArg::BatchArg(const py::handle& object) : info_(Request(object, "images")) {
    if (info_.ndim != 3 || info_.shape[1] != kImageSide || info_.shape[2] != kImageSide)
        throw py::value_error("images: the shape must be (N, 128, 128), not " + ShapeText(info_));
    const int order = RowOrder(info_.strides[1], info_.strides[2]);
    if (order == 0)
        throw py::value_error("images: each image's rows must lie one after the other, not with strides " +
                              StridesText(info_) + "; numpy.ascontiguousarray makes such a copy");
    count_ = static_cast<size_t>(info_.shape[0]);
    bottomFirst_ = order < 0;
}

// `i` must be below Count(). The product is signed because the distance between images may be
// negative. `pixels` is left alone when the image is used in place, so callers must read through
// the returned pointer.
const uint8_t* BatchArg::Image(size_t i, Pixels& pixels) const {
    const uint8_t* first = static_cast<const uint8_t*>(info_.ptr) + static_cast<py::ssize_t>(i) * info_.strides[0];
    if (bottomFirst_) return first - (kImageSide - 1) * kImageSide;
    FlipRows(first, pixels.data());
    return pixels.data();
}

py::array_t<uint8_t> ImageArray(const uint8_t* pixels) {
    py::array_t<uint8_t> array({kImageSide, kImageSide});
    FlipRows(pixels, array.mutable_data());
    return array;
}

py::array_t<int32_t> GridArray(const int32_t* grid) {
    constexpr int side = 16;
    py::array_t<int32_t> array({side, side});
    int32_t* out = array.mutable_data();
    for (int r = 0; r < side; ++r) std::memcpy(out + r * side, grid + (side - 1 - r) * side, side * sizeof(int32_t));
    return array;
}

}  // namespace zintara::binding
