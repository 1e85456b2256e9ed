// SPDX-License-Identifier: MIT
// The page as a player meets it before the game runs: the line that says it
// is loading and how far, or what keeps it from running where it is (opened
// from disk, a frame that forbids what it needs), said in the player's words
// instead of a dead panel.
"use strict";

const VexleApp = (() => {
  // Three parts must be in before the game takes a press: its pictures, its
  // script, and its WASM compiled.
  const partCount = 3;
  let partsIn = 0;
  let stuck = false;  // a line that says why the game cannot run stays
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

  function say(text, kind) {
    const line = $("appline");
    line.textContent = text;
    line.dataset.kind = kind;
    line.hidden = false;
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

  function showProgress() {
    if (!stuck) say(`Loading Vexle\u2026 ${partsIn} of ${partCount}`, "loading");
  }

  function stop(text) {
    stuck = true;
    say(text, "problem");
  }

  // A page the player has not touched yet may reload into a new version of
  // the site; one in use keeps its own until the next visit.
  let touched = false;

  // The site kept for playing offline (service-worker.js). The first visit
  // only fills the cache; a later one that finds a new version lets it take
  // over once it is whole, and reloads into it if the player has not begun.
  function keepOffline() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:" || window.origin === "null") return;
    for (const type of ["pointerdown", "keydown"]) {
      document.addEventListener(type, () => { touched = true; }, { capture: true, once: true });
    }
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
    loading() {
      const line = document.createElement("div");
      line.id = "appline";
      line.setAttribute("role", "status");
      $("panel").append(line);
      for (const id of gameButtons) $(id).disabled = true;
      // A sandbox without allow-same-origin leaves the page an origin of
      // none: it may fetch nothing of its own site.
      if (window.origin === "null" && location.protocol !== "file:") stop(originText);
      showProgress();
      if (!mayDownload()) {
        const note = document.createElement("div");
        note.id = "appnote";
        note.textContent = downloadsNote;
        $("transfer").after(note);
      }
    },
    partIn() {
      partsIn = Math.min(partCount, partsIn + 1);
      showProgress();
    },
    // A part that did not arrive: from disk that is the browser refusing,
    // elsewhere the network.
    failed(part) {
      if (location.protocol === "file:") {
        stop(servedText);
      } else if (!stuck) {
        stop(`Part of Vexle (${part}) could not be loaded. Reload the page to try again.`);
      }
    },
    ready() {
      if (!stuck) $("appline").hidden = true;
      for (const id of gameButtons) $(id).disabled = false;
      keepOffline();
    },
  };
})();
