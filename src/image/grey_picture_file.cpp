#include "image/grey_picture_file.h"

#include <cstring>

#include "base/allocation.h"
#include "base/file_read.h"
#include "image/bmp_decoder.h"
#include "image/jpeg_decoder.h"
#include "image/luminance.h"
#include "image/picture_format.h"
#include "image/png_decoder.h"

namespace zintara {

namespace {

Refusal Refused(Reason refusal) {
    Refusal failure;
    failure.reason = refusal;
    return failure;
}

}  // namespace

Refusal ReadGreyPictureFile(const char* path, uint8_t* out) {
    ReadableFile file;
    if (const Reason failure = OpenRegularFile(path, file); failure != Reason::kNone)
        return Refused(failure);
    const uint64_t size = file.Size();
    if (size > kMaxGreyPictureFileBytes) return Refused(Reason::kTooLarge);
    std::unique_ptr<uint8_t[]> data(AllocateBytes(size ? static_cast<size_t>(size) : 1));
    if (!data) return Refused(Reason::kOutOfMemory);
    const size_t held = ReadFully(file.Descriptor(), data.get(), static_cast<size_t>(size), 0);

    DecodedPicture picture;
    Refusal failure;
    bool decoded = false;
    switch (DetectPictureFormat(data.get(), held)) {
        case PictureFormat::kPng: decoded = DecodePng(data.get(), held, picture, failure, true); break;
        case PictureFormat::kJpeg: decoded = DecodeJpeg(data.get(), held, picture, failure); break;
        case PictureFormat::kBmp: decoded = DecodeBmp(data.get(), held, picture, failure); break;
        case PictureFormat::kUnknown: return Refused(Reason::kNotAPicture);
    }
    if (!decoded) {
        if (failure.reason == Reason::kNone) failure.reason = Reason::kUndecodable;
        return failure;
    }
    if (picture.width != kImageSide || picture.height != kImageSide) return Refused(Reason::kWrongSize);
    const uint8_t* p = picture.bytes.get();
    for (int y = 0; y < kImageSide; ++y) {
        uint8_t* row = out + static_cast<size_t>(kImageSide - 1 - y) * kImageSide;
        for (int x = 0; x < kImageSide; ++x, p += picture.channels)
            row[x] = picture.channels == 1 ? *p : Luminance(p);
    }
    return Refusal{};
}

}  // namespace zintara
