// SPDX-License-Identifier: MIT
// The page as a player meets it before the game runs: the line that says it
// is loading and how far, or what keeps it from running where it is (opened
// from disk, a frame that forbids what it needs), said in the player's words
// instead of a dead panel.
"use strict";

const VexleApp = (() => {
  // Three parts load: the pictures, the game's script and its WASM compiled.
  // The game takes presses once it runs (its script and WASM in); one made
  // before the pictures are in waits for them (page.js).
  const partCount = 3;
  let partsIn = 0;
  let running = false;
  // The buttons that reach the game: pressed before it runs, they would do
  // nothing.
  const gameButtons = ["Quit", "instruct", "Playit", "topten", "clrten"];

  const servedText = "Vexle cannot run from a file opened on disk: this browser loads the game only "
    + "from a web server. Serve its folder, with bash scripts/web or any static web server, "
    + "and open the address the server gives.";
  const originText = "The site showing Vexle keeps it from loading: its frame's sandbox must allow "
    + "allow-same-origin (with allow-scripts). Open the game in a tab of its own to play.";
  const downloadsText = "The site showing Vexle does not let it save files (its frame's sandbox lacks "
    + "allow-downloads), so Export cannot save vexle.dat here. Open the game in a tab of its own "
    + "to export its top ten.";
  const downloadsNote = "This site's frame forbids downloads: Export cannot save vexle.dat here.";

  const $ = (id) => document.getElementById(id);

  // Why the game cannot run, once known: it stays. A sandbox without
  // allow-same-origin leaves the page an origin of none, so it may fetch
  // nothing of its own site: that is the reason, before any part fails.
  let problem = window.origin === "null" && location.protocol !== "file:" ? originText : "";

  // The parts may come in before the panel is read; the line then shows
  // where things stand once loading() has made it.
  function show() {
    const line = $("appline");
    if (!line) return;
    const loading = partsIn < partCount || !running;
    line.textContent = problem || `Loading Vexle\u2026 ${partsIn} of ${partCount}`;
    line.dataset.kind = problem ? "problem" : "loading";
    line.hidden = !problem && !loading;
  }

  function enableGame(enabled) {
    if (!$("panel")) return;
    for (const id of gameButtons) $(id).disabled = !enabled;
  }

  // In a frame whose sandbox the page can read (a frame of the same site),
  // whether it lets the page save a file; elsewhere it cannot be told.
  function mayDownload() {
    try {
      const frame = window.frameElement;
      if (frame && frame.hasAttribute("sandbox")) return frame.sandbox.contains("allow-downloads");
    } catch {
      // a frame of another site: its sandbox is its own
    }
    return true;
  }

  // Shows the page, fitted, once it is read (page.js): it waits for the game
  // otherwise, but not with a problem to tell.
  let showPage = () => {};

  function stop(text) {
    problem ||= text;
    enableGame(false);
    show();
    showPage();
  }

  // A page the player has not touched yet may reload into a new version of
  // the site; one in use keeps its own until the next visit.
  let touched = false;
  for (const type of ["pointerdown", "keydown"]) {
    document.addEventListener(type, () => { touched = true; }, { capture: true, once: true });
  }

  // The site kept for playing offline (service-worker.js). The first visit
  // only fills the cache; a later one that finds a new version lets it take
  // over once it is whole, and reloads into it if the player has not begun.
  function keepOffline() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:" || window.origin === "null") return;
    const offer = (worker) => {
      if (!worker || !navigator.serviceWorker.controller) return;
      const whenWhole = () => {
        if (worker.state === "installed" && !touched) worker.postMessage("take over");
      };
      worker.addEventListener("statechange", whenWhole);
      whenWhole();
    };
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (!touched) location.reload();
    });
    navigator.serviceWorker.register("service-worker.js").then((registration) => {
      offer(registration.waiting);
      offer(registration.installing);
      registration.addEventListener("updatefound", () => offer(registration.installing));
    }).catch(() => {});  // without an offline copy the page still plays
  }

  return {
    downloadsText,
    mayDownload,
    // Before anything loads: what is wrong is said at once, the progress
    // otherwise; the game's buttons wait.
    loading(showFitted) {
      showPage = showFitted;
      const line = document.createElement("div");
      line.id = "appline";
      line.setAttribute("role", "status");
      $("panel").append(line);
      enableGame(false);
      show();
      if (!mayDownload()) {
        const note = document.createElement("div");
        note.id = "appnote";
        note.className = "note";
        note.textContent = downloadsNote;
        $("transfer").append(note);
      }
      if (problem) showPage();
    },
    partIn() {
      partsIn = Math.min(partCount, partsIn + 1);
      show();
    },
    // A part that did not arrive: from disk that is the browser refusing,
    // elsewhere the network. The game's buttons wait for good.
    failed(part) {
      if (location.protocol === "file:") {
        problem = servedText;
      }
      stop(`Part of Vexle (${part}) could not be loaded. Reload the page to try again.`);
    },
    // The game runs and takes presses: one made before the last part is in
    // waits for it (page.js), and the line says it is loading until then.
    ready() {
      running = true;
      if (!problem) enableGame(true);
      show();
    },
    // Once the game's first field is on screen (page.js).
    keepOffline,
  };
})();
