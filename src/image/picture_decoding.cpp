/*
 * Takes a picture file from disk to pixels in two steps that share no state: the caller carries
 * the buffer and its held count from the reading to the decoding.
 */
#include "image/picture_decoding.h"

#include "base/allocation.h"
#include "base/file_read.h"
#include "image/bmp_decoder.h"
#include "image/jpeg_decoder.h"
#include "image/png_decoder.h"

namespace zintara {

Refusal ReadPictureBytes(const char* path, uint64_t maxBytes, std::unique_ptr<uint8_t[]>& data, size_t& held) {
    ReadableFile file;
    if (const Reason failure = OpenRegularFile(path, file); failure != Reason::kNone)
        return Refusal{failure, {}};
    const uint64_t size = file.Size();
    if (size > maxBytes) return Refusal{Reason::kTooLarge, {}};
    // An empty file asks for one byte, so that a null result can be read as lack of memory and not
    // as a size of zero.
    data.reset(AllocateBytes(size ? static_cast<size_t>(size) : 1));
    if (!data) return Refusal{Reason::kOutOfMemory, {}};
    held = ReadFully(file.Descriptor(), data.get(), static_cast<size_t>(size), 0);
    return Refusal{};
}

Refusal DecodeAnyPicture(const uint8_t* data, size_t size, PictureFormat format, DecodedPicture& picture) {
    Refusal failure;
    bool decoded = false;
    switch (format) {
        // The last argument asks for opaque files as grey, so the result may have one channel or
        // four.
        case PictureFormat::kPng: decoded = DecodePng(data, size, picture, failure, true); break;
        case PictureFormat::kJpeg: decoded = DecodeJpeg(data, size, picture, failure); break;
        case PictureFormat::kBmp: decoded = DecodeBmp(data, size, picture, failure); break;
        case PictureFormat::kUnknown: return Refusal{Reason::kNotAPicture, {}};
    }
    // Without this, a decoder failing silently would return kNone, which callers read as success.
    if (!decoded && failure.reason == Reason::kNone) failure.reason = Reason::kUndecodable;
    return decoded ? Refusal{} : failure;
}

}  // namespace zintara
