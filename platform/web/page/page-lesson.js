// The lesson in the page's address: a "keys=" part with a key script, URL-encoded, as the render
// tool's --keys takes it (other parts, "scaling=", may stand beside it after "&"). The program
// reads the script as it starts and types it (a fault in it is shown here, in the page's
// language, and the program starts without it). The address is left as it is while the lesson is
// typed, so reloading the page plays the lesson again; page-link.js makes it follow the keys
// typed after.
// Needs: solvardo-page.js, page-address.js.
"use strict";

(function (page) {
  var note = document.getElementById("lesson-note");

  function show(text) {
    note.textContent = text;
    note.hidden = false;
  }

  // The script, or null when the address holds none (or one that cannot be decoded).
  page.lessonScript = null;
  var written = page.address.valueOf(page.address.parse(location.hash), "keys");
  if (typeof written === "string") {
    try {
      page.lessonScript = decodeURIComponent(written);
    } catch {
      show(note.dataset.undecodable);
    }
  }

  page.lessonFault = function (position, item) {
    show(
      note.dataset.fault.replace("%p", String(position)).replace("%i", function () {
        return item;
      }),
    );
  };

  // Every key of the lesson is typed and the program waits with nothing left to read: the
  // prepared screen, as the render tool draws it for the same script, has just been handed over.
  page.lessonReadyMs = null;
  page.lessonFrame = null; // that picture, as RGBA bytes, for a look from outside
  page.lessonReady = function () {
    page.lessonFrame = new Uint8ClampedArray(page.presentedFrame());
    page.lessonReadyMs = performance.now();
  };
})(SolvardoPage);
