# The Dutch edition's page.
set(PAGE_LANGUAGE "nl")
set(PAGE_TITLE "Solvardo — Nederlands")
# The name under an installed app\'s icon, where the two editions stand side by side.
set(PAGE_SHORT_NAME "Solvardo NL")
set(PAGE_DESCRIPTION "De meetkunde van de aarde, het hemelgewelf en de dagbanen van de zon.")
set(PAGE_CANVAS_LABEL "Het scherm van Solvardo")
set(PAGE_KEYS_LABEL "Toetsen op het scherm")
set(PAGE_KEYS_TOGGLE "Toetsen op het scherm")
set(PAGE_KEY_SPACE "SPATIE")
set(PAGE_KEY_SPACE_SPOKEN "Spatie")
set(PAGE_KEY_ENTER "Enter &#x21b5;")
set(PAGE_KEY_ENTER_SPOKEN "Enter")
set(PAGE_KEY_BKSP "&larr;")
set(PAGE_KEY_BKSP_SPOKEN "Wissen")
set(PAGE_KEY_ESC "Esc")
set(PAGE_KEY_MINUS_SPOKEN "min")
set(PAGE_NO_WASM "Deze browser kan geen WebAssembly uitvoeren, en dat heeft Solvardo nodig. Open deze pagina in een recente Chrome, Edge, Firefox of Safari, of sta WebAssembly toe in de instellingen van deze browser.")
set(PAGE_NO_PROGRAM "Het programmabestand %s kon niet worden geladen. Kijk of het in dezelfde map staat als deze pagina, of laad de pagina opnieuw als het netwerk er weer is.")
set(PAGE_NO_START "Het programma kon niet starten (%s). Laad de pagina opnieuw om het nog eens te proberen.")
# The note about the lesson in the page's address: %p the position, %i the item.
set(PAGE_LESSON_FAULT "De les in het adres van deze pagina heeft een fout op positie %p, in „%i”: het programma start zonder de les.")
set(PAGE_LESSON_UNDECODABLE "De les in het adres van deze pagina is niet goed URL-gecodeerd: het programma start zonder de les.")
set(PAGE_FULL_SCREEN "Volledig scherm")
set(PAGE_EXACT_PIXELS "Exacte pixels")
set(PAGE_PRINT "Afdrukken")
set(PAGE_PRINT_NO_CODE "Dit adres is te lang voor een QR-code: typ het over zoals het hier staat.")
set(PAGE_LINK "Link naar dit scherm")
set(PAGE_LINK_FIELD "De link naar dit scherm")
set(PAGE_LINK_COPIED "De link naar dit scherm is gekopieerd: plak hem waar hij gedeeld moet worden.")
set(PAGE_LINK_SHARED "De link naar dit scherm is gedeeld.")
set(PAGE_LINK_SELECT "De link naar dit scherm is geselecteerd: kopieer hem met Ctrl+C (Esc: terug naar het programma).")
set(PAGE_ENDED "Het programma is afgelopen. Laad de pagina opnieuw om opnieuw te beginnen.")
set(PAGE_STOPPED "Het programma is gestopt. Laad de pagina opnieuw om opnieuw te beginnen.")
set(PAGE_NO_SCRIPT "Dit programma heeft JavaScript nodig.")
set(PAGE_LEGEND [=[
    <div><dt>T C S A</dt><dd>in het menu: een tekening, of de hellingshoek</dd></div>
    <div><dt>+ - * /</dt><dd>breedtegraad en stap in T</dd></div>
    <div><dt>Enter</dt><dd>sluit een getal of antwoord af</dd></div>
    <div><dt>Spatie</dt><dd>be&euml;indigt een tekening; tweemaal in het menu stopt het programma</dd></div>
    <div><dt>Ctrl+Break</dt><dd>stopt het programma meteen</dd></div>
    <div><dt>Alt+Enter</dt><dd>volledig scherm</dd></div>
    <div><dt>Alt+K</dt><dd>naar de knoppen (Esc: terug naar het programma)</dd></div>]=])
# The legend where the main pointer is a finger: the keys on the screen, not the keyboard's.
set(PAGE_LEGEND_TOUCH [=[
    <div><dt>T C S A</dt><dd>in het menu: een tekening, of de hellingshoek</dd></div>
    <div><dt>+ &minus; * /</dt><dd>breedtegraad en stap in T</dd></div>
    <div><dt>Enter &#x21b5;</dt><dd>sluit een getal of antwoord af; &larr; wist het laatste teken</dd></div>
    <div><dt>SPATIE</dt><dd>be&euml;indigt een tekening; tweemaal in het menu stopt het programma</dd></div>
    <div><dt>Toetsen op het scherm</dt><dd>toont of verbergt deze toetsen</dd></div>]=])
