# The libraries made from the same sources in both build trees: the native build (CMakeLists.txt)
# and the web edition's Emscripten build (platform/web/CMakeLists.txt). Each source is listed here
# once; SOLVARDO_ROOT is the project folder.

# The runtime services: screen, text grid, keyboard, tunes, formatted printing, line input, and
# the values the whole run shares. Every #include names a path from the project folder.
file(GLOB SOLVARDO_SERVICES_SOURCES CONFIGURE_DEPENDS ${SOLVARDO_ROOT}/services/*.cpp)
add_library(solvardo_services STATIC ${SOLVARDO_SERVICES_SOURCES})
target_include_directories(solvardo_services PUBLIC ${SOLVARDO_ROOT})

# The program itself: shell, views and both editions' texts (the edition is chosen by linking
# text/edition_en.cpp or text/edition_nl.cpp into the program). No device code.
file(GLOB SOLVARDO_PROGRAM_SOURCES CONFIGURE_DEPENDS ${SOLVARDO_ROOT}/shell/*.cpp
     ${SOLVARDO_ROOT}/views/*.cpp)
add_library(solvardo_program STATIC ${SOLVARDO_PROGRAM_SOURCES} ${SOLVARDO_ROOT}/text/dutch.cpp
                                    ${SOLVARDO_ROOT}/text/english.cpp
                                    ${SOLVARDO_ROOT}/text/editions.cpp)
target_link_libraries(solvardo_program PUBLIC solvardo_services)

# What the backends share, with no device code: the program clock, frame painting, cursor blink,
# picture rectangles and what changed between two pictures, what a device shows of the picture,
# the present tracker, the key vocabulary, and outside text as a one-line message shows it.
file(GLOB SOLVARDO_COMMON_SOURCES CONFIGURE_DEPENDS ${SOLVARDO_ROOT}/platform/common/*.cpp)
add_library(solvardo_common STATIC ${SOLVARDO_COMMON_SOURCES})
target_link_libraries(solvardo_common PUBLIC solvardo_services)

# The picture scaled to a window or a canvas (whole factors, sharp scaling, the smooth shrink):
# the desktop window and the page paint with the one scaler.
add_library(solvardo_scaling STATIC ${SOLVARDO_ROOT}/platform/scaling/sharp_scaling.cpp
                                    ${SOLVARDO_ROOT}/platform/scaling/window_scaling.cpp)
target_link_libraries(solvardo_scaling PUBLIC solvardo_common)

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
