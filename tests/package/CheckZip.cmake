# Makes the Windows ZIP and checks it:
#   cmake -DCPACK_CONFIG=<CPackConfig.cmake> -DWORK=<dir> -DOBJDUMP=<objdump> -P CheckZip.cmake
# It holds one folder with the stripped Polykurv.exe, LIESMICH.txt and
# LICENSE.txt (both with CRLF line ends), and nothing else.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/unpacked)
execute_process(COMMAND cpack --config ${CPACK_CONFIG} -G ZIP -B ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB zip ${WORK}/*.zip)
list(LENGTH zip count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one ZIP in ${WORK}, found: ${zip}")
endif()
file(SIZE ${zip} zip_size)
message(STATUS "${zip}: ${zip_size} bytes")

execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${WORK}/unpacked
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${zip}")
endif()
file(GLOB_RECURSE files RELATIVE ${WORK}/unpacked ${WORK}/unpacked/*)
get_filename_component(folder ${zip} NAME_WLE)
set(expected ${folder}/LICENSE.txt ${folder}/LIESMICH.txt ${folder}/Polykurv.exe)
list(SORT files)
if(NOT files STREQUAL expected)
  message(FATAL_ERROR "the ZIP holds\n  ${files}\nrather than\n  ${expected}")
endif()

# Every line of the texts ends in CRLF, for every Notepad.
foreach(text LICENSE.txt LIESMICH.txt)
  file(READ ${WORK}/unpacked/${folder}/${text} hex HEX)
  string(REGEX REPLACE "(..)" "\\1-" bytes "${hex}")
  string(REGEX MATCHALL "0a-" line_feeds "${bytes}")
  string(REGEX MATCHALL "0d-0a-" crlfs "${bytes}")
  list(LENGTH line_feeds lf_count)
  list(LENGTH crlfs crlf_count)
  if(lf_count EQUAL 0 OR NOT lf_count EQUAL crlf_count)
    message(FATAL_ERROR "${text} in the ZIP has ${lf_count} line ends, ${crlf_count} of them CRLF")
  endif()
endforeach()

set(exe ${WORK}/unpacked/${folder}/Polykurv.exe)
execute_process(COMMAND ${OBJDUMP} -h -t ${exe} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} failed on ${exe}")
endif()
if(dump MATCHES "\\.debug_" OR NOT dump MATCHES "no symbols")
  message(FATAL_ERROR "Polykurv.exe in the ZIP is not stripped")
endif()
file(SIZE ${exe} exe_size)
message(STATUS "Polykurv.exe: ${exe_size} bytes")
