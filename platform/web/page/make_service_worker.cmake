# Writes the web folder's service worker: the list of every file in SITE (but itself) with each
# one's SHA-256, and a build number made from their names and contents, so that a new build is a
# new worker that can tell its own files from an older build's.
#   cmake -DSITE=folder -DTEMPLATE=service-worker.js.in -P make_service_worker.cmake
file(GLOB_RECURSE paths LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM paths service-worker.js)
list(SORT paths)
set(FILES)
set(DIGESTS)
set(digests)
foreach(path ${paths})
    file(SHA256 ${SITE}/${path} digest)
    string(APPEND digests "${path} ${digest}\n")
    if(FILES)
        string(APPEND FILES ", ")
        string(APPEND DIGESTS ", ")
    endif()
    string(APPEND FILES "\"${path}\"")
    string(APPEND DIGESTS "\"${digest}\"")
endforeach()
string(SHA256 BUILD "${digests}")
string(SUBSTRING ${BUILD} 0 16 BUILD)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
