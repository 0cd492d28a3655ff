// The on-screen keys, for touch screens, pens and whiteboards: each button gives the program its
// key (data-key, written as the render tool's key scripts write keys), one key per tap. The bar
// shows by itself where the main pointer is a finger, and the bar's toggle shows or hides it.
// Needs: solvardo-page.js.
"use strict";

(function (page) {
  var keys = document.getElementById("keys");
  var toggle = document.getElementById("keys-toggle");

  function show(shown) {
    document.body.classList.toggle("keys-shown", shown);
    toggle.setAttribute("aria-pressed", shown ? "true" : "false");
  }

  function keyButton(event) {
    var button = event.target.closest ? event.target.closest("button[data-key]") : null;
    return button && keys.contains(button) ? button : null;
  }

  // The key goes on pointerdown, whatever points: a finger, a pen or a mouse. Taking the event
  // keeps the button from taking the focus (the keyboard stays the program's) and stops the mouse
  // events a touch would otherwise be followed by.
  keys.addEventListener("pointerdown", function (event) {
    var button = keyButton(event);
    if (!button || (event.pointerType === "mouse" && event.button !== 0)) return;
    event.preventDefault();
    page.allowSound();
    button.classList.add("down");
    page.pressKey(button.dataset.key);
  });

  function released(event) {
    var button = keyButton(event);
    if (button) button.classList.remove("down");
  }
  keys.addEventListener("pointerup", released);
  keys.addEventListener("pointercancel", released);
  keys.addEventListener("pointerout", released);

  // The click that follows a tap has been answered at pointerdown. A click without a pointer
  // (detail 0: a screen reader's activation) presses the key here.
  keys.addEventListener("click", function (event) {
    var button = keyButton(event);
    if (!button || event.detail !== 0) return;
    page.allowSound();
    page.pressKey(button.dataset.key);
  });
  // A key button that has the focus (a screen reader's, a switch's) is pressed with Space or
  // Enter: the button's key is what the program gets, through the click above, and not the Space
  // or Enter as well.
  function activation(event) {
    if (keyButton(event) && (event.key === " " || event.key === "Enter")) event.stopPropagation();
  }
  ["keydown", "keypress", "keyup"].forEach(function (type) {
    keys.addEventListener(type, activation);
  });
  // No menu on a long press, no selection of the labels.
  keys.addEventListener("contextmenu", function (event) {
    event.preventDefault();
  });

  toggle.addEventListener("click", function (event) {
    show(!document.body.classList.contains("keys-shown"));
    page.afterClick(event);
  });

  var coarse = window.matchMedia ? window.matchMedia("(pointer: coarse)") : null;
  show(coarse !== null && coarse.matches);
  if (coarse !== null) {
    coarse.addEventListener("change", function () {
      show(coarse.matches);
    });
  }
})(SolvardoPage);
