# Cross build for 32-bit Windows with Debian's mingw-w64 i686 compiler.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(POLYKURV_MINGW_PREFIX i686-w64-mingw32)

# Every target, third-party code included, computes in SSE2 registers rather
# than in the x87 unit's 80-bit registers, so the 32-bit build produces the
# same bits as the 64-bit builds.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
