// The bar under the picture in full screen and in the installed app (display mode standalone or
// fullscreen): it gives its room to the picture and lies over the picture's lower edge only for a
// few seconds after a tap on the screen or a move of the mouse, while one of its buttons has the
// keyboard (Alt+K), and for good once the program's run is over (its note is there). It lies over
// the picture's area alone, never over the on-screen keys beside or below it. A press that began
// while the bar was hidden only shows it: its click does nothing, wherever it lands.
// Needs: solvardo-page.js.
"use strict";

(function (page) {
  var body = document.body;
  var bar = document.getElementById("bar");
  var screen = document.getElementById("screen");
  var keys = document.getElementById("keys");
  var app = window.matchMedia
    ? window.matchMedia("(display-mode: standalone), (display-mode: fullscreen)")
    : null;
  var timer = null;
  // How long the bar stays after the press or move that called it, in ms (a test may shorten it).
  page.barShownMs = 3000;

  function immersive() {
    return body.classList.contains("immersive");
  }

  function shown() {
    return (
      body.classList.contains("bar-shown") ||
      body.classList.contains("bar-kept") ||
      bar.contains(document.activeElement)
    );
  }

  // The bar's place: over the screen area's lower edge, as wide as that area.
  function place() {
    if (!immersive()) return;
    var area = screen.getBoundingClientRect();
    bar.style.left = area.left + "px";
    bar.style.right = Math.max(0, document.documentElement.clientWidth - area.right) + "px";
    bar.style.bottom = Math.max(0, document.documentElement.clientHeight - area.bottom) + "px";
  }

  function follow() {
    var now = Boolean(document.fullscreenElement) || (app !== null && app.matches);
    body.classList.toggle("immersive", now);
    if (now) {
      place();
    } else {
      bar.style.left = "";
      bar.style.right = "";
      bar.style.bottom = "";
    }
  }

  function showForAWhile() {
    if (!immersive()) return;
    body.classList.add("bar-shown");
    if (timer !== null) clearTimeout(timer);
    timer = setTimeout(function () {
      timer = null;
      body.classList.remove("bar-shown");
    }, page.barShownMs);
  }

  document.addEventListener("fullscreenchange", follow);
  if (app !== null) app.addEventListener("change", follow);
  if (window.ResizeObserver) new ResizeObserver(place).observe(screen);
  window.addEventListener("resize", place);
  document.addEventListener("pointermove", function (event) {
    if (event.pointerType === "mouse") showForAWhile();
  });

  // A press while the bar is hidden calls for it; the mouse events and the click that end that
  // press (which a touch screen sends where the bar now is) are nothing to the bar's buttons: no
  // focus, no click. Seen first, before any button's own listener.
  var pressOnlyShows = false;
  document.addEventListener(
    "pointerdown",
    function (event) {
      pressOnlyShows = immersive() && !shown() && !keys.contains(event.target);
      // A tap on the key bar is a key, not a call for the buttons.
      if (!keys.contains(event.target)) showForAWhile();
    },
    true,
  );
  window.addEventListener(
    "mousedown",
    function (event) {
      if (pressOnlyShows && bar.contains(event.target)) event.preventDefault();
    },
    true,
  );
  window.addEventListener(
    "click",
    function (event) {
      if (!pressOnlyShows || event.detail === 0) return;
      pressOnlyShows = false;
      if (!bar.contains(event.target)) return;
      event.preventDefault();
      event.stopPropagation();
    },
    true,
  );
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
