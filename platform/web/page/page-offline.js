// Offline use: the service worker keeps the pages once visited (an edition as it is first opened,
// the index page with the first of them) and serves them when the network is gone. It is
// registered once the page has loaded, so that it finds the page's files in the browser's cache
// instead of fetching them again. On the index page the editions ready offline say so. Pages
// opened from disk have no service workers and need none.
// Needs: worker-request.js; beside solvardo-page.js it also tells the page (SolvardoPage.offline).
"use strict";

(function () {
  var offline = { state: "unavailable", editions: [] }; // then "registering", "ready" or "failed"
  if (window.SolvardoPage) window.SolvardoPage.offline = offline;
  if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
  offline.state = "registering";

  // The index page's marks (data-offline, the edition's name) show for the editions ready offline.
  function showReady(answer) {
    offline.editions = answer.ready;
    var marks = document.querySelectorAll("[data-offline]");
    for (var i = 0; i < marks.length; i++)
      marks[i].hidden = answer.ready.indexOf(marks[i].getAttribute("data-offline")) < 0;
  }

  // Resolves to the registration once a new build being installed has installed, or failed to.
  function installed(registration) {
    var next = registration.installing;
    if (next === null) return registration;
    return new Promise(function (resolve) {
      next.addEventListener("statechange", function () {
        if (next.state !== "installing") resolve(registration);
      });
    });
  }

  function register() {
    var visitedBefore = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker
      .register("service-worker.js", { updateViaCache: "none" })
      .then(function (registration) {
        // Looks for a new build on every later visit, as not every browser does it by itself.
        // Offline the look fails, which is no matter.
        if (!visitedBefore) return navigator.serviceWorker.ready;
        return registration
          .update()
          .catch(function () {})
          .then(function () {
            return navigator.serviceWorker.ready;
          });
      })
      .then(installed)
      .then(function (registration) {
        // A new build, once installed, is the one that will serve the next visit.
        return askWorker(registration.waiting || registration.active);
      })
      .then(function (answer) {
        showReady(answer);
        offline.state = "ready";
      })
      .catch(function () {
        // A private window or a browser that forbids it: the page works as before, online.
        offline.state = "failed";
      });
  }

  if (document.readyState === "complete") register();
  else window.addEventListener("load", register);
})();
