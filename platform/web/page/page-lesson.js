// The lesson in the page's address: "#keys=" and a key script, URL-encoded, as the render tool's
// --keys takes it. The program reads the script as it starts and types it (a fault in it is
// shown here, in the page's language, and the program starts without it). The address is left as
// it is while the lesson is typed, so reloading the page plays the lesson again; page-address.js
// makes it follow the keys typed after.
"use strict";

(function (page) {
  var note = document.getElementById("lesson-note");

  function show(text) {
    note.textContent = text;
    note.hidden = false;
  }

  // The script, or null when the address holds none (or one that cannot be decoded).
  page.lessonScript = null;
  var keys = page.addressKeys(location.hash);
  if (keys !== null) {
    try {
      page.lessonScript = decodeURIComponent(keys);
    } catch (error) {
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
