# Every folder of the program is one library, whose CMakeLists.txt names its sources. This check,
# called there once with every source file the folder's lists name, fails the configuration when a
# C++ source file in the folder is named by none of them (a file forgotten) or a named file is not
# there (one left over). A file added to a folder runs the configuration again, and so this check.
#   solvardo_check_folder_sources([FOLDER DIR] [PATTERN GLOB] FILE...)
# FILEs are named relative to DIR (the current source folder unless given); PATTERN picks the
# files to hold against them (*.cpp unless given), such as the page's scripts.
function(solvardo_check_folder_sources)
    cmake_parse_arguments(PARSE_ARGV 0 check "" "FOLDER;PATTERN" "")
    set(folder ${CMAKE_CURRENT_SOURCE_DIR})
    if(check_FOLDER)
        set(folder ${check_FOLDER})
    endif()
    set(pattern *.cpp)
    if(check_PATTERN)
        set(pattern ${check_PATTERN})
    endif()
    file(GLOB present RELATIVE ${folder} CONFIGURE_DEPENDS ${folder}/${pattern})
    set(named ${check_UNPARSED_ARGUMENTS})
    set(forgotten ${present})
    set(left_over ${named})
    if(named AND present)
        list(REMOVE_ITEM forgotten ${named})
        list(REMOVE_ITEM left_over ${present})
    endif()
    if(forgotten)
        list(JOIN forgotten ", " files)
        message(FATAL_ERROR "${folder}: ${files} not named in its folder's CMakeLists.txt")
    endif()
    if(left_over)
        list(JOIN left_over ", " files)
        message(FATAL_ERROR "${folder}: ${files} named in its folder's CMakeLists.txt but not "
                            "there")
    endif()
endfunction()

# Adds the folder `path` (from the project folder SOLVARDO_ROOT) of a library to the build, from
# this build tree or from the web edition's, which lies inside the project folder.
macro(solvardo_add_folder path)
    add_subdirectory(${SOLVARDO_ROOT}/${path} ${CMAKE_BINARY_DIR}/${path})
endmacro()
