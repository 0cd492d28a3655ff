// The page around the program: the canvas scaled by whole factors, the full-screen button, the
// sound, the sleeps that hand control back to the browser, and the note when the run is over.
// Loaded before the program's own script, which calls SolvardoPage from its waits.
"use strict";

var SolvardoPage = (function () {
  var pictureWidth = 640;
  var pictureHeight = 480;
  // A sound still sounding longer than this when the next starts belongs to a tune the program
  // no longer waits for: it is cut off.
  var staleSeconds = 0.1;
  // The sound device is let go after this long without a sound, so that an idle page costs
  // nothing.
  var idleSoundSeconds = 2;

  var screen = document.getElementById("screen");
  var canvas = document.getElementById("picture");
  var context = canvas.getContext("2d", { alpha: false });
  var frame = context.createImageData(pictureWidth, pictureHeight);
  var note = document.getElementById("note");

  var audio = null;
  var lastSource = null;
  var soundingUntil = 0;
  var idleTimer = null;

  var wakeSleeper = null;
  var zeroDelay = new MessageChannel();
  var zeroDelayWaiters = [];
  zeroDelay.port1.onmessage = function () {
    var waiter = zeroDelayWaiters.shift();
    if (waiter) waiter();
  };

  // What a look from outside (the browser's console, the test) can read of the run.
  var page = {
    firstFrameMs: null, // when the first frame showed, in ms since the page was opened
    framesPresented: 0,
    soundsStarted: 0,
    lastSoundSeconds: 0,
    ended: null, // the program's exit status once it has ended
  };

  // The largest whole factor of device pixels that fits the screen area. Only a window too small
  // for the picture itself gets it shrunk to fit, which cannot be crisp.
  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var width = screen.clientWidth * ratio;
    var height = screen.clientHeight * ratio;
    var fit = Math.min(width / pictureWidth, height / pictureHeight);
    var scale = fit >= 1 ? Math.floor(fit) : fit;
    canvas.style.width = (pictureWidth * scale) / ratio + "px";
    canvas.style.height = (pictureHeight * scale) / ratio + "px";
  }

  page.present = function (rgba) {
    frame.data.set(rgba);
    context.putImageData(frame, 0, 0);
    page.framesPresented += 1;
    if (page.firstFrameMs === null) page.firstFrameMs = performance.now();
  };

  page.allowSound = function () {
    if (audio === null) {
      var AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextClass) return;
      audio = new AudioContextClass();
    } else if (audio.state === "suspended" && lastSource !== null) {
      audio.resume();
    }
  };

  function releaseSoundWhenIdle() {
    if (idleTimer !== null) clearTimeout(idleTimer);
    var idleMs = (Math.max(soundingUntil - audio.currentTime, 0) + idleSoundSeconds) * 1000;
    idleTimer = setTimeout(function () {
      idleTimer = null;
      if (audio.state === "running") audio.suspend();
    }, idleMs);
  }

  // Sounds the samples now. Until a key has been pressed there is no sound at all; the program's
  // timing never depends on it.
  page.playSound = function (samples, rate) {
    if (audio === null || samples.length === 0) return;
    if (audio.state === "suspended") audio.resume();
    var buffer = audio.createBuffer(1, samples.length, rate);
    var channel = buffer.getChannelData(0);
    for (var i = 0; i < samples.length; i++) channel[i] = samples[i] / 32768;
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    var now = audio.currentTime;
    if (lastSource !== null && soundingUntil - now > staleSeconds) {
      lastSource.stop();
      soundingUntil = now;
    }
    var start = Math.max(now, soundingUntil);
    source.start(start);
    lastSource = source;
    soundingUntil = start + buffer.duration;
    page.soundsStarted += 1;
    page.lastSoundSeconds = buffer.duration;
    releaseSoundWhenIdle();
  };

  page.toggleFullScreen = function () {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (screen.requestFullscreen) {
      screen.requestFullscreen().catch(function () {});
    }
  };

  // Resolves after `ms` milliseconds or at wake(), whichever is first. A sleep of 0 only lets the
  // browser handle what is waiting (without the 4 ms that a chain of timers would cost).
  page.sleep = function (ms) {
    return new Promise(function (resolve) {
      var done = false;
      var timer = null;
      var finish = function () {
        if (done) return;
        done = true;
        if (timer !== null) clearTimeout(timer);
        wakeSleeper = null;
        resolve();
      };
      wakeSleeper = finish;
      if (ms <= 0) {
        zeroDelayWaiters.push(finish);
        zeroDelay.port2.postMessage(null);
      } else {
        timer = setTimeout(finish, ms);
      }
    });
  };

  page.wake = function () {
    if (wakeSleeper !== null) wakeSleeper();
  };

  page.programEnded = function (status) {
    page.ended = status;
    note.textContent = status === 0 ? note.dataset.ended : note.dataset.stopped;
    note.hidden = false;
  };

  document.getElementById("full-screen").addEventListener("click", function (event) {
    page.allowSound();
    page.toggleFullScreen();
    // Keys typed next are for the program, not for the button.
    event.currentTarget.blur();
  });
  window.addEventListener("resize", fitCanvas);
  document.addEventListener("fullscreenchange", fitCanvas);
  fitCanvas();

  return page;
})();

var Module = {
  canvas: document.getElementById("picture"),
};
