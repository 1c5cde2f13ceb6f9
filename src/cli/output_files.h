#pragma once

#include <optional>

#include "cli/options.h"

namespace zintara::cli {

// Refuses, as a usage error, an output that is the same file as an input (as cp
// refuses to copy a file onto itself: it would replace the drawing it reads) and two
// outputs that name one file. The same file: the same device and inode where it
// exists, else the same path once its . and .. steps and links are taken. Standard
// output (-) and the named sets (:drawn) are no files; train --out may be its --base.
std::optional<int> CheckOutputFiles(const CommandLine& command);

}  // namespace zintara::cli
