# The English edition's page.
set(PAGE_LANGUAGE "en")
set(PAGE_TITLE "Solvardo")
set(PAGE_FULL_SCREEN "Full screen")
set(PAGE_ENDED "The program has ended. Reload the page to start again.")
set(PAGE_STOPPED "The program has stopped. Reload the page to start again.")
set(PAGE_NO_SCRIPT "This program needs JavaScript.")
set(PAGE_LEGEND [=[
    <div><dt>T C S A</dt><dd>on the menu: a drawing, or the tilt</dd></div>
    <div><dt>+ - * /</dt><dd>latitude and step in T</dd></div>
    <div><dt>Enter</dt><dd>ends a typed number or answer</dd></div>
    <div><dt>Space</dt><dd>ends a drawing; twice on the menu ends the program</dd></div>
    <div><dt>Alt+Enter</dt><dd>full screen</dd></div>]=])
