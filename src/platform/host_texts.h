#pragma once

// The texts a host shows of its own accord, in the framework's words.

namespace zintara {

// Help was asked for (F1), and there is no help engine to start.
inline constexpr const char kHelpFailedMessage[] = "ヘルプを起動できませんでした。";

}  // namespace zintara
