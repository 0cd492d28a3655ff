# The French edition's page.
set(PAGE_LANGUAGE "fr")
set(PAGE_TITLE "Solvardo — Français")
# The name under an installed app\'s icon, where the editions stand side by side.
set(PAGE_SHORT_NAME "Solvardo FR")
set(PAGE_DESCRIPTION "La géométrie de la Terre, de la voûte céleste et des trajectoires diurnes du Soleil.")
set(PAGE_CANVAS_LABEL "L'écran de Solvardo")
set(PAGE_KEYS_LABEL "Touches à l'écran")
set(PAGE_KEYS_TOGGLE "Touches à l'écran")
set(PAGE_KEY_SPACE "ESPACE")
set(PAGE_KEY_SPACE_SPOKEN "Espace")
set(PAGE_KEY_ENTER "Entrée &#x21b5;")
set(PAGE_KEY_ENTER_SPOKEN "Entrée")
set(PAGE_KEY_BKSP "&larr;")
set(PAGE_KEY_BKSP_SPOKEN "Retour arrière")
set(PAGE_KEY_ESC "Échap")
set(PAGE_KEY_MINUS_SPOKEN "moins")
set(PAGE_NO_WASM "Ce navigateur ne peut pas exécuter WebAssembly, dont Solvardo a besoin. Ouvrez cette page dans un Chrome, Edge, Firefox ou Safari récent, ou autorisez WebAssembly dans les réglages de ce navigateur.")
set(PAGE_NO_PROGRAM "Le fichier du programme %s n'a pas pu être chargé. Vérifiez qu'il se trouve dans le même dossier que cette page, ou rechargez la page quand le réseau est revenu.")
set(PAGE_NO_START "Le programme n'a pas pu démarrer (%s). Rechargez la page pour essayer à nouveau.")
# The note about the lesson in the page's address: %p the position, %i the item.
set(PAGE_LESSON_FAULT "La leçon dans l'adresse de cette page a une erreur à la position %p, dans « %i » : le programme démarre sans elle.")
set(PAGE_LESSON_UNDECODABLE "La leçon dans l'adresse de cette page n'est pas correctement encodée pour une URL : le programme démarre sans elle.")
set(PAGE_FULL_SCREEN "Plein écran")
set(PAGE_EXACT_PIXELS "Pixels exacts")
set(PAGE_COLOUR_SAFE "Mode daltonien")
set(PAGE_PRINT "Imprimer")
set(PAGE_PRINT_NO_CODE "Cette adresse est trop longue pour un code QR : tapez-la telle qu'elle est imprimée ici.")
set(PAGE_LINK "Lien vers cet écran")
set(PAGE_LINK_FIELD "Le lien vers cet écran")
set(PAGE_LINK_COPIED "Le lien vers cet écran est copié : collez-le là où il doit être partagé.")
set(PAGE_LINK_SHARED "Le lien vers cet écran est partagé.")
set(PAGE_LINK_SELECT "Le lien vers cet écran est sélectionné : copiez-le avec Ctrl+C (Échap : retour au programme).")
set(PAGE_ENDED "Le programme est terminé. Rechargez la page pour recommencer.")
set(PAGE_STOPPED "Le programme s'est arrêté. Rechargez la page pour recommencer.")
set(PAGE_NO_SCRIPT "Ce programme a besoin de JavaScript.")
set(PAGE_LEGEND [=[
    <div><dt>T C S A</dt><dd>au menu : un dessin, ou l'inclinaison</dd></div>
    <div><dt>+ - * /</dt><dd>latitude et pas dans T</dd></div>
    <div><dt>Entrée</dt><dd>termine un nombre ou une réponse</dd></div>
    <div><dt>Espace</dt><dd>termine un dessin ; deux fois au menu arrête le programme</dd></div>
    <div><dt>Alt+Entrée</dt><dd>plein écran</dd></div>
    <div><dt>Alt+K</dt><dd>vers les boutons (Échap : retour au programme)</dd></div>]=])
# The legend where the main pointer is a finger: the keys on the screen, not the keyboard's.
set(PAGE_LEGEND_TOUCH [=[
    <div><dt>T C S A</dt><dd>au menu : un dessin, ou l'inclinaison</dd></div>
    <div><dt>+ &minus; * /</dt><dd>latitude et pas dans T</dd></div>
    <div><dt>Entrée &#x21b5;</dt><dd>termine un nombre ou une réponse ; &larr; efface le dernier caractère</dd></div>
    <div><dt>ESPACE</dt><dd>termine un dessin ; deux fois au menu arrête le programme</dd></div>
    <div><dt>Touches à l'écran</dt><dd>montre ou cache ces touches</dd></div>]=])
# The index page: the edition's link, what it says about the program, and its lessons.
set(PAGE_INDEX_OFFLINE "prête hors ligne")
set(PAGE_INDEX_RUNS "Le programme tourne dans la page et se pilote au clavier, ou avec les touches à l'écran ; le son
commence à la première touche. Une fois ouverte, une édition fonctionne aussi sans réseau ; les éditions
prêtes pour cela l'indiquent ici.")
set(PAGE_LESSONS_HEADING "Leçons toutes prêtes")
set(PAGE_LESSONS_INTRO "Chacune ouvre le programme sur un écran préparé ; la première touche que vous appuyez prend
la main.")
set(PAGE_LESSONS_OWN "Pour créer la vôtre, écrivez les touches comme pour le programme de rendu
(<code>solvarfr-render --keys</code>) et placez-les, encodées pour une URL, après <code>#keys=</code> à la
fin de l'adresse d'une édition, comme le font ces liens : <code>solvarfr.html#keys=s52%7BENTER%7D</code>
ouvre les trajectoires du Soleil à la latitude 52°.")
# The titles of the prepared lessons, in the order of lessons.cmake.
set(PAGE_LESSON_TITLES
    "Trajectoires du Soleil à la latitude 52°"
    "Voûte céleste à l'équateur (0°), sans la voûte"
    "Voûte céleste à la latitude 50°, avec la voûte"
    "Latitudes terrestres au pôle Nord (90°)"
    "Les saisons avec une inclinaison de 82° (comme sur Uranus), à la latitude 52°")
