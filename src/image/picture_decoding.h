#pragma once

// The steps every reader of picture files takes: the file's bytes, then the picture
// they hold, whichever format it is.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/refusal.h"
#include "image/decoded_picture.h"
#include "image/picture_format.h"

namespace zintara {

// The regular file at path, whole, into data (held: what it holds now, less when it
// shrank under us); over maxBytes it is refused as kTooLarge before it is read.
Refusal ReadPictureBytes(const char* path, uint64_t maxBytes, std::unique_ptr<uint8_t[]>& data, size_t& held);

// The picture in data as a PNG, JPEG or BMP (format, as DetectPictureFormat found it);
// kNotAPicture for none of these, kUndecodable when the decoder gives no reason.
Refusal DecodeAnyPicture(const uint8_t* data, size_t size, PictureFormat format, DecodedPicture& picture);

}  // namespace zintara
