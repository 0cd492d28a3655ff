# Prepared lessons: the index page's links that open an edition at a prepared screen, each built
# from its key script (the page types it, see page-lesson.js).

# The prepared lessons' key scripts; each edition's page texts give their titles, in this order
# (PAGE_LESSON_TITLES).
set(LESSON_SCRIPTS
    "s52{ENTER}"
    # The vault is built up stage by stage, with the program's own pauses: the screen is ready
    # when all eight stages stand.
    "c0{ENTER}n{ENTER}{WAIT 35}"
    "c50{ENTER}y{ENTER}{WAIT 35}"
    # Six doublings take the step to 64, so one + reaches 90; six halvings take it back to 1.
    "t******+//////"
    "a82{ENTER}s52{ENTER}")

# `text` as a URL's component: every byte but the unreserved characters as %XX.
function(url_encode text result)
    set(encoded "")
    string(LENGTH "${text}" length)
    math(EXPR last "${length} - 1")
    foreach(at RANGE 0 ${last})
        string(SUBSTRING "${text}" ${at} 1 character)
        if(character MATCHES "^[A-Za-z0-9_.~-]$")
            string(APPEND encoded "${character}")
        else()
            string(HEX "${character}" hex)
            string(TOUPPER "${hex}" hex)
            string(APPEND encoded "%${hex}")
        endif()
    endforeach()
    set(${result} "${encoded}" PARENT_SCOPE)
endfunction()

# The list items of the index page's lessons for the edition whose page texts are set: its
# PAGE_LESSON_TITLES, each linking to its page with the lesson's script.
function(page_lessons edition result)
    list(LENGTH LESSON_SCRIPTS count)
    list(LENGTH PAGE_LESSON_TITLES titles)
    if(NOT count EQUAL titles)
        message(FATAL_ERROR "The page texts of ${edition} give ${titles} lesson titles for ${count} lessons")
    endif()
    set(items "")
    math(EXPR last "${count} - 1")
    foreach(at RANGE ${last})
        list(GET LESSON_SCRIPTS ${at} script)
        list(GET PAGE_LESSON_TITLES ${at} title)
        if(script MATCHES "[&<>\"]")
            message(FATAL_ERROR "A lesson's script must be written without & < > \": ${script}")
        endif()
        url_encode("${script}" encoded)
        string(APPEND items "  <li><a href=\"solvar${edition}.html#keys=${encoded}\" data-keys=\"${script}\">"
                            "${title}</a></li>\n")
    endforeach()
    set(${result} "${items}" PARENT_SCOPE)
endfunction()
