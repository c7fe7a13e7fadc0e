# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix thread variant):
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-posix.cmake
# There is no Qt for this compiler here, so such a build makes the Qt-free parts only: the key-string
# parser, the Windows back end and its test program (see PLINKERPAD_QT in CMakeLists.txt).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PLINKERPAD_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PLINKERPAD_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PLINKERPAD_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${PLINKERPAD_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PLINKERPAD_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained programs: the posix variant would otherwise need libwinpthread-1.dll and the
# compiler's runtime DLLs beside every program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
