# The libraries made from the same folders in both build trees: the native build (CMakeLists.txt)
# and the web edition's Emscripten build (platform/web/CMakeLists.txt). Each folder's
# CMakeLists.txt names its sources; SOLVARDO_ROOT is the project folder.
include(${CMAKE_CURRENT_LIST_DIR}/folder_sources.cmake)

solvardo_add_folder(services)
solvardo_add_folder(text)
solvardo_add_folder(views)
solvardo_add_folder(shell)
solvardo_add_folder(platform/common)
solvardo_add_folder(platform/script)
solvardo_add_folder(platform/web_keys)

# The program itself: the shell, the views and both editions' texts. No device code.
add_library(solvardo_program INTERFACE)
target_link_libraries(solvardo_program INTERFACE solvardo_shell solvardo_views solvardo_text
                                                 solvardo_services)
