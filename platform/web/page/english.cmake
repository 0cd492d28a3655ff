# The English edition's page.
set(PAGE_LANGUAGE "en")
set(PAGE_TITLE "Solvardo — English")
# The name under an installed app\'s icon, where the two editions stand side by side.
set(PAGE_SHORT_NAME "Solvardo EN")
set(PAGE_DESCRIPTION "The geometry of the Earth, the celestial sphere and the Sun's daily paths.")
set(PAGE_CANVAS_LABEL "The Solvardo screen")
set(PAGE_KEYS_LABEL "On-screen keys")
set(PAGE_KEYS_TOGGLE "Keys on screen")
set(PAGE_KEY_SPACE "SPACE")
set(PAGE_KEY_SPACE_SPOKEN "Space")
set(PAGE_KEY_ENTER "Enter &#x21b5;")
set(PAGE_KEY_ENTER_SPOKEN "Enter")
set(PAGE_KEY_BKSP "&larr;")
set(PAGE_KEY_BKSP_SPOKEN "Backspace")
set(PAGE_KEY_ESC "Esc")
set(PAGE_KEY_MINUS_SPOKEN "minus")
set(PAGE_NO_WASM "This browser cannot run WebAssembly, which Solvardo needs. Open this page in a current Chrome, Edge, Firefox or Safari, or allow WebAssembly in this browser's settings.")
set(PAGE_NO_PROGRAM "The program's file %s could not be loaded. Check that it lies in the same folder as this page, or reload the page when the network is back.")
set(PAGE_NO_START "The program could not start (%s). Reload the page to try again.")
# The note about the lesson in the page's address: %p the position, %i the item.
set(PAGE_LESSON_FAULT "The lesson in this page's address has a fault at position %p, in “%i”: the program starts without it.")
set(PAGE_LESSON_UNDECODABLE "The lesson in this page's address is not properly URL-encoded: the program starts without it.")
set(PAGE_FULL_SCREEN "Full screen")
set(PAGE_EXACT_PIXELS "Exact pixels")
set(PAGE_PRINT "Print")
set(PAGE_PRINT_NO_CODE "This address is too long for a QR code: type it in as printed here.")
set(PAGE_LINK "Link to this screen")
set(PAGE_LINK_FIELD "The link to this screen")
set(PAGE_LINK_COPIED "The link to this screen is copied: paste it where it is to be shared.")
set(PAGE_LINK_SHARED "The link to this screen is shared.")
set(PAGE_LINK_SELECT "The link to this screen is selected: copy it with Ctrl+C (Esc: back to the program).")
set(PAGE_ENDED "The program has ended. Reload the page to start again.")
set(PAGE_STOPPED "The program has stopped. Reload the page to start again.")
set(PAGE_NO_SCRIPT "This program needs JavaScript.")
set(PAGE_LEGEND [=[
    <div><dt>T C S A</dt><dd>on the menu: a drawing, or the tilt</dd></div>
    <div><dt>+ - * /</dt><dd>latitude and step in T</dd></div>
    <div><dt>Enter</dt><dd>ends a typed number or answer</dd></div>
    <div><dt>Space</dt><dd>ends a drawing; twice on the menu ends the program</dd></div>
    <div><dt>Alt+Enter</dt><dd>full screen</dd></div>
    <div><dt>Alt+K</dt><dd>to the buttons (Esc: back to the program)</dd></div>]=])
# The legend where the main pointer is a finger: the keys on the screen, not the keyboard's.
set(PAGE_LEGEND_TOUCH [=[
    <div><dt>T C S A</dt><dd>on the menu: a drawing, or the tilt</dd></div>
    <div><dt>+ &minus; * /</dt><dd>latitude and step in T</dd></div>
    <div><dt>Enter &#x21b5;</dt><dd>ends a typed number or answer; &larr; takes back the last character</dd></div>
    <div><dt>SPACE</dt><dd>ends a drawing; twice on the menu ends the program</dd></div>
    <div><dt>Keys on screen</dt><dd>shows or hides these keys</dd></div>]=])
