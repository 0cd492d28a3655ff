// The bar under the picture in full screen and in the installed app (display mode standalone or
// fullscreen): it gives its room to the picture and lies over the picture's lower edge only for a
// few seconds after a tap on the screen or a move of the mouse, while one of its buttons has the
// keyboard (Alt+K), and for good once the program's run is over (its note is there).
// Needs: solvardo-page.js.
"use strict";

(function (page) {
  var shownMs = 3000;
  var body = document.body;
  var keys = document.getElementById("keys");
  var app = window.matchMedia
    ? window.matchMedia("(display-mode: standalone), (display-mode: fullscreen)")
    : null;
  var timer = null;

  function follow() {
    var immersive = Boolean(document.fullscreenElement) || (app !== null && app.matches);
    body.classList.toggle("immersive", immersive);
  }

  function showForAWhile() {
    if (!body.classList.contains("immersive")) return;
    body.classList.add("bar-shown");
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(function () {
      timer = null;
      body.classList.remove("bar-shown");
    }, shownMs);
  }

  document.addEventListener("fullscreenchange", follow);
  if (app !== null) app.addEventListener("change", follow);
  document.addEventListener("pointermove", function (event) {
    if (event.pointerType === "mouse") showForAWhile();
  });
  // A tap on the key bar is a key, not a call for the buttons.
  document.addEventListener("pointerdown", function (event) {
    if (!keys.contains(event.target)) showForAWhile();
  });
  window.addEventListener(
    "keydown",
    function (event) {
      if (event.altKey && !event.ctrlKey && event.code === "KeyK") showForAWhile();
    },
    true,
  );
  page.on("ended", function () {
    body.classList.add("bar-kept");
  });
  follow();
})(SolvardoPage);
