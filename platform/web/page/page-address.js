// The page's address after "#": parts such as "keys=<script>" and "scaling=exact", joined by "&"
// (an "&" inside a part's value is written %26, as URL-encoding writes it). One reader and one
// writer for every feature that reads or keeps a part, so that each leaves the others' parts as
// they were.
// Needs: solvardo-page.js.
"use strict";

(function (page) {
  // The parts of an address's hash ("#keys=t%2B&scaling=exact"), in their order, each
  // { name, value } with the value as written (still URL-encoded; null for a part without "=").
  function parse(hash) {
    var text = hash.charAt(0) === "#" ? hash.slice(1) : hash;
    if (text === "") return [];
    return text.split("&").map(function (part) {
      var equals = part.indexOf("=");
      if (equals < 0) return { name: part, value: null };
      return { name: part.slice(0, equals), value: part.slice(equals + 1) };
    });
  }

  // The hash for these parts: "" when there are none, so that the address ends without "#".
  function write(parts) {
    if (parts.length === 0) return "";
    var written = parts.map(function (part) {
      return part.value === null ? part.name : part.name + "=" + part.value;
    });
    return "#" + written.join("&");
  }

  // The value of the first part named `name` as written, or undefined where there is none.
  function valueOf(parts, name) {
    for (var i = 0; i < parts.length; i++) if (parts[i].name === name) return parts[i].value;
    return undefined;
  }

  // Called whenever the address changes: by replace() below, or by the browser (a hash typed or
  // followed).
  var listeners = [];
  function onChange(listener) {
    listeners.push(listener);
  }
  function changed() {
    listeners.forEach(function (listener) {
      listener();
    });
  }
  window.addEventListener("hashchange", changed);

  // Puts the hash for these parts into the address in place of the one there, without a history
  // entry; where a page from disk may not rewrite its own address, a new hash does the same.
  function replace(parts) {
    var hash = write(parts);
    if (hash === location.hash) return;
    try {
      history.replaceState(history.state, "", location.href.replace(/#.*$/, "") + hash);
    } catch {
      location.replace(hash === "" ? "#" : hash);
      return; // the browser's hashchange tells of it
    }
    changed();
  }

  page.address = {
    parse: parse,
    write: write,
    valueOf: valueOf,
    replace: replace,
    onChange: onChange,
  };
})(SolvardoPage);
