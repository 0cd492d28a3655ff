# Writes each file of SITE compressed beside it, as FILE.gz and FILE.br, in place of any older ones.
#   cmake -DSITE=folder -DGZIP=gzip -DBROTLI=brotli -P compress_site.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE old LIST_DIRECTORIES false ${SITE}/*.gz ${SITE}/*.br)
if(old)
    file(REMOVE ${old})
endif()
file(GLOB_RECURSE paths LIST_DIRECTORIES false ${SITE}/*)
foreach(path ${paths})
    execute_process(COMMAND ${GZIP} -9 -n -k -f ${path} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${path} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
