#pragma once

// numpy arrays (any object with the buffer protocol) in and out. Python sees images
// top row first; the core stores them bottom row first.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <vector>

#include "core.h"

namespace zintara::binding {

namespace py = pybind11;

// A 128 x 128 uint8 buffer in storage order. A C-order array (rows top first) is
// copied with its rows turned over; a view whose rows run bottom first in memory
// (image[::-1] of a C-order array) is read in place. Anything else is refused with a
// ValueError that says what was wrong; the buffer is held until this is dropped.
class ImageArg {
public:
    explicit ImageArg(const py::handle& object, const char* what = "image");
    const uint8_t* Data() const { return data_; }

private:
    py::buffer_info info_;
    Pixels copy_;
    const uint8_t* data_ = nullptr;
};

// An (N, 128, 128) uint8 buffer: each image's rows one contiguous block (top row first
// or bottom row first), the images at any distance apart.
class BatchArg {
public:
    explicit BatchArg(const py::handle& object);
    size_t Count() const { return count_; }
    // Image i in storage order into `pixels`, or in place when it is stored so.
    const uint8_t* Image(size_t i, Pixels& pixels) const;

private:
    py::buffer_info info_;
    size_t count_ = 0;
    bool bottomFirst_ = false;
};

// The image (storage order) as a new C-order array, top row first.
py::array_t<uint8_t> ImageArray(const uint8_t* pixels);
// A 16 x 16 grid in storage order as a new C-order array, top row first.
py::array_t<int32_t> GridArray(const int32_t* grid);

}  // namespace zintara::binding
