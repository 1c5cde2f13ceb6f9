#pragma once

// What an imported picture was, as the JSON lines hold it.

#include <string>

#include "image/import_picture.h"
#include "image/picture_format.h"

namespace zintara {

// "imported": {"format": F, "width": W, "height": H, "inverted": B}
inline std::string ImportedJson(const ImportedFrom& from) {
    return std::string("\"imported\": {\"format\": \"") + PictureFormatName(from.format) +
           "\", \"width\": " + std::to_string(from.width) + ", \"height\": " + std::to_string(from.height) +
           ", \"inverted\": " + (from.inverted ? "true" : "false") + "}";
}

}  // namespace zintara
