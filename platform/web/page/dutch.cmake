# The Dutch edition's page.
set(PAGE_LANGUAGE "nl")
set(PAGE_TITLE "Solvardo")
set(PAGE_FULL_SCREEN "Volledig scherm")
set(PAGE_ENDED "Het programma is afgelopen. Laad de pagina opnieuw om opnieuw te beginnen.")
set(PAGE_STOPPED "Het programma is gestopt. Laad de pagina opnieuw om opnieuw te beginnen.")
set(PAGE_NO_SCRIPT "Dit programma heeft JavaScript nodig.")
set(PAGE_LEGEND [=[
    <div><dt>T C S A</dt><dd>in het menu: een tekening, of de hellingshoek</dd></div>
    <div><dt>+ - * /</dt><dd>breedtegraad en stap in T</dd></div>
    <div><dt>Enter</dt><dd>sluit een getal of antwoord af</dd></div>
    <div><dt>Spatie</dt><dd>be&euml;indigt een tekening; tweemaal in het menu stopt het programma</dd></div>
    <div><dt>Ctrl+Break</dt><dd>stopt het programma meteen</dd></div>
    <div><dt>Alt+Enter</dt><dd>volledig scherm</dd></div>]=])
