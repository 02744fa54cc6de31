# Compiler settings shared by every target of the project.
#
# The numerics must give the same bits on every platform, so no target may
# fuse a multiply and an add, and the 32-bit Windows target must compute in
# SSE2 registers rather than in the x87 unit's 80-bit registers.

add_library(polykurv_options INTERFACE)
target_compile_options(polykurv_options INTERFACE -ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "i[3-6]86" OR CMAKE_CXX_COMPILER MATCHES "i686")
  target_compile_options(polykurv_options INTERFACE -msse2 -mfpmath=sse)
endif()

# Warnings apply to the project's own code; third-party headers come in as
# system headers and are exempt.
add_library(polykurv_warnings INTERFACE)
target_compile_options(polykurv_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wdouble-promotion)
if(POLYKURV_WERROR)
  target_compile_options(polykurv_warnings INTERFACE -Werror)
endif()

# Every project target links this one.
add_library(polykurv_defaults INTERFACE)
target_link_libraries(polykurv_defaults INTERFACE polykurv_options polykurv_warnings)

if(POLYKURV_SANITIZE)
  target_compile_options(polykurv_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(polykurv_options INTERFACE -fsanitize=address,undefined)
endif()

# The Linux program is hardened as Debian hardens its packages: fortified
# string and memory functions, stack protector and stack clash protection,
# control-flow protection where the processor has it, a position-independent
# executable, and relocations read-only after start-up with every symbol bound
# at once.  None of these touches floating-point arithmetic.  Fortification
# needs an optimised build; a compiler that fortifies by default is overridden
# rather than warned about.
if(NOT CMAKE_CROSSCOMPILING AND NOT POLYKURV_SANITIZE)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  target_compile_options(polykurv_options INTERFACE
    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
    -fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i[3-6]86")
    target_compile_options(polykurv_options INTERFACE -fcf-protection)
  endif()
  target_link_options(polykurv_options INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
