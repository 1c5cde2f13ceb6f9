// The one macro web/core/core_api.cpp takes from Emscripten, for building it natively.
#pragma once
#define EMSCRIPTEN_KEEPALIVE
