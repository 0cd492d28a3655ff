# The libraries made from the same sources in both build trees: the native build (CMakeLists.txt)
# and the web edition's Emscripten build (platform/web/CMakeLists.txt). Each source is listed here
# once; SOLVARDO_ROOT is the project folder.

# The runtime services: screen, text grid, keyboard, tunes, formatted printing, line input, and
# the values the whole run shares. Every #include names a path from the project folder.
file(GLOB SOLVARDO_SERVICES_SOURCES CONFIGURE_DEPENDS ${SOLVARDO_ROOT}/services/*.cpp)
add_library(solvardo_services STATIC ${SOLVARDO_SERVICES_SOURCES})
target_include_directories(solvardo_services PUBLIC ${SOLVARDO_ROOT})

# Every edition's texts, made at build time from its text file (text/po/<code>.po) by
# cmake/edition_texts.cmake, which refuses a text that does not fit; the list of editions is
# text/editions.cmake. A program is made one edition by linking SOLVARDO_EDITION_SOURCE_<code>,
# which defines edition().
include(${SOLVARDO_ROOT}/text/editions.cmake)
set(SOLVARDO_TEXT_SOURCES "")
set(solvardo_generated_text ${CMAKE_BINARY_DIR}/generated/text)
set(solvardo_edition_pointers "")
set(solvardo_edition_declarations "")
foreach(line IN LISTS SOLVARDO_EDITIONS)
    separate_arguments(parts UNIX_COMMAND "${line}")
    list(GET parts 0 code)
    list(GET parts 1 name)
    list(GET parts 2 break_key)
    set(output ${solvardo_generated_text}/texts_${code}.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DCODE=${code} -DNAME=${name} -DBREAK_KEY=${break_key}
                -DPO=${SOLVARDO_ROOT}/text/po/${code}.po -DENGLISH=${SOLVARDO_ROOT}/text/po/en.po
                -DOUTPUT=${output} -P ${SOLVARDO_ROOT}/cmake/edition_texts.cmake
        DEPENDS ${SOLVARDO_ROOT}/text/po/${code}.po ${SOLVARDO_ROOT}/text/po/en.po
                ${SOLVARDO_ROOT}/text/fields.cmake ${SOLVARDO_ROOT}/cmake/edition_texts.cmake
                ${SOLVARDO_ROOT}/cmake/cp437.cmake
        COMMENT "Texts of the edition ${code}"
        VERBATIM)
    list(APPEND SOLVARDO_TEXT_SOURCES ${output})
    # The language's own name, for the pages that offer every edition.
    file(READ ${SOLVARDO_ROOT}/text/po/${code}.po po)
    if(NOT po MATCHES "msgctxt \"edition.language\"\nmsgid \"[^\"]*\"\nmsgstr \"([^\"]+)\"")
        message(FATAL_ERROR "text/po/${code}.po gives no edition.language")
    endif()
    set(SOLVARDO_LANGUAGE_NAME_${code} "${CMAKE_MATCH_1}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SOLVARDO_ROOT}/text/po/${code}.po)
    set(SOLVARDO_EDITION_SOURCE_${code} ${solvardo_generated_text}/edition_${code}.cpp)
    file(CONFIGURE OUTPUT ${SOLVARDO_EDITION_SOURCE_${code}}
         CONTENT "#include \"text/edition.h\"\n\nextern const Edition ${name}_edition;\n\nconst Edition& edition() {\n    return ${name}_edition;\n}\n")
    string(APPEND solvardo_edition_declarations "extern const Edition ${name}_edition;\n")
    string(APPEND solvardo_edition_pointers "&${name}_edition, ")
endforeach()
file(CONFIGURE OUTPUT ${solvardo_generated_text}/edition_list.cpp
     CONTENT "#include \"text/edition.h\"\n\n${solvardo_edition_declarations}
namespace {\nconst Edition* const list[] = {${solvardo_edition_pointers}};\n}\n
std::span<const Edition* const> all_editions() {\n    return list;\n}\n")
list(APPEND SOLVARDO_TEXT_SOURCES ${solvardo_generated_text}/edition_list.cpp)

# The program itself: shell, views and every edition's texts. No device code.
file(GLOB SOLVARDO_PROGRAM_SOURCES CONFIGURE_DEPENDS ${SOLVARDO_ROOT}/shell/*.cpp
     ${SOLVARDO_ROOT}/views/*.cpp)
add_library(solvardo_program STATIC ${SOLVARDO_PROGRAM_SOURCES} ${SOLVARDO_TEXT_SOURCES})
target_link_libraries(solvardo_program PUBLIC solvardo_services)

# What the backends share, with no device code: the program clock, frame painting, cursor blink,
# picture rectangles and what changed between two pictures, the present tracker, the key
# vocabulary, and outside text as a one-line message shows it.
file(GLOB SOLVARDO_COMMON_SOURCES CONFIGURE_DEPENDS ${SOLVARDO_ROOT}/platform/common/*.cpp)
add_library(solvardo_common STATIC ${SOLVARDO_COMMON_SOURCES})
target_link_libraries(solvardo_common PUBLIC solvardo_services)

# The key script and its typist: the render tool's runs and the live programs type through them.
# The options that hand a script to a program are added by the native build, which has the
# command-line conventions.
add_library(solvardo_script STATIC
            ${SOLVARDO_ROOT}/platform/script/key_script.cpp
            ${SOLVARDO_ROOT}/platform/script/live_script.cpp
            ${SOLVARDO_ROOT}/platform/script/typist.cpp
            ${SOLVARDO_ROOT}/platform/script/typing_backend.cpp
            ${SOLVARDO_ROOT}/platform/script/key_recorder.cpp
            ${SOLVARDO_ROOT}/platform/script/recording_backend.cpp)
target_link_libraries(solvardo_script PUBLIC solvardo_services solvardo_common)

# What the page's keyboard events mean: plain C++, so the native build tests it too.
add_library(solvardo_web_keys STATIC ${SOLVARDO_ROOT}/platform/web_keys/web_keys.cpp)
target_link_libraries(solvardo_web_keys PUBLIC solvardo_common)
