# polykurv_add_test(NAME name SOURCES ... LIBS ...)
# Builds one GoogleTest executable and registers its cases with CTest.
#
# The native build uses the installed GoogleTest.  The Windows cross build
# compiles it from the sources Debian ships in /usr/src/googletest with the
# cross compiler, under the same target names; CTest then runs the test
# executables through CMAKE_CROSSCOMPILING_EMULATOR (Wine for Windows, Node for
# the web).
if(CMAKE_CROSSCOMPILING)
  set(POLYKURV_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources to build for the cross-compiled tests")
  if(NOT EXISTS ${POLYKURV_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${POLYKURV_GTEST_SOURCE_DIR} "
      "(Debian package googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  if(EMSCRIPTEN)
    # The tests run on one thread; the web build has no threads.
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  # SYSTEM makes the GoogleTest headers system headers for the project's
  # targets, so the project's warnings do not apply to them.
  add_subdirectory(${POLYKURV_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest
    EXCLUDE_FROM_ALL SYSTEM)
  foreach(lib gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
include(PolykurvWine)

# polykurv_check_windows_imports(target)
# In the Windows builds, adds a test that the target's executable is one for
# the build's processor and needs no DLL beyond Windows' own (no compiler
# runtime, no winpthread); with SUBSYSTEM, also that it asks for that one.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(POLYKURV_PE_FORMAT pei-x86-64)
else()
  set(POLYKURV_PE_FORMAT pei-i386)
endif()
function(polykurv_check_windows_imports target)
  cmake_parse_arguments(ARG "" "NAME;SUBSYSTEM" "" ${ARGN})
  if(NOT ARG_NAME)
    set(ARG_NAME ${target}.imports)
  endif()
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    add_test(NAME ${ARG_NAME}
      COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DFILE=$<TARGET_FILE:${target}>
              -DFORMAT=${POLYKURV_PE_FORMAT} -DSUBSYSTEM=${ARG_SUBSYSTEM}
              -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/PolykurvCheckImports.cmake)
  endif()
endfunction()

# Each test case is a test of its own, run by a process of its own.  Where
# every process is expensive (32-bit Wine through a slow emulator, a minute or
# more each), each executable is one test instead, which runs all its cases.
set(per_case ON)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(POLYKURV_WINE_ARCH win64)
  else()
    set(POLYKURV_WINE_ARCH win32)
  endif()
  polykurv_wine_mode(${POLYKURV_WINE_ARCH} mode)
  if(mode STREQUAL "slow")
    set(per_case OFF)
  endif()
  # The build's test programs share one prefix, the fixture "wine".
  set(POLYKURV_TEST_FIXTURE wine)
endif()
option(POLYKURV_TEST_PER_CASE "Register every GoogleTest case as a test of its own (else one test an executable)"
  ${per_case})

function(polykurv_add_test)
  cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main polykurv_defaults)
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    # Ends only once its threads have started: 32-bit Wine dies of a process
    # that ends while one is starting (the file says more).
    target_sources(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/ThreadStartBarrier.cpp)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  # Only properties with values: gtest_discover_tests would take the name
  # after an empty one for its value.
  set(properties)
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if(POLYKURV_TEST_FIXTURE)
    list(APPEND properties FIXTURES_REQUIRED ${POLYKURV_TEST_FIXTURE})
  endif()
  if(POLYKURV_TEST_PER_CASE)
    gtest_discover_tests(${ARG_NAME}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${properties})
  else()
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT 3600 ${properties})
  endif()
  polykurv_check_windows_imports(${ARG_NAME})
endfunction()
