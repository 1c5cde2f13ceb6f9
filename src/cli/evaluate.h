#pragma once

#include "cli/options.h"

namespace zintara::cli {

// zintara-analyze evaluate: the set (--templates, or the four shapes) against drawings
// whose true class their file name gives (ClassOfFileName, truth_name.h; or, with
// --truth folder, their folder's name), or with --leave-one-out against its own
// examples. Prints the share recognised, each true class's share and the confusion
// matrix. Returns the exit status: 1 when a file was refused (the others still count).
int RunEvaluate(const EvaluateOptions& options);

}  // namespace zintara::cli
