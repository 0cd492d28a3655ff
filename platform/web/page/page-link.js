// The page's address follows the keys: once the address's own lesson (if any) is typed, each key
// typed makes the address "#keys=" and the script of every key so far, in place of the one before
// (no history entry per key), so that reloading it, or opening it elsewhere, comes to the same
// screen. Other parts of the address ("&scaling=exact") stay as they are. The bar's link button
// hands that address on: copied, shared on a touch screen where the system can share, or shown
// selected for copying by hand.
// Needs: solvardo-page.js, page-address.js.
"use strict";

(function (page) {
  // The address's parts with `script` as its keys, the other parts after it as they were
  // (page-address.js reads and writes the parts).
  function partsWithKeys(hash, script) {
    var parts = page.address.parse(hash).filter(function (part) {
      return part.name !== "keys";
    });
    if (script !== "") parts.unshift({ name: "keys", value: encodeURIComponent(script) });
    return parts;
  }

  page.keysRecorded = function (script, lessonTyping) {
    if (lessonTyping) return;
    page.address.replace(partsWithKeys(location.hash, script));
  };

  // --- The link button -------------------------------------------------------------------------

  var button = document.getElementById("link");
  var note = document.getElementById("link-note");
  var field = document.getElementById("link-text");
  var coarse = window.matchMedia ? window.matchMedia("(pointer: coarse)") : null;

  function say(kind) {
    note.textContent = note.dataset[kind];
    note.hidden = false;
  }

  // Where nothing else works: the address in a field, selected, for Ctrl+C or the touch menu.
  function showField(address) {
    field.value = address;
    field.hidden = false;
    field.focus();
    field.select();
    say("select");
  }

  function copy(address) {
    if (navigator.clipboard && navigator.clipboard.writeText && window.isSecureContext) {
      navigator.clipboard.writeText(address).then(
        function () {
          field.hidden = true;
          say("copied");
        },
        function () {
          showField(address);
        },
      );
    } else {
      showField(address);
    }
  }

  page.shareLink = function () {
    var address = location.href;
    page.linkShared = address; // what a look from outside may compare
    if (coarse && coarse.matches && navigator.share) {
      navigator.share({ title: document.title, url: address }).then(
        function () {
          say("shared");
        },
        function (error) {
          // Closed by the user: nothing to say; refused by the system: copied instead.
          if (!error || error.name !== "AbortError") copy(address);
        },
      );
    } else {
      copy(address);
    }
  };

  button.addEventListener("click", function (event) {
    page.allowSound();
    page.shareLink();
    page.afterClick(event);
  });

  // What the note and the field said was of the address before: once it changes, they go.
  page.address.onChange(function () {
    if (note.hidden && field.hidden) return;
    var hadFocus = document.activeElement === field;
    note.hidden = true;
    field.hidden = true;
    if (hadFocus) field.blur();
  });

  // Keys in the field are the field's (Ctrl+C, the arrows), not the program's; Esc closes it
  // and gives the keyboard back to the program.
  field.addEventListener("keydown", function (event) {
    if (event.key === "Escape") {
      field.hidden = true;
      note.hidden = true;
      field.blur();
      event.preventDefault();
    }
    event.stopPropagation();
  });
  field.addEventListener("keypress", function (event) {
    event.stopPropagation();
  });
})(SolvardoPage);
