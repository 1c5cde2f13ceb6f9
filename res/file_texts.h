/*
 * Defines menu captions as inline constants under names that res/window_texts.h defines too, so
 * one source file can include either header but not both, or the names would be defined twice.
 */
#pragma once

// The window menu's texts for editing, pictures and files.

namespace zintara {

inline constexpr const char kUndoText[] = "元に戻す";
inline constexpr const char kRedoText[] = "やり直す";
inline constexpr const char kOpenImageText[] = "画像を開く...";
inline constexpr const char kSaveDrawingText[] = "図を保存...";
inline constexpr const char kSaveSpectrumText[] = "スペクトルを保存...";
inline constexpr const char kSaveViewText[] = "表示を保存...";
inline constexpr const char kCopyViewText[] = "表示をコピー";
inline constexpr const char kCopySpectrumText[] = "スペクトルをコピー";
inline constexpr const char kCopyDrawingText[] = "図をコピー";

}  // namespace zintara
