# Makes the web page's ZIP, what a static host serves, and checks it:
#   cmake -DAPP=<the build's page folder> -DVERSION=<a.b.c.d> -DWORK=<dir> -P WebZip.cmake
# WORK/Polykurv-VERSION-web.zip holds one folder with every file that the
# page's service worker keeps, the worker itself and the fonts' licence;
# WORK/unpacked/ is that ZIP unpacked, where the browser tests open the page
# again, and every file there must have the digest the worker expects.
cmake_minimum_required(VERSION 3.25)

set(name Polykurv-${VERSION}-web)
set(zip ${WORK}/${name}.zip)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/stage/${name} ${WORK}/unpacked)

# The worker's table of files: "path": "sha256".
file(STRINGS ${APP}/service-worker.js lines REGEX "^  \"[^\"]+\": \"[0-9a-f]+\",?$")
set(files)
foreach(line IN LISTS lines)
  string(REGEX MATCH "\"([^\"]+)\": \"([0-9a-f]+)\"" _ "${line}")
  list(APPEND files ${CMAKE_MATCH_1})
  set(digest_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()
if(NOT "Polykurv.html" IN_LIST files OR NOT "Polykurv.wasm" IN_LIST files)
  message(FATAL_ERROR "${APP}/service-worker.js lists no page: ${files}")
endif()
foreach(file IN LISTS files ITEMS service-worker.js fonts/LICENSE)
  get_filename_component(folder ${WORK}/stage/${name}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${APP}/${file} ${WORK}/stage/${name}/${file})
endforeach()
# The same files make the same ZIP.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip "--mtime=2000-01-01 00:00:00 UTC" ${name}
  WORKING_DIRECTORY ${WORK}/stage RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot make ${zip}")
endif()
file(SIZE ${zip} size)
message(STATUS "${zip}: ${size} bytes")

execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${WORK}/unpacked RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${zip}")
endif()
file(GLOB_RECURSE unpacked RELATIVE ${WORK}/unpacked/${name} ${WORK}/unpacked/${name}/*)
set(expected ${files} service-worker.js fonts/LICENSE)
list(SORT unpacked)
list(SORT expected)
if(NOT unpacked STREQUAL expected)
  message(FATAL_ERROR "the ZIP holds\n  ${unpacked}\nrather than\n  ${expected}")
endif()
foreach(file IN LISTS files)
  file(SHA256 ${WORK}/unpacked/${name}/${file} digest)
  if(NOT digest STREQUAL digest_${file})
    message(FATAL_ERROR "${file} in the ZIP is not the file the service worker expects")
  endif()
endforeach()
