# Wine for the tests: it runs the Windows builds' test programs (as CTest's
# cross-compiling emulator) and Polykurv.exe in the end-to-end scenarios,
# all through scripts/wine.py.  Each prefix is a CTest fixture: its tests
# NAME.prefix and NAME.start make it and start its server before the tests
# that need it, and NAME.stop ends the server and every program left in it
# after them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(POLYKURV_WINE_PY ${PROJECT_SOURCE_DIR}/scripts/wine.py)
# The emulated path of the 32-bit Wine is the only one on kernels that run
# no 32-bit programs; this runs it on any machine.
option(POLYKURV_WINE_EMULATE "Run the 32-bit Wine through qemu-i386 even where the kernel runs it" OFF)
if(POLYKURV_WINE_EMULATE)
  set(POLYKURV_WINE env POLYKURV_WINE_EMULATE=1 ${Python3_EXECUTABLE} ${POLYKURV_WINE_PY})
else()
  set(POLYKURV_WINE env POLYKURV_WINE_EMULATE=0 ${Python3_EXECUTABLE} ${POLYKURV_WINE_PY})
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${POLYKURV_WINE} run)
endif()

# polykurv_wine_mode(arch variable): how Wine runs the architecture's programs
# here: native, emulated, or slow (emulated by a QEMU that spends a minute in
# every process's start).
function(polykurv_wine_mode arch variable)
  execute_process(COMMAND ${POLYKURV_WINE} mode ${arch} OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${variable} ${mode} PARENT_SCOPE)
endfunction()

# polykurv_wine_fixture(name prefix arch [UNMANAGED] [LABELS ...]): the
# fixture `name`, the prefix and its server.  UNMANAGED: Wine draws the
# windows' frames itself.  The prefix's test carries the label wine_prefix
# alone, and runs first, beside other tests: under an emulator making the
# base prefix takes many minutes.  LABELS: those of the server's tests.
function(polykurv_wine_fixture name prefix arch)
  cmake_parse_arguments(ARG "UNMANAGED" "" "LABELS" ${ARGN})
  set(managed POLYKURV_WINE_MANAGED=Y)
  if(ARG_UNMANAGED)
    set(managed POLYKURV_WINE_MANAGED=N)
  endif()
  add_test(NAME ${name}.prefix COMMAND env ${managed} ${POLYKURV_WINE} prefix ${prefix} ${arch})
  add_test(NAME ${name}.start COMMAND env ${managed} ${POLYKURV_WINE} start ${prefix} ${arch})
  add_test(NAME ${name}.stop COMMAND ${POLYKURV_WINE} stop ${prefix})
  set_tests_properties(${name}.prefix PROPERTIES FIXTURES_SETUP ${name} TIMEOUT 3600 COST 10000
    LABELS wine_prefix)
  set_tests_properties(${name}.start PROPERTIES FIXTURES_SETUP ${name} DEPENDS ${name}.prefix TIMEOUT 600
    LABELS "${ARG_LABELS}")
  set_tests_properties(${name}.stop PROPERTIES FIXTURES_CLEANUP ${name} TIMEOUT 180 LABELS "${ARG_LABELS}")
endfunction()
