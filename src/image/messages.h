#pragma once

namespace zintara {

// The program's own texts for the file commands.
inline constexpr const char kLoadFailedMessage[] = "画像の読み込みに失敗しました。";
inline constexpr const char kWrongSizeMessage[] = "画像サイズが 128 x 128 でありません";
inline constexpr const char kWrongDepthMessage[] = "カラーデプスが８ビットではありません";
// The import's, for a picture in which it finds no drawing.
inline constexpr const char kNoDrawingMessage[] = "絵が見つかりません";
inline constexpr const char kMostlyInkMessage[] = "画像のほとんどがインクです: 紙に描いた絵の写真ですか?";
inline constexpr const char kWriteFailedMessage[] = "ファイルの書き出しに失敗しました。";

}  // namespace zintara
