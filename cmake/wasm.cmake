# web/ built by emscripten into wasm/ of this build: the page's folder wasm/site and
# the programs the tests run under Node. Debian's emscripten keeps its system
# libraries prebuilt; anything it must still build goes to wasm/cache. Its optimiser
# needs acorn, which Debian's node-acorn puts where only Debian's node looks.
find_program(EMCMAKE emcmake REQUIRED)
find_program(NODE_PROGRAM node REQUIRED)
set(ZINTARA_WASM_DIR ${CMAKE_BINARY_DIR}/wasm)
set(ZINTARA_EM_ENV ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
include(ExternalProject)
ExternalProject_Add(zintara_wasm
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/web
  BINARY_DIR ${ZINTARA_WASM_DIR}
  CONFIGURE_COMMAND ${ZINTARA_EM_ENV} ${EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> -G Ninja
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
  BUILD_COMMAND ${ZINTARA_EM_ENV} ${CMAKE_COMMAND} --build <BINARY_DIR>
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)
