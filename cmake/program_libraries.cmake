# The libraries made from the same folders in both build trees: the native build (CMakeLists.txt)
# and the web edition's Emscripten build (platform/web/CMakeLists.txt). Each folder's
# CMakeLists.txt names its sources; SOLVARDO_ROOT is the project folder.
include(${CMAKE_CURRENT_LIST_DIR}/folder_sources.cmake)

# The editions (text/editions.cmake). A program is made one edition by linking
# SOLVARDO_EDITION_SOURCE_<code>, which defines edition(); all_editions() lists them all. The
# texts themselves are made by text/CMakeLists.txt from each edition's text file.
include(${SOLVARDO_ROOT}/text/editions.cmake)
set(SOLVARDO_GENERATED_TEXT ${CMAKE_BINARY_DIR}/generated/text)
set(solvardo_edition_pointers "")
set(solvardo_edition_declarations "")
foreach(line IN LISTS SOLVARDO_EDITIONS)
    separate_arguments(parts UNIX_COMMAND "${line}")
    list(GET parts 0 code)
    list(GET parts 1 name)
    # The language's own name, for the pages that offer every edition.
    file(READ ${SOLVARDO_ROOT}/text/po/${code}.po po)
    if(NOT po MATCHES "msgctxt \"edition.language\"\nmsgid \"[^\"]*\"\nmsgstr \"([^\"]+)\"")
        message(FATAL_ERROR "text/po/${code}.po gives no edition.language")
    endif()
    set(SOLVARDO_LANGUAGE_NAME_${code} "${CMAKE_MATCH_1}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SOLVARDO_ROOT}/text/po/${code}.po)
    set(SOLVARDO_EDITION_SOURCE_${code} ${SOLVARDO_GENERATED_TEXT}/edition_${code}.cpp)
    file(CONFIGURE OUTPUT ${SOLVARDO_EDITION_SOURCE_${code}}
         CONTENT "#include \"text/edition.h\"\n\nextern const Edition ${name}_edition;\n\nconst Edition& edition() {\n    return ${name}_edition;\n}\n")
    string(APPEND solvardo_edition_declarations "extern const Edition ${name}_edition;\n")
    string(APPEND solvardo_edition_pointers "&${name}_edition, ")
endforeach()
file(CONFIGURE OUTPUT ${SOLVARDO_GENERATED_TEXT}/edition_list.cpp
     CONTENT "#include \"text/edition.h\"\n\n${solvardo_edition_declarations}
namespace {\nconst Edition* const list[] = {${solvardo_edition_pointers}};\n}\n
std::span<const Edition* const> all_editions() {\n    return list;\n}\n")

solvardo_add_folder(services)
solvardo_add_folder(text)
solvardo_add_folder(views)
solvardo_add_folder(shell)
solvardo_add_folder(platform/common)
solvardo_add_folder(platform/scaling)
solvardo_add_folder(platform/script)
solvardo_add_folder(platform/web_keys)

# The program itself: the shell, the views and every edition's texts. No device code.
add_library(solvardo_program INTERFACE)
target_link_libraries(solvardo_program INTERFACE solvardo_shell solvardo_views solvardo_text
                                                 solvardo_services)
