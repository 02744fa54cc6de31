# Writes the service worker of a page for one build:
#
#   cmake -DDIR=<page folder> -DFILES=<a,b,...>
#         -DTEMPLATE=js/service-worker.js.in -DOUTPUT=<DIR>/service-worker.js
#         -P ServiceWorker.cmake
#
# FILES are the page's files, relative to DIR, that the worker keeps for
# offline use.  The worker gets each file's SHA-256, to check what it
# downloads, and the build's name: the start of the SHA-256 of that list, so
# that any changed file makes a new build (and a worker the browser sees as
# new, byte for byte).
foreach(variable DIR FILES TEMPLATE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "ServiceWorker.cmake: -D${variable}=... is missing")
  endif()
endforeach()

string(REPLACE "," ";" files "${FILES}")
set(entries)
set(listing)
foreach(file ${files})
  if(NOT EXISTS ${DIR}/${file})
    message(FATAL_ERROR "ServiceWorker.cmake: ${DIR}/${file} does not exist")
  endif()
  file(SHA256 ${DIR}/${file} digest)
  list(APPEND entries "  \"${file}\": \"${digest}\"")
  string(APPEND listing "${file} ${digest}\n")
endforeach()
string(SHA256 build "${listing}")
string(SUBSTRING ${build} 0 16 POLYKURV_BUILD)
list(JOIN entries ",\n" POLYKURV_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
