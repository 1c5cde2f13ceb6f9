#pragma once

#include <cstdint>
#include <memory>

#include "image/dib_header.h"

namespace zintara {

// 40, 128, 128, 1, 8, six zero fields, and the grey ramp as palette.
void WriteBlankHeader(DibHeader& header);
// The same as a value: the header of plain grey pictures.
DibHeader BlankHeader();

// Puts the blank image (black pixels under the grey ramp) into the two slots. The
// header is allocated if absent and rewritten in place; the pixels are replaced.
// False when an allocation fails: no header means nothing changed, no pixels means
// the header is blank and the pixel slot is empty.
bool MakeBlankImage(std::unique_ptr<DibHeader>& header, std::unique_ptr<uint8_t[]>& pixels);

}  // namespace zintara
