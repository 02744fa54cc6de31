# Cross build for 64-bit Windows with Debian's mingw-w64 x86_64 compiler.
# The x86_64 compilers compute in SSE2 registers anyway.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(POLYKURV_MINGW_PREFIX x86_64-w64-mingw32)

include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
