// The choice between filling the screen area (sharp scaling, the default) and exact pixels (the
// largest whole factor): the bar's "Exact pixels" button shows and changes it, the browser keeps
// it for the next visits, and a "scaling=exact" or "scaling=fill" part of the address sets it for
// one visit (a link to a lesson for a projector, say) without changing the kept choice.
// Needs: solvardo-page.js, page-address.js.
"use strict";

(function (page) {
  var storageKey = "solvardo-scaling";
  var button = document.getElementById("exact-pixels");
  var listeners = [];

  function known(value) {
    return value === "fill" || value === "exact" ? value : null;
  }

  // Pages opened from disk, private windows and locked-down browsers may have no storage, or one
  // that refuses: the choice then lasts for the visit.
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
    return known(page.address.valueOf(page.address.parse(location.hash), "scaling"));
  }

  var scaling = { choice: addressed() || kept() || "fill" };
  page.scaling = scaling;

  scaling.onChange = function (listener) {
    listeners.push(listener);
  };

  function show() {
    button.setAttribute("aria-pressed", scaling.choice === "exact" ? "true" : "false");
  }

  function choose(choice) {
    if (choice === scaling.choice) return;
    scaling.choice = choice;
    show();
    listeners.forEach(function (listener) {
      listener(choice);
    });
  }

  // The button's choice is kept, and written into the address where the address has one, so
  // that the address keeps saying what the screen shows (a reload keeps it too).
  button.addEventListener("click", function (event) {
    var choice = scaling.choice === "exact" ? "fill" : "exact";
    keep(choice);
    var parts = page.address.parse(location.hash);
    var written = false;
    parts.forEach(function (part) {
      if (part.name !== "scaling") return;
      part.value = choice;
      written = true;
    });
    if (written) page.address.replace(parts);
    choose(choice);
    page.afterClick(event);
  });

  window.addEventListener("hashchange", function () {
    choose(addressed() || kept() || "fill");
  });

  show();
})(SolvardoPage);
