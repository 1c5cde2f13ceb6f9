#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"

namespace zintara::cli {

// What -r takes from a folder: the BMP files, or with --import every PNG, JPEG and
// BMP, each told by its first bytes.
enum class FolderPictures { kBmp, kAny };

// The names given on the command line with every folder among them replaced by the
// picture files under it: regular files only, hidden files and folders skipped, links
// followed only to regular files inside the folder, each folder's files in byte order
// of their paths. Other names (files, -, names that do not exist) stay as they are.
// A folder that cannot be read, or holds no picture, adds a line to `problems`
// ("NAME: WHY") and gives no files.
std::vector<std::string> ExpandFolders(const std::vector<std::string>& names, FolderPictures kind,
                                       std::vector<std::string>& problems);

// ExpandFolders for a command's files when its input asks for -r: each problem said
// on standard error ("zintara-analyze: NAME: WHY"), and input.folderRefused set.
void ExpandFolderNames(std::vector<std::string>& files, PictureInput& input);

// Every command's files expanded so (train's after each --class NAME). Gives an exit
// code when the command should stop at once: nothing left to analyse, or one-file
// pictures asked of a folder's many files.
std::optional<int> ExpandCommandFolders(CommandLine& command);

// The refusal's words for a folder named without -r.
inline constexpr const char kFolderWithoutRecursive[] = "is a directory (give its files, or -r)";

}  // namespace zintara::cli
