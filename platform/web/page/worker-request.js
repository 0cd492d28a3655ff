// A question to a service worker, over a channel of its own: the page asks the folder's worker
// which editions are ready offline, and a worker asks the next build's the same. Resolves to the
// answer the worker posts back on the channel.
// Needs: nothing. The build writes it into the service worker too.
"use strict";

function askWorker(worker, question) {
  return new Promise(function (resolve) {
    var channel = new MessageChannel();
    channel.port1.onmessage = function (event) {
      resolve(event.data);
    };
    worker.postMessage(question || {}, [channel.port2]);
  });
}
