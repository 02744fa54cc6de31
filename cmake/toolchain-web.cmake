# Build for the web: WebAssembly with Debian's Emscripten, the same toolchain
# emcmake hands to CMake, with the settings every web target shares.
#
# Debian's Emscripten loads its JavaScript tools' parser (acorn) from Debian's
# Node module folder.  A Node that comes first on PATH and was installed from
# elsewhere does not look there, so every step that links (CMake's own checks
# included) runs with NODE_PATH naming that folder.

find_program(POLYKURV_EMCC emcc REQUIRED)
get_filename_component(POLYKURV_EMSCRIPTEN_ROOT ${POLYKURV_EMCC} REALPATH)
get_filename_component(POLYKURV_EMSCRIPTEN_ROOT ${POLYKURV_EMSCRIPTEN_ROOT} DIRECTORY)
include(${POLYKURV_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

set(POLYKURV_NODE_MODULES /usr/share/nodejs)
set(ENV{NODE_PATH} ${POLYKURV_NODE_MODULES})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${POLYKURV_NODE_MODULES})

# Every target, third-party code included, never fuses a multiply and an add,
# so the web build computes the same bits as the others.  The framework reports
# errors with C++ exceptions, so they are caught rather than aborting; memory
# grows as the program needs it.
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off -fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")

# CTest and gtest_discover_tests run the modules under Node.  Node 18 and later
# fetch the .wasm file with their own fetch, which cannot read a file path, so
# that is switched off; the generated loader then reads the file directly.
find_program(POLYKURV_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${POLYKURV_NODE} --no-experimental-fetch)
