// The text grid for screen readers: the whole grid in an off-screen element that describes the
// canvas, and what changed in it (a prompt, a value, "Redo from start") in an off-screen live
// region, which screen readers read out when they are idle. Looked at no more than twice a second;
// only the characters count, so the menu's blinking colours never make news.
"use strict";

(function (page) {
  var intervalMs = 500;

  var whole = document.getElementById("screen-text");
  var news = document.getElementById("screen-news");
  var rows = null; // the grid as last read
  var timer = null;
  var lastLookMs = -Infinity;
  // The row of a typed line begun since the last look: a question asked again is news even where
  // the grid looks as it did.
  var askedRow = null;

  function notEmpty(text) {
    return text !== "";
  }

  function trimmed(row) {
    return row
      .replace(/\s+$/, "")
      .replace(/^\s+/, "")
      .replace(/\s{3,}/g, "  ");
  }

  function look() {
    timer = null;
    lastLookMs = performance.now();
    var now = page.screenText();
    if (now === null) return;
    var changedRows = [];
    var asked = askedRow !== null ? askedRow - 1 : -1;
    askedRow = null;
    for (var row = 0; row < now.length; row++) {
      if (rows !== null && rows[row] === now[row] && row !== asked) continue;
      changedRows.push(row);
    }
    rows = now;
    if (changedRows.length === 0) return;
    var texts = now.map(trimmed);
    var changed = changedRows
      .map(function (changedRow) {
        return texts[changedRow];
      })
      .filter(notEmpty);
    // The same words again are still news: the region is emptied first, so that they change it.
    if (changed.join("\n") === news.textContent) news.textContent = "";
    whole.textContent = texts.filter(notEmpty).join("\n");
    if (changed.length > 0) news.textContent = changed.join("\n");
  }

  // A frame was shown: look soon, but not sooner than the interval after the last look.
  function frameShown() {
    if (timer !== null) return;
    var wait = Math.max(0, lastLookMs + intervalMs - performance.now());
    timer = setTimeout(look, wait);
  }

  page.on("present", frameShown);
  page.on("line", function (row) {
    askedRow = row;
    frameShown();
  });
  page.on("ended", frameShown);
})(SolvardoPage);
