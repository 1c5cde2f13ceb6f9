#pragma once

#include <string>

namespace zintara::cli {

// The class a drawing's file name gives: the name without its extension, then without
// trailing digits and one '_' or '-' before them, case kept ("circle_03.png" and
// "circle1.bmp" are "circle", "my_circle.bmp" is "my_circle"). Empty when nothing is
// left ("12.bmp").
std::string ClassOfFileName(const std::string& fileName);

// That rule in words, for messages.
inline constexpr const char kFileNameClassRule[] =
    "the class is the file's name without its extension, then without trailing digits and one '_' or '-' before them";

}  // namespace zintara::cli
