# Prepared lessons: the index page's links that open an edition at a prepared screen, each built
# from its key script (the page types it, see page-lesson.js), and the texts the edition pages
# show about a lesson's script.

# lesson(SCRIPT ENGLISH-TITLE DUTCH-TITLE): one link in each language.
set(LESSON_SCRIPTS)
macro(lesson script english dutch)
    list(APPEND LESSON_SCRIPTS "${script}")
    list(LENGTH LESSON_SCRIPTS lesson_count)
    set(LESSON_${lesson_count}_en "${english}")
    set(LESSON_${lesson_count}_nl "${dutch}")
endmacro()

lesson("s52{ENTER}" "Solar paths at latitude 52°" "Dagbanen van de zon op 52° breedte")
# The vault is built up stage by stage, with the program's own pauses: the screen is ready when
# all eight stages stand.
lesson("c0{ENTER}n{ENTER}{WAIT 35}" "Celestial vault at the equator (0°), without the vault"
       "Hemelgewelf op de evenaar (0°), zonder het gewelf")
lesson("c50{ENTER}y{ENTER}{WAIT 35}" "Celestial vault at latitude 50°, with the vault"
       "Hemelgewelf op 50° breedte, met het gewelf")
# Six doublings take the step to 64, so one + reaches 90; six halvings take it back to 1.
lesson("t******+//////" "Terrestrial latitudes at the North Pole (90°)"
       "Breedtegraden op de noordpool (90°)")
lesson("a82{ENTER}s52{ENTER}" "The seasons with a tilt of 82° (as on Uranus), at latitude 52°"
       "De seizoenen bij een hellingshoek van 82° (zoals op Uranus), op 52° breedte")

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

# PAGE_LESSONS_EN and PAGE_LESSONS_NL: the list items of the index page's lessons.
set(PAGE_LESSONS_EN "")
set(PAGE_LESSONS_NL "")
set(number 0)
foreach(script IN LISTS LESSON_SCRIPTS)
    math(EXPR number "${number} + 1")
    if(script MATCHES "[&<>\"]")
        message(FATAL_ERROR "A lesson's script must be written without & < > \": ${script}")
    endif()
    url_encode("${script}" encoded)
    foreach(edition en nl)
        string(TOUPPER ${edition} upper)
        string(APPEND PAGE_LESSONS_${upper}
               "  <li><a href=\"solvar${edition}.html#keys=${encoded}\" data-keys=\"${script}\">"
               "${LESSON_${number}_${edition}}</a></li>\n")
    endforeach()
endforeach()
