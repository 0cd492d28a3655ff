# Writes the web folder's service worker: the list of every file in SITE (but itself, build.json
# and the compressed copies beside the files) with each one's SHA-256 and the edition it belongs
# to, and a build number made from their names and contents, so that a new build is a new worker
# that can tell its own files from an older build's. The build number goes into build.json too,
# which the worker asks the server for, uncached, to learn whether a newer build is published.
# The request helper the pages load (REQUEST, worker-request.js) is written into the worker.
#   cmake -DSITE=folder -DTEMPLATE=service-worker.js.in -DREQUEST=worker-request.js -P make_service_worker.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE paths LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM paths service-worker.js build.json)
list(FILTER paths EXCLUDE REGEX "\\.(gz|br)$")
list(SORT paths)
# An edition is a page with a program script and a manifest of its own name: its three files are
# its own, every other file is shared by all pages (the index page's among them).
set(editions)
foreach(path ${paths})
    if(path MATCHES "^([^/.]+)\\.html$")
        set(stem ${CMAKE_MATCH_1})
        if(EXISTS ${SITE}/${stem}.js AND EXISTS ${SITE}/${stem}.webmanifest)
            list(APPEND editions ${stem})
        endif()
    endif()
endforeach()
set(FILES)
set(DIGESTS)
set(EDITIONS)
set(digests)
foreach(path ${paths})
    file(SHA256 ${SITE}/${path} digest)
    string(APPEND digests "${path} ${digest}\n")
    set(edition "")
    if(path MATCHES "^([^/.]+)\\.[^/]+$")
        set(stem ${CMAKE_MATCH_1})
        if(stem IN_LIST editions)
            set(edition ${stem})
        endif()
    endif()
    if(FILES)
        string(APPEND FILES ", ")
        string(APPEND DIGESTS ", ")
        string(APPEND EDITIONS ", ")
    endif()
    string(APPEND FILES "\"${path}\"")
    string(APPEND DIGESTS "\"${digest}\"")
    string(APPEND EDITIONS "\"${edition}\"")
endforeach()
string(SHA256 BUILD "${digests}")
string(SUBSTRING ${BUILD} 0 16 BUILD)
file(READ ${REQUEST} WORKER_REQUEST)
# Its own lines of comment and "use strict" stay with the page's copy.
string(REGEX REPLACE "^.*\"use strict\";\n\n" "" WORKER_REQUEST "${WORKER_REQUEST}")
string(STRIP "${WORKER_REQUEST}" WORKER_REQUEST)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
file(WRITE ${SITE}/build.json "{\"build\": \"${BUILD}\"}\n")
