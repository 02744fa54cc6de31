# Makes the Windows installer from Polykurv.wxs with msitools' wixl:
#   cmake -DWIXL=<wixl> -DWXS=<Polykurv.wxs> -DSTRIP=<strip> -DEXE=<Polykurv.exe> -DICON=<Polykurv.ico>
#         -DLIESMICH=<LIESMICH.txt> -DLICENSE=<LICENSE.txt> -DARCH=x86|x64 -DVERSION=<a.b.c.d>
#         -DMANUFACTURER=<...> -DHOMEPAGE=<url> -DSTAGE=<dir> -DOUTPUT=<file.msi> -P MakeMsi.cmake
# The build runs it for the release's installer, the tests for others of
# other versions from the same files.
cmake_minimum_required(VERSION 3.25)

# wixl takes the files from the folder it runs in, by the names they get.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
execute_process(COMMAND ${STRIP} --strip-all -o ${STAGE}/Polykurv.exe ${EXE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${STRIP} failed on ${EXE}")
endif()
file(COPY_FILE ${ICON} ${STAGE}/Polykurv.ico)
file(COPY_FILE ${LIESMICH} ${STAGE}/LIESMICH.txt)
file(COPY_FILE ${LICENSE} ${STAGE}/LICENSE.txt)

# Windows Installer compares only the first three numbers of a version: a
# release replaces every one below the next third number, and refuses to
# replace one from there on.
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)" _ "${VERSION}")
if(NOT CMAKE_MATCH_0)
  message(FATAL_ERROR "not a version: ${VERSION}")
endif()
math(EXPR next_patch "${CMAKE_MATCH_3} + 1")
set(next_version ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${next_patch})

# One product code for each version and architecture, the same in every
# build of it, so that installing the same package again finds it installed.
string(UUID product_code NAMESPACE 5D1C2B7A-4E0F-4C8B-9A3E-7F2D6B1E8C40 NAME "Polykurv ${VERSION} ${ARCH}"
  TYPE SHA1 UPPER)

execute_process(
  COMMAND ${WIXL} -a ${ARCH} -D Arch=${ARCH} -D Version=${VERSION} -D NextVersion=${next_version}
          -D ProductCode=${product_code} -D Manufacturer=${MANUFACTURER} -D Homepage=${HOMEPAGE}
          -o ${OUTPUT} ${WXS}
  WORKING_DIRECTORY ${STAGE}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
# wixl reports some of its faults only as messages, with a status of 0.
if(NOT result EQUAL 0 OR output MATCHES "(WARNING|CRITICAL|[Ee]rror)")
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "wixl failed:\n${output}")
endif()
