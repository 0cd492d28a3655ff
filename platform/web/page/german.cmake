# The German edition's page.
set(PAGE_LANGUAGE "de")
set(PAGE_TITLE "Solvardo — Deutsch")
# The name under an installed app\'s icon, where the editions stand side by side.
set(PAGE_SHORT_NAME "Solvardo DE")
set(PAGE_DESCRIPTION "Die Geometrie der Erde, des Himmelsgewölbes und der Tagbögen der Sonne.")
set(PAGE_CANVAS_LABEL "Der Bildschirm von Solvardo")
set(PAGE_KEYS_LABEL "Tasten auf dem Bildschirm")
set(PAGE_KEYS_TOGGLE "Bildschirmtasten")
set(PAGE_KEY_SPACE "LEERTASTE")
set(PAGE_KEY_SPACE_SPOKEN "Leertaste")
set(PAGE_KEY_ENTER "Enter &#x21b5;")
set(PAGE_KEY_ENTER_SPOKEN "Enter")
set(PAGE_KEY_BKSP "&larr;")
set(PAGE_KEY_BKSP_SPOKEN "Rücktaste")
set(PAGE_KEY_ESC "Esc")
set(PAGE_KEY_MINUS_SPOKEN "minus")
set(PAGE_NO_WASM "Dieser Browser kann kein WebAssembly ausführen, das Solvardo braucht. Öffnen Sie diese Seite in einem aktuellen Chrome, Edge, Firefox oder Safari, oder erlauben Sie WebAssembly in den Einstellungen dieses Browsers.")
set(PAGE_NO_PROGRAM "Die Programmdatei %s konnte nicht geladen werden. Prüfen Sie, ob sie im selben Ordner wie diese Seite liegt, oder laden Sie die Seite neu, wenn das Netz wieder da ist.")
set(PAGE_NO_START "Das Programm konnte nicht starten (%s). Laden Sie die Seite neu, um es noch einmal zu versuchen.")
# The note about the lesson in the page's address: %p the position, %i the item.
set(PAGE_LESSON_FAULT "Die Lektion in der Adresse dieser Seite hat einen Fehler an Stelle %p, in „%i“: das Programm startet ohne sie.")
set(PAGE_LESSON_UNDECODABLE "Die Lektion in der Adresse dieser Seite ist nicht richtig URL-kodiert: das Programm startet ohne sie.")
set(PAGE_FULL_SCREEN "Vollbild")
set(PAGE_EXACT_PIXELS "Exakte Pixel")
set(PAGE_COLOUR_SAFE "Farbsicher")
set(PAGE_PRINT "Drucken")
set(PAGE_PRINT_NO_CODE "Diese Adresse ist zu lang für einen QR-Code: tippen Sie sie so ab, wie sie hier steht.")
set(PAGE_LINK "Link zu diesem Bild")
set(PAGE_LINK_FIELD "Der Link zu diesem Bild")
set(PAGE_LINK_COPIED "Der Link zu diesem Bild ist kopiert: fügen Sie ihn dort ein, wo er geteilt werden soll.")
set(PAGE_LINK_SHARED "Der Link zu diesem Bild ist geteilt.")
set(PAGE_LINK_SELECT "Der Link zu diesem Bild ist markiert: kopieren Sie ihn mit Strg+C (Esc: zurück zum Programm).")
set(PAGE_ENDED "Das Programm ist beendet. Laden Sie die Seite neu, um neu zu beginnen.")
set(PAGE_STOPPED "Das Programm wurde angehalten. Laden Sie die Seite neu, um neu zu beginnen.")
set(PAGE_NO_SCRIPT "Dieses Programm braucht JavaScript.")
set(PAGE_LEGEND [=[
    <div><dt>T C S A</dt><dd>im Menü: eine Zeichnung oder die Schiefe der Ekliptik</dd></div>
    <div><dt>+ - * /</dt><dd>Breite und Schritt in T</dd></div>
    <div><dt>Enter</dt><dd>schließt eine Zahl oder Antwort ab</dd></div>
    <div><dt>Leertaste</dt><dd>beendet eine Zeichnung; zweimal im Menü beendet das Programm</dd></div>
    <div><dt>Alt+Enter</dt><dd>Vollbild</dd></div>
    <div><dt>Alt+K</dt><dd>zu den Knöpfen (Esc: zurück zum Programm)</dd></div>]=])
# The legend where the main pointer is a finger: the keys on the screen, not the keyboard's.
set(PAGE_LEGEND_TOUCH [=[
    <div><dt>T C S A</dt><dd>im Menü: eine Zeichnung oder die Schiefe der Ekliptik</dd></div>
    <div><dt>+ &minus; * /</dt><dd>Breite und Schritt in T</dd></div>
    <div><dt>Enter &#x21b5;</dt><dd>schließt eine Zahl oder Antwort ab; &larr; löscht das letzte Zeichen</dd></div>
    <div><dt>LEERTASTE</dt><dd>beendet eine Zeichnung; zweimal im Menü beendet das Programm</dd></div>
    <div><dt>Bildschirmtasten</dt><dd>zeigt oder verbirgt diese Tasten</dd></div>]=])
# The index page: the edition's link, what it says about the program, and its lessons.
set(PAGE_INDEX_OFFLINE "ohne Netz bereit")
set(PAGE_INDEX_RUNS "Das Programm läuft in der Seite und wird mit der Tastatur bedient oder mit den Tasten auf dem
Bildschirm; der Ton beginnt mit der ersten Taste. Einmal geöffnet, funktioniert eine Ausgabe auch ohne
Netz; die Ausgaben, die dafür bereit sind, sind hier so gekennzeichnet.")
set(PAGE_LESSONS_HEADING "Fertige Lektionen")
set(PAGE_LESSONS_INTRO "Jede öffnet das Programm bei einem vorbereiteten Bild; die erste Taste, die Sie drücken,
übernimmt.")
set(PAGE_LESSONS_OWN "Eigene Lektionen: schreiben Sie die Tasten wie für das Render-Programm
(<code>solvarde-render --keys</code>) und setzen Sie sie URL-kodiert nach <code>#keys=</code> ans Ende
der Adresse einer Ausgabe, wie diese Links es tun: <code>solvarde.html#keys=s52%7BENTER%7D</code>
öffnet die Tagbögen der Sonne auf der Breite 52°.")
# The titles of the prepared lessons, in the order of lessons.cmake.
set(PAGE_LESSON_TITLES
    "Tagbögen der Sonne auf der Breite 52°"
    "Himmelsgewölbe am Äquator (0°), ohne das Gewölbe"
    "Himmelsgewölbe auf der Breite 50°, mit dem Gewölbe"
    "Geographische Breite am Nordpol (90°)"
    "Die Jahreszeiten bei einer Schiefe der Ekliptik von 82° (wie auf Uranus), auf der Breite 52°")
