// The text grid for screen readers: the whole grid in an off-screen element that describes the
// canvas, and what changed in it in an off-screen live region, which screen readers read out when
// they are idle. Looked at no more than twice a second; only the characters count, so the menu's
// blinking colours never make news. A screen is told once it has been drawn (the grid the same at
// two looks in a row): the menu draws its key letters a moment after its texts, and told at each
// look it would be read out twice. Of a line that keeps its start only the new part is told (the
// characters typed, a value), not the whole line again; a question asked is told whole.
// Needs: solvardo-page.js.
"use strict";

(function (page) {
  var intervalMs = 500;
  // A grid that never stands still (a drawing that changes its texts as it goes) is told after
  // this many looks all the same.
  var mostLooksUntold = 4;

  var whole = document.getElementById("screen-text");
  var news = document.getElementById("screen-news");
  var told = null; // the grid as last told
  var seen = null; // the grid at the last look
  var looksUntold = 0;
  var timer = null;
  var lastLookMs = -Infinity;
  // The rows of typed lines begun since the grid was last told: a question asked again is news
  // even where the grid looks as it did.
  var askedRows = [];

  function notEmpty(text) {
    return text !== "";
  }

  function trimmed(row) {
    return row
      .replace(/\s+$/, "")
      .replace(/^\s+/, "")
      .replace(/\s{3,}/g, "  ");
  }

  function sameGrid(a, b) {
    if (a === null || b === null || a.length !== b.length) return false;
    for (var row = 0; row < a.length; row++) if (a[row] !== b[row]) return false;
    return true;
  }

  // What a row says that it did not say before: the part between what it kept of its start and of
  // its end when it kept some of its start (typing, a value), else the whole row.
  function rowNews(before, now) {
    var start = 0;
    while (start < now.length && before.charAt(start) === now.charAt(start)) start++;
    if (before.slice(0, start).trim() === "") return trimmed(now);
    var end = 0;
    while (
      end < now.length - start &&
      end < before.length - start &&
      before.charAt(before.length - 1 - end) === now.charAt(now.length - 1 - end)
    )
      end++;
    return trimmed(now.slice(start, now.length - end));
  }

  function tell(now) {
    var changed = [];
    for (var row = 0; row < now.length; row++) {
      var asked = askedRows.indexOf(row + 1) >= 0;
      var before = told !== null && row < told.length ? told[row] : "";
      if (asked) changed.push(trimmed(now[row]));
      else if (before !== now[row]) changed.push(rowNews(before, now[row]));
    }
    told = now;
    askedRows = [];
    changed = changed.filter(notEmpty);
    if (changed.length === 0) return;
    // The same words again are still news: the region is emptied first, so that they change it.
    if (changed.join("\n") === news.textContent) news.textContent = "";
    news.textContent = changed.join("\n");
  }

  function look() {
    timer = null;
    lastLookMs = performance.now();
    var now = page.screenText();
    if (now === null) return;
    var settled = sameGrid(now, seen);
    // The same text again is left as it is: a page changed to the same words is laid out anew.
    if (!settled) whole.textContent = now.map(trimmed).filter(notEmpty).join("\n");
    seen = now;
    if (sameGrid(now, told) && askedRows.length === 0) {
      looksUntold = 0;
      return;
    }
    looksUntold += 1;
    if (settled || looksUntold >= mostLooksUntold) {
      looksUntold = 0;
      tell(now);
    } else {
      // Still being drawn: looked at again, also when no frame follows.
      timer = setTimeout(look, intervalMs);
    }
  }

  // A frame was shown: look soon, but not sooner than the interval after the last look.
  function frameShown() {
    if (timer !== null) return;
    var wait = Math.max(0, lastLookMs + intervalMs - performance.now());
    timer = setTimeout(look, wait);
  }

  page.on("present", frameShown);
  page.on("line", function (row) {
    askedRows.push(row);
    frameShown();
  });
  page.on("ended", frameShown);
})(SolvardoPage);
