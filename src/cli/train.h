#pragma once

#include "cli/options.h"

namespace zintara::cli {

// zintara-analyze train: builds a template set from the built-in one (or --base),
// each --class's drawings blended into the class of that name or making a new one,
// and writes it to --out. A refused drawing fails the whole run and nothing is
// written. Returns the exit status.
int RunTrain(const TrainOptions& options);

}  // namespace zintara::cli
