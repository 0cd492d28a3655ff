// Offline use: the service worker keeps every file of the folder once the page has been visited,
// and serves them when the network is gone. Pages opened from disk have no service workers and
// need none.
"use strict";

(function () {
  var offline = { state: "unavailable" }; // then "registering", "ready" or "failed"
  if (window.SolvardoPage) window.SolvardoPage.offline = offline;
  if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
  offline.state = "registering";
  navigator.serviceWorker
    .register("service-worker.js", { updateViaCache: "none" })
    .then(function (registration) {
      // Looks for a new build on every visit, as not every browser does it by itself. Offline the
      // look fails, which is no matter.
      registration.update().catch(function () {});
      return navigator.serviceWorker.ready;
    })
    .then(function () {
      offline.state = "ready";
    })
    .catch(function () {
      // A private window or a browser that forbids it: the page works as before, online.
      offline.state = "failed";
    });
})();
