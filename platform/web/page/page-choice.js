// A choice the page keeps: a button of the bar shows it (its pressed state announced) and
// changes it, the browser keeps it for the next visits, and a part of the page's address
// ("scaling=exact") sets it for one visit (a lesson's link for a projector, say) without changing
// the kept choice. The scaling and the colours are such choices.
// Needs: solvardo-page.js, page-address.js.
"use strict";

(function (page) {
  // `values` are the choice without the button pressed (the default) and with it; `part` names the
  // address's part and `storageKey` the kept value. The result's `choice` is the value now, and
  // `onChange(listener)` calls the listener with each new one.
  page.keptChoice = function (button, part, storageKey, values) {
    var listeners = [];

    function known(value) {
      return values.indexOf(value) >= 0 ? value : null;
    }

    // Pages opened from disk, private windows and locked-down browsers may have no storage, or
    // one that refuses: the choice then lasts for the visit.
    function kept() {
      try {
        return known(window.localStorage.getItem(storageKey));
      } catch {
        return null;
      }
    }

    function keep(choice) {
      try {
        window.localStorage.setItem(storageKey, choice);
      } catch {
        // Not kept: see kept().
      }
    }

    function addressed() {
      return known(page.address.valueOf(page.address.parse(location.hash), part));
    }

    var held = { choice: addressed() || kept() || values[0] };

    held.onChange = function (listener) {
      listeners.push(listener);
    };

    function show() {
      button.setAttribute("aria-pressed", held.choice === values[1] ? "true" : "false");
    }

    function choose(choice) {
      if (choice === held.choice) return;
      held.choice = choice;
      show();
      listeners.forEach(function (listener) {
        listener(choice);
      });
    }

    // The button's choice is kept, and written into the address where the address has one, so
    // that the address keeps saying what the screen shows (a reload keeps it too).
    button.addEventListener("click", function (event) {
      var choice = held.choice === values[1] ? values[0] : values[1];
      keep(choice);
      var parts = page.address.parse(location.hash);
      var written = false;
      parts.forEach(function (each) {
        if (each.name !== part) return;
        each.value = choice;
        written = true;
      });
      if (written) page.address.replace(parts);
      choose(choice);
      page.afterClick(event);
    });

    window.addEventListener("hashchange", function () {
      choose(addressed() || kept() || values[0]);
    });

    show();
    return held;
  };
})(SolvardoPage);
