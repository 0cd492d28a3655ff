// The page around the program: the picture, the sound, the sleeps that hand control back to the
// browser, the buttons of the bar, starting the program's script (with a message when it cannot
// run), and the note when the run is over. The program calls SolvardoPage from its waits; the
// page's other scripts (fitting the picture, the key bar, the screen-reader mirror, offline use)
// hang on to it through on().
// Needs: nothing before it; every other page script needs it, and runs after it.
"use strict";

var SolvardoPage = (function () {
  // The program's picture, in its own pixels: every page script takes the size from here.
  var pictureWidth = 640;
  var pictureHeight = 480;
  // A sound still sounding longer than this when the next starts belongs to a tune the program
  // no longer waits for: it is cut off.
  var staleSeconds = 0.1;
  // The sound device is let go after this long without a sound, so that an idle page costs
  // nothing.
  var idleSoundSeconds = 2;

  var canvas = document.getElementById("picture");
  var context = canvas.getContext("2d", { alpha: false });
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
    pictureWidth: pictureWidth,
    pictureHeight: pictureHeight,
    firstFrameMs: null, // when the first frame showed, in ms since the page was opened
    framesPresented: 0, // display frames that put the program's pixels on the canvas
    soundsStarted: 0,
    lastSoundSeconds: 0,
    ended: null, // the program's exit status once it has ended
  };

  var listeners = { present: [], ended: [], line: [] };

  // Calls `listener` at each of the page's moments: "present" (a frame was shown), "line" (a typed
  // line begins, on the row given), "ended" (its run is over).
  page.on = function (moment, listener) {
    listeners[moment].push(listener);
  };

  function tell(moment, detail) {
    listeners[moment].forEach(function (listener) {
      listener(detail);
    });
  }

  // The program paints the canvas's pixels itself, in its own memory (the same scaler as the
  // desktop's), and hands over the areas that changed. They go onto the canvas in the display's
  // next frame, straight from that memory: the program may present more often than the display
  // shows frames, and then the newest pixels are put once.
  var frameDue = false;
  var pixels = null; // the program's canvas pixels, as an ImageData over its memory
  var pixelsAt = 0; // where they are in that memory
  var areas = [];
  // More separate areas than this are put as the one rectangle around them all.
  var mostAreas = 16;

  function drawFrame() {
    frameDue = false;
    if (pixels !== null && (pixels.width !== canvas.width || pixels.height !== canvas.height))
      areas = []; // painted for a size the canvas no longer has: the program paints it anew
    // The program's memory grew since (its old buffer is gone): the same pixels, in the new one.
    if (pixels !== null && pixels.data.length === 0)
      view(Module.HEAPU8.buffer, pixelsAt, pixels.width, pixels.height);
    areas.forEach(function (area) {
      context.putImageData(pixels, 0, 0, area[0], area[1], area[2], area[3]);
    });
    // Only frames that put pixels count.
    if (areas.length > 0) {
      page.framesPresented += 1;
      if (page.firstFrameMs === null) {
        page.firstFrameMs = performance.now();
        // Placed by now, in the layout the page keeps: shown from here on, it never moves.
        document.body.classList.add("picture-shown");
      }
    }
    areas = [];
    tell("present");
  }

  // The canvas's size in its own pixels, which the program paints.
  page.canvasSize = function () {
    return [canvas.width, canvas.height];
  };

  // An area of the program's canvas pixels (width x height RGBA bytes at `at` in `memory`) has
  // changed. The memory moves when the program's grows, so the view is made anew then.
  page.canvasChanged = function (memory, at, width, height, x, y, areaWidth, areaHeight) {
    if (
      pixels === null ||
      pixels.data.buffer !== memory ||
      pixelsAt !== at ||
      pixels.width !== width ||
      pixels.height !== height
    )
      view(memory, at, width, height);
    areas.push([x, y, areaWidth, areaHeight]);
    if (areas.length > mostAreas) areas = [around(areas)];
  };

  function view(memory, at, width, height) {
    pixels = new ImageData(new Uint8ClampedArray(memory, at, width * height * 4), width, height);
    pixelsAt = at;
  }

  function around(list) {
    var left = Infinity;
    var top = Infinity;
    var right = -Infinity;
    var bottom = -Infinity;
    list.forEach(function (area) {
      left = Math.min(left, area[0]);
      top = Math.min(top, area[1]);
      right = Math.max(right, area[0] + area[2]);
      bottom = Math.max(bottom, area[1] + area[3]);
    });
    return [left, top, right - left, bottom - top];
  }

  page.present = function () {
    if (frameDue) return;
    frameDue = true;
    requestAnimationFrame(drawFrame);
  };

  // A canvas of a new size is black, also when read back (some engines read the pixels it was
  // never given as transparent): the program paints only what is not black on it.
  function blacken() {
    context.fillStyle = "#000";
    context.fillRect(0, 0, canvas.width, canvas.height);
  }
  blacken();

  // The canvas has been given a new size by the fit (its pixels are gone): the program paints the
  // picture anew at it, once it has shown one.
  page.canvasResized = function () {
    areas = [];
    blacken();
    if (page.running) Module._solvardo_canvas_resized();
  };

  // A button of the page's own has done what it was clicked for: after a click (not a key) the
  // keys typed next are for the program, not for the button, which gives the focus back.
  page.afterClick = function (event) {
    if (event.detail > 0) event.currentTarget.blur();
  };

  // The picture on show at its own 640 x 480, as RGBA bytes (blank before the program runs).
  page.presentedFrame = function () {
    if (!page.running) return new Uint8ClampedArray(pictureWidth * pictureHeight * 4);
    var at = Module._solvardo_shown_picture();
    var size = pictureWidth * pictureHeight * 4;
    return new Uint8ClampedArray(Module.HEAPU8.buffer, at, size).slice();
  };

  // Each key, tap or click calls this: the sound device is taken (or taken back) for the sound
  // that may follow, and let go again when none does.
  page.allowSound = function () {
    if (audio === null) {
      var AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextClass) return;
      audio = new AudioContextClass();
      releaseSoundWhenIdle();
    } else if (audio.state === "suspended") {
      audio.resume();
      releaseSoundWhenIdle();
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

  // The whole page goes full screen, not the picture alone: the on-screen keys stay, and so does
  // the bar's button, which is the way back for a screen without a keyboard.
  page.toggleFullScreen = function () {
    var whole = document.documentElement;
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (whole.requestFullscreen) {
      whole.requestFullscreen().catch(function () {});
    }
  };

  // Calls `woken` after `ms` milliseconds or at wake(), whichever is first. A sleep of 0 only lets
  // the browser handle what is waiting (without the 4 ms that a chain of timers would cost). The
  // program sleeps at every wait: no promise is made for it.
  page.sleep = function (ms, woken) {
    var timer = null;
    var finish = function () {
      if (wakeSleeper !== finish) return;
      wakeSleeper = null;
      if (timer !== null) clearTimeout(timer);
      woken();
    };
    wakeSleeper = finish;
    if (ms <= 0) {
      zeroDelayWaiters.push(finish);
      zeroDelay.port2.postMessage(null);
    } else {
      timer = setTimeout(finish, ms);
    }
  };

  // Called from the program's own code (a key's handler) as well: the sleeper wakes once that has
  // returned, never inside it.
  page.wake = function () {
    if (wakeSleeper !== null) queueMicrotask(wakeSleeper);
  };

  page.lineInputBegun = function (row) {
    tell("line", row);
  };

  page.programEnded = function (status) {
    page.ended = status;
    note.textContent = status === 0 ? note.dataset.ended : note.dataset.stopped;
    note.hidden = false;
    tell("ended", status);
  };

  // Types keys as the render tool's key scripts write them ("T", "+", "{ENTER}"); false when the
  // program is not running or the script is not one of keys.
  page.pressKey = function (script) {
    if (!page.running || page.ended !== null) return false;
    // Not through ccall: while the program sleeps, ccall takes any call for one that sleeps.
    var size = Module.lengthBytesUTF8(script) + 1;
    var stack = Module.stackSave();
    var text = Module.stackAlloc(size);
    Module.stringToUTF8(script, text, size);
    var typed = Module._solvardo_type_keys(text);
    Module.stackRestore(stack);
    return typed === 0;
  };

  // The text grid: 30 rows of 80 characters, or null while the program is not running.
  page.screenText = function () {
    if (!page.running) return null;
    return Module.UTF8ToString(Module._solvardo_screen_text()).split("\n").slice(0, 30);
  };

  // --- Starting the program, and saying why it cannot run ----------------------------------------

  var failure = document.getElementById("failure");
  page.running = false;
  page.failure = null; // "no-wasm", "no-script" or "no-start" once the program cannot run

  function fail(cause, detail) {
    if (page.failure !== null) return;
    page.failure = cause;
    var text = failure.getAttribute("data-" + cause);
    failure.textContent = text.replace("%s", detail || "");
    failure.hidden = false;
  }

  function startProgram() {
    var file = document.body.dataset.program;
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
      fail("no-wasm");
      return;
    }
    var script = document.createElement("script");
    script.src = file;
    script.onerror = function () {
      fail("no-script", file);
    };
    // A program file that loads but does not run (cut short on the way, or broken) throws
    // before the program has started: without this the page would stay black.
    window.addEventListener("error", function (event) {
      if (page.running || event.filename !== script.src) return;
      fail("no-start", event.message || "error");
    });
    document.body.appendChild(script);
  }

  // The program starts in a task of its own. A browser may hand over the compiled program in the
  // middle of its work on a frame (with the promises due after a resize observer's report), and
  // the program's first steps change the page's layout (a lesson's note above the picture): the
  // browser would then have sizes of that frame it can no longer report, and says so as an error.
  // The program's script is fetched (the page preloads it), run and compiled while the page's
  // other scripts run; the program itself starts once it is compiled and they are all in (the
  // page's scripts run before DOMContentLoaded, whose listeners run in the order they were added).
  var waitingFor = 2;
  function oneIn() {
    waitingFor -= 1;
    if (waitingFor > 0) return;
    setTimeout(function () {
      page.running = true;
      Module.callMain();
    }, 0);
  }
  document.addEventListener("DOMContentLoaded", oneIn);
  window.Module = {
    canvas: canvas,
    noInitialRun: true,
    onRuntimeInitialized: oneIn,
    onAbort: function (what) {
      fail("no-start", String(what || "abort"));
    },
  };
  startProgram();

  // --- The bar's buttons ------------------------------------------------------------------------
  // The program takes every key the page gets, Tab as well; Alt+K hands the keyboard to the bar's
  // buttons instead, where Tab, Enter and Space work as usual, until Esc (or a click on the
  // picture) gives it back.

  var bar = document.getElementById("bar");

  window.addEventListener(
    "keydown",
    function (event) {
      if (event.altKey && !event.ctrlKey && event.code === "KeyK") {
        event.preventDefault();
        event.stopPropagation();
        // The first of the bar's buttons, which are always there and never hidden.
        bar.querySelector("button").focus();
      }
    },
    true,
  );

  bar.addEventListener("keydown", function (event) {
    if (!bar.contains(document.activeElement) || document.activeElement === document.body) return;
    if (event.key === "Escape") {
      document.activeElement.blur();
      event.preventDefault();
    } else if (event.key !== "Tab" && event.key !== "Enter" && event.key !== " ") {
      // Any other key is the program's, and so are the keys after it.
      if (!/^(Shift|Control|Alt|Meta|AltGraph)$/.test(event.key)) document.activeElement.blur();
      return;
    }
    // Not the program's: the window's listeners never see it.
    event.stopPropagation();
  });
  bar.addEventListener("keypress", function (event) {
    if (bar.contains(document.activeElement)) event.stopPropagation();
  });

  document.getElementById("full-screen").addEventListener("click", function (event) {
    page.allowSound();
    page.toggleFullScreen();
    page.afterClick(event);
  });

  // A first tap or click anywhere lets the sound start, as a first key does. Some browsers (iPad
  // Safari) count a touch as the user's act only when the finger lifts, or only at the click.
  ["pointerdown", "pointerup", "touchend", "click"].forEach(function (type) {
    document.addEventListener(type, page.allowSound);
  });

  return page;
})();
