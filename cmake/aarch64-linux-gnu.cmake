# Cross-building for 64-bit ARM with Debian's cross compiler; programs built here run
# under qemu-user. Libraries and packages come from the target's root only, and from
# ZINTARA_TARGET_ROOT (GoogleTest built for the target, the header-only packages).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The target's own libraries (libpng, libspng, TurboJPEG, zlib) are in ZINTARA_TARGET_ROOT,
# for the linker and for the programs run.
set(target_libraries $ENV{ZINTARA_TARGET_ROOT}/usr/lib/aarch64-linux-gnu:$ENV{ZINTARA_TARGET_ROOT}/lib/aarch64-linux-gnu)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${target_libraries}")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=${target_libraries})
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu $ENV{ZINTARA_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
