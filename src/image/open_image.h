#pragma once

#include <cstdint>
#include <memory>

#include "image/dib_header.h"

namespace zintara {

// The program's own texts for the file commands.
inline constexpr const char kLoadFailedMessage[] = "画像の読み込みに失敗しました。";
inline constexpr const char kWrongSizeMessage[] = "画像サイズが 128 x 128 でありません";
inline constexpr const char kWrongDepthMessage[] = "カラーデプスが８ビットではありません";
inline constexpr const char kWriteFailedMessage[] = "ファイルの書き出しに失敗しました。";

enum class OpenResult { kAccepted, kLoadFailed, kWrongSize, kWrongDepth };

// The message a refusal shows; null for an accepted file.
const char* OpenResultMessage(OpenResult result);

// Vets a header that was read through: size before depth.
OpenResult VetImageHeader(const DibHeader& header);

// Reads and vets a file as "Open" does. Only an accepted file replaces the slots;
// any refusal leaves header, palette and pixels exactly as they were.
OpenResult OpenImageFile(const char* path, std::unique_ptr<DibHeader>& header,
                         std::unique_ptr<uint8_t[]>& pixels);
OpenResult OpenImageMemory(const uint8_t* data, size_t size, std::unique_ptr<DibHeader>& header,
                           std::unique_ptr<uint8_t[]>& pixels);

}  // namespace zintara
