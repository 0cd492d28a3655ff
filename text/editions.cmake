# The editions, one line each: the code of its language (its texts are text/po/<code>.po, its
# programs solvar<code>, solvar<code>-render and the page solvar<code>.html), the name of its
# tables in the code (<name>_texts, <name>_edition), and 1 where Ctrl+Break ends the program.
# A new language is its text file and one line here.
set(SOLVARDO_EDITIONS
    "en english 0"
    "nl dutch 1"
    "de german 0"
    "fr french 0")

# The codes alone, in the order above.
set(SOLVARDO_EDITION_CODES "")
foreach(solvardo_edition_line IN LISTS SOLVARDO_EDITIONS)
    string(REGEX MATCH "^[a-z]+" solvardo_edition_code "${solvardo_edition_line}")
    list(APPEND SOLVARDO_EDITION_CODES ${solvardo_edition_code})
endforeach()
