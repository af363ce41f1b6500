# Cross build for 64-bit Arm Linux with clang, against Debian's multiarch arm64 packages
# (dpkg --add-architecture arm64; see scripts/setup-arm64). Tests run under qemu user mode.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(SB_TARGET aarch64-linux-gnu)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${SB_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${SB_TARGET})
# clang finds the cross gcc's libstdc++, crt files and linker by the target triple.

# Packages come from the host's multiarch tree; programs (if any) from the host.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -L / : the arm64 loader and libraries live in the host's multiarch folders.
find_program(SB_QEMU qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SB_QEMU} -L /)
