# The part of the Windows cross builds with Debian's mingw-w64 compilers that
# both targets share; the toolchain files set POLYKURV_MINGW_PREFIX and
# CMAKE_SYSTEM_PROCESSOR and include it.
#
# The posix threading variant is used because GoogleTest needs std::mutex and
# std::condition_variable, which the win32 variant of GCC 12 does not provide.
# Its runtime (libgcc, libstdc++, winpthread) is linked statically, so the
# executables depend on nothing but Windows' own DLLs.

set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${POLYKURV_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${POLYKURV_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${POLYKURV_MINGW_PREFIX}-windres)
set(CMAKE_AR ${POLYKURV_MINGW_PREFIX}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${POLYKURV_MINGW_PREFIX}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${POLYKURV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every target, third-party code included, never fuses a multiply and an add.
string(APPEND CMAKE_C_FLAGS_INIT " -ffp-contract=off")
string(APPEND CMAKE_CXX_FLAGS_INIT " -ffp-contract=off")

# -static pulls in winpthread as an archive as well; the Windows system
# libraries stay dynamic because mingw-w64 only has import libraries for them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# CTest and gtest_discover_tests run the cross-built executables under Wine
# (cmake/PolykurvWine.cmake).
