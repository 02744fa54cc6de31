# Checks that a Windows executable is a PE file for its processor that imports
# only DLLs every Windows installation has, so it runs when copied to any
# machine.
#   cmake -DOBJDUMP=<objdump> -DFILE=<exe> -DFORMAT=pei-i386|pei-x86-64 [-DSUBSYSTEM=GUI|CONSOLE]
#         -P PolykurvCheckImports.cmake
# With SUBSYSTEM it also checks the subsystem the file asks Windows for.

cmake_minimum_required(VERSION 3.25)

set(system_dlls
  kernel32.dll user32.dll gdi32.dll msvcrt.dll advapi32.dll shell32.dll
  comctl32.dll comdlg32.dll ole32.dll oleaut32.dll winmm.dll version.dll
  ws2_32.dll ntdll.dll oleacc.dll)

execute_process(COMMAND ${OBJDUMP} -p ${FILE}
  OUTPUT_VARIABLE dump ERROR_VARIABLE error RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} failed on ${FILE}: ${error}")
endif()
if(NOT dump MATCHES "file format ${FORMAT}\n")
  message(FATAL_ERROR "${FILE} is not a ${FORMAT} executable")
endif()

if(SUBSYSTEM)
  set(subsystem_GUI 00000002)
  set(subsystem_CONSOLE 00000003)
  if(NOT DEFINED subsystem_${SUBSYSTEM})
    message(FATAL_ERROR "unknown subsystem ${SUBSYSTEM}")
  endif()
  if(NOT dump MATCHES "Subsystem[ \t]+${subsystem_${SUBSYSTEM}}")
    message(FATAL_ERROR "${FILE} is not a ${SUBSYSTEM} subsystem executable")
  endif()
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
set(foreign)
foreach(line IN LISTS imports)
  string(REGEX REPLACE "DLL Name: *" "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" dll_lower)
  if(NOT dll_lower IN_LIST system_dlls)
    list(APPEND foreign ${dll})
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${FILE} needs DLLs Windows does not have: ${foreign}")
endif()
list(LENGTH imports count)
message(STATUS "${FILE}: ${count} system DLLs imported")
