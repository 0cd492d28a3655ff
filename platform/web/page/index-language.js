// The index page offers first what is in the browser's language: in every .by-language group the
// items in the first of English and Dutch that the browser asks for come to the front. An item
// without a lang attribute is in the page's own language, English.
// Needs: nothing (the index page's own script).
"use strict";

(function () {
  var asked = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
  var first = "en";
  for (var i = 0; i < asked.length; i++) {
    var code = String(asked[i] || "").toLowerCase().slice(0, 2);
    if (code === "en" || code === "nl") {
      first = code;
      break;
    }
  }
  var groups = document.querySelectorAll(".by-language");
  for (var g = 0; g < groups.length; g++) {
    var items = Array.prototype.slice.call(groups[g].children);
    var front = items.filter(function (item) {
      return (item.getAttribute("lang") || "en") === first;
    });
    for (var f = front.length - 1; f >= 0; f--) groups[g].insertBefore(front[f], groups[g].firstChild);
  }
})();
