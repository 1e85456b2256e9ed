// SPDX-License-Identifier: MIT
// The page around the game: it draws the field the game describes, carries
// the player's presses and the ticker's beats to the game, shows its dialogs,
// plays its cues and keeps its top ten. The game itself is vexle.wasm; every
// call between the two is listed in src/web/pagecontract.h.
"use strict";

const Vexle = (() => {
  // The game's own tables, written into the page by the build
  // (src/web/pagefacts.cpp): the windows' sizes in the panel's pixels and
  // the pictures their controls show, the colours by number, the cue files
  // and the pictures the windows name.
  const facts = pageFacts;
  const [, , panelWidth, panelHeight] = facts.main.client;
  const pictureNames = [...facts.pictures, "sight_black", "sight_red"];
  const cueFiles = facts.cues;
  const colours = facts.colours;
  // The style sheet paints and sizes the panel and the windows from the
  // same table.
  const sizes = {
    "--panel-width": panelWidth, "--panel-height": panelHeight,
    "--topten-width": facts.topTen.client[2], "--topten-height": facts.topTen.client[3],
    "--instructions-width": facts.instructions.client[2],
    "--instructions-height": facts.instructions.client[3],
  };
  for (const [name, pixels] of Object.entries(sizes)) {
    document.documentElement.style.setProperty(name, `${pixels}px`);
  }
  document.documentElement.style.setProperty("--field-green", colours[0]);
  document.documentElement.style.setProperty("--button-face", colours[5]);
  document.documentElement.classList.add("unfitted");
  const storeKey = "vexle.dat";
  const tableLength = 450;  // ten records of 45 bytes

  const pictures = {};
  let field = [];  // the boxes last drawn, back to front
  let quitLineShown = false;
  let scale = 1;   // screen pixels per pixel of the panel: whole, unless filling
  let ready = false;
  let stepped = false;
  let dialogOpen = false;
  let ticker = null;
  let tickerInterval = 0;

  const $ = (id) => document.getElementById(id);

  // ---- pictures: drawn from the XPM text of assets/pictures -------------

  // Colours are "#RRGGBB" or None (clear), as tools/art writes them. Filled
  // in one put rather than a rectangle a pixel: the same pixels, at a
  // fraction of the time before the first frame.
  function parseXpm(text) {
    const lines = [...text.matchAll(/"([^"]*)"/g)].map((m) => m[1]);
    const [width, height, count, perPixel] = lines[0].trim().split(/\s+/).map(Number);
    const palette = {};
    for (const line of lines.slice(1, 1 + count)) {
      const key = line.slice(0, perPixel);
      const value = line.slice(perPixel).trim().split(/\s+/).pop();
      const rgb = parseInt(value.slice(1), 16);
      palette[key] = value.toLowerCase() === "none" ? null : [rgb >> 16, (rgb >> 8) & 255, rgb & 255, 255];
    }
    const image = document.createElement("canvas");
    image.width = width;
    image.height = height;
    const context = image.getContext("2d");
    const pixelData = context.createImageData(width, height);
    const rows = lines.slice(1 + count, 1 + count + height);
    rows.forEach((row, y) => {
      for (let x = 0; x < width; ++x) {
        const colour = palette[row.substr(x * perPixel, perPixel)];
        if (colour) pixelData.data.set(colour, (y * width + x) * 4);
      }
    });
    context.putImageData(pixelData, 0, 0);
    return image;
  }

  // One file holds every picture's XPM text (web/bundle.cmake).
  function readPictures(bundle) {
    for (const text of bundle.split("/* XPM */").slice(1)) {
      pictures[text.match(/\*\s*(\w+)\s*\[\]/)[1]] = parseXpm(text);
    }
    const missing = pictureNames.filter((name) => !pictures[name]);
    if (missing.length) throw new Error(`pictures.xpm lacks ${missing.join(", ")}`);
  }

  function picturesFailed(error) {
    console.error(error);
    VexleApp.failed("pictures.xpm");
    return false;
  }

  // Fetched while the page is read (pagefetch.js). The first field shows no
  // picture, so the game neither waits for them nor for their reading, which
  // comes once that field is on screen (or when the game is first called, if
  // sooner). Every call into the game waits for them (callWith), so none
  // draws a figure before they are in.
  picturesFetched.then(() => VexleApp.partIn(), () => VexleApp.failed("pictures.xpm"));
  let picturesReady = false;
  let picturesRead = null;
  // Resolves to whether the pictures are in.
  function picturesIn() {
    picturesRead ??= picturesFetched.then((bundle) => {
      readPictures(bundle);
      picturesReady = true;
      if (ready) render();  // should the field have asked for one before
      return true;
    }).catch(picturesFailed);
    return picturesRead;
  }

  // A picture drawn at a whole scale, each of its pixels a solid block.
  function scaled(name, by) {
    const picture = pictures[name];
    const canvas = document.createElement("canvas");
    canvas.width = picture.width * by;
    canvas.height = picture.height * by;
    const context = canvas.getContext("2d");
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, 0, canvas.width, canvas.height);
    return canvas;
  }

  // ---- the panel at the space's scale -----------------------------------

  // The panel with the windows over it: the instructions window is 6 pixels
  // wider than the panel, so the panel sits 3 in.
  const deskWidth = panelWidth + 6;
  const deskHeight = panelHeight;
  const margin = 8;  // CSS pixels round the whole, and between its parts

  // CSS pixels per pixel of the panel in a room of that size. A whole number
  // of screen pixels per pixel, the largest that fits, as on the desktop.
  // Where that leaves the panel under two thirds of the room on a dense
  // screen (ratio 2 and up: phones, tablets) it fills the room instead, each
  // pixel a block of the nearest whole number of screen pixels: there a
  // block one screen pixel wider than its neighbour cannot be seen, while a
  // small phone's figures at the whole step are too small for a finger. On a
  // screen of ratio 1 that unevenness shows, and the whole step stays. Where
  // not even one screen pixel a pixel fits, the panel is drawn smaller.
  function panelScale(roomWidth, roomHeight, ratio) {
    const fill = Math.max(0.1, Math.min(roomWidth / deskWidth, roomHeight / deskHeight));
    const whole = Math.floor(fill * ratio + 1e-9);
    const small = whole < (fill * ratio * 2) / 3;
    if (whole >= 1 && !(small && ratio >= 2)) return { cssPerPixel: whole / ratio };
    // The field a whole number of screen pixels wide.
    return { cssPerPixel: Math.floor(panelWidth * fill * ratio) / (panelWidth * ratio) };
  }

  // Two ways to lay the page out: the heading above the panel and the
  // controls under it, or both beside it; the one with the larger panel,
  // above on a tie. Each is measured laid out, the one beside only where
  // the panel, with nothing at all beside it, would come out larger.
  function plan(layout, width, height, ratio) {
    document.body.dataset.layout = layout;
    const intro = $("intro").getBoundingClientRect();
    const controls = $("transfer").getBoundingClientRect();
    if (layout === "stacked") {
      const room = height - 2 * margin - intro.height - controls.height - 2 * margin;
      return { layout, intro, controls, ...panelScale(width - 2 * margin, room, ratio) };
    }
    const aside = Math.max(intro.width, controls.width);
    return { layout, intro, controls, aside, ...panelScale(width - 3 * margin - aside, height - 2 * margin, ratio) };
  }

  function fitToSpace() {
    document.documentElement.classList.remove("unfitted");  // measured laid out
    const ratio = window.devicePixelRatio || 1;
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const stacked = plan("stacked", width, height, ratio);
    const sideAtBest = panelScale(width - 3 * margin, height - 2 * margin, ratio);
    const side = sideAtBest.cssPerPixel > stacked.cssPerPixel ? plan("side", width, height, ratio) : stacked;
    const chosen = side.cssPerPixel > stacked.cssPerPixel ? side : stacked;
    document.body.dataset.layout = chosen.layout;
    placeParts(chosen, width, height, ratio);
    sizeField(chosen.cssPerPixel, ratio);
  }

  // The page is first laid out, fitted, in the task where the game draws its
  // first field, so that the one layout and the one frame show both. Should
  // the game be slower to come (a slow network, a part that failed), the
  // page shows itself without it, and its loading line with it.
  const shownWhileLoadingAfter = 100;  // ms after the page is read
  let fitted = false;
  function fitFirst() {
    if (fitted) return;
    fitted = true;
    fitToSpace();
    watchSpace();
  }

  // Each part starts on a whole screen pixel, so the field's blocks do.
  function placeParts({ layout, intro, controls, aside, cssPerPixel: k }, width, height, ratio) {
    const snap = (css) => Math.max(0, Math.round(css * ratio)) / ratio;
    const place = (element, left, top) => Object.assign(element.style, { left: `${snap(left)}px`, top: `${snap(top)}px` });
    const deskSize = [deskWidth * k, deskHeight * k];
    let desk;
    if (layout === "stacked") {
      const top = (height - (intro.height + margin + deskSize[1] + margin + controls.height)) / 2;
      desk = [snap((width - deskSize[0]) / 2), snap(top + intro.height + margin)];
      place($("intro"), (width - intro.width) / 2, top);
      place($("transfer"), (deskSize[0] - controls.width) / 2, deskSize[1] + margin);
    } else {
      const left = (width - (deskSize[0] + margin + aside)) / 2;
      const asideTop = (height - (intro.height + margin + controls.height)) / 2;
      desk = [snap(left), snap((height - deskSize[1]) / 2)];
      place($("intro"), left + deskSize[0] + margin, asideTop);
      place($("transfer"), deskSize[0] + margin, asideTop + intro.height + margin - desk[1]);
    }
    $("desk").style.transform = `translate(${desk[0]}px, ${desk[1]}px)`;
    const root = document.documentElement.style;
    root.setProperty("--k", String(k));
    root.setProperty("--inset", `${snap(3 * k)}px`);
  }

  // The field's canvas has a pixel for each screen pixel it covers, and
  // undoes the panel's scale, so that no browser blends its pixels.
  function sizeField(k, ratio) {
    const canvas = $("field");
    const screenWidth = Math.round(panelWidth * k * ratio);
    Object.assign(canvas.style, {
      width: `${screenWidth / ratio}px`, height: `${Math.round(panelHeight * k * ratio) / ratio}px`,
      transform: `scale(${1 / k})`,
    });
    if (canvas.width === screenWidth) return;
    scale = screenWidth / panelWidth;
    canvas.width = screenWidth;
    canvas.height = Math.round(panelHeight * scale);
    if (windowPicturesDrawn) drawWindowPictures();
    if (ready) render();  // before the game draws, the panel's own green shows
  }

  // Again whenever the space or the screen's ratio changes: a resize, a
  // turn of the phone, fullscreen, the browser's zoom.
  function watchSpace() {
    window.addEventListener("resize", fitToSpace);
    const watchRatio = () => {
      matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener("change", () => {
        fitToSpace();
        watchRatio();
      }, { once: true });
    };
    watchRatio();
  }

  function sightCursor(name, fallback) {
    const [at1, at2, at3] = [1, 2, 3].map((by) => scaled(name, by).toDataURL());
    return [
      `url(${at1}) 16 16, ${fallback}`,
      `image-set(url(${at1}) 1x, url(${at2}) 2x, url(${at3}) 3x) 16 16, ${fallback}`,
      `-webkit-image-set(url(${at1}) 1x, url(${at2}) 2x, url(${at3}) 3x) 16 16, ${fallback}`,
    ];
  }

  const pointers = [["default"], null, null];
  function setPointers() {
    pointers[1] = sightCursor("sight_black", "crosshair");
    pointers[2] = sightCursor("sight_red", "crosshair");
  }

  let shownPointer = -1;
  function showPointer(kind) {
    if (kind === shownPointer || !pointers[kind]) return;
    shownPointer = kind;
    const canvas = $("field");
    // The last form this browser understands wins.
    for (const form of pointers[kind]) canvas.style.cursor = form;
  }

  // What the first frame does not show, made once it is on screen: the
  // sights, and the pictures of the windows that open later.
  let windowPicturesDrawn = false;
  function drawTheRest() {
    setPointers();
    windowPicturesDrawn = true;
    drawWindowPictures();
  }

  // The pictures of the top-ten and instructions windows, at the scale.
  function drawWindowPictures() {
    for (const box of document.querySelectorAll("[data-picture]")) {
      const name = box.dataset.picture;
      const canvas = scaled(name, Math.ceil(scale - 1e-9));
      canvas.style.width = `${pictures[name].width}px`;
      canvas.style.height = `${pictures[name].height}px`;
      box.replaceChildren(canvas);
    }
  }

  function drawBoxes(context, by) {
    context.imageSmoothingEnabled = false;
    context.fillStyle = colours[0];
    context.fillRect(0, 0, context.canvas.width, context.canvas.height);
    for (const box of field) {
      if (box.ground >= 0) {
        context.fillStyle = colours[box.ground];
        context.fillRect(box.left * by, box.top * by, box.width * by, box.height * by);
      }
      // A picture not in yet is drawn once it is: the first field shows none.
      if (box.picture && pictures[box.picture]) {
        const picture = pictures[box.picture];
        const width = Math.min(picture.width, box.width);
        const height = Math.min(picture.height, box.height);
        context.drawImage(picture, 0, 0, width, height, box.left * by, box.top * by,
          width * by, height * by);
      }
    }
  }

  // The panel's pixel each screen pixel of a row or column shows: the one
  // whose corner is the nearest screen pixel at or before it. At a whole
  // scale that is a block of `scale` pixels each; filling, blocks of two
  // neighbouring sizes.
  const panelPixelOf = (screenPixel) => {
    let pixel = Math.floor(screenPixel / scale);
    if (Math.round((pixel + 1) * scale) <= screenPixel) pixel += 1;
    if (Math.round(pixel * scale) > screenPixel) pixel -= 1;
    return pixel;
  };

  // Filling, the field is drawn at one pixel a pixel and taken to the screen's
  // pixels by hand: browsers blend when they scale a picture by other than a
  // whole number, whatever they are asked.
  let unscaled = null;
  let screenToPanel = null;
  function drawFilled(canvas) {
    unscaled ??= Object.assign(document.createElement("canvas"), { width: panelWidth, height: panelHeight });
    const source = unscaled.getContext("2d", { willReadFrequently: true });
    drawBoxes(source, 1);
    if (!screenToPanel || screenToPanel.width !== canvas.width || screenToPanel.height !== canvas.height) {
      const map = (length, limit) => Int32Array.from({ length }, (_, i) => Math.min(limit - 1, panelPixelOf(i)));
      screenToPanel = { width: canvas.width, height: canvas.height, x: map(canvas.width, panelWidth),
        y: map(canvas.height, panelHeight) };
    }
    const from = new Uint32Array(source.getImageData(0, 0, panelWidth, panelHeight).data.buffer);
    const context = canvas.getContext("2d");
    const image = context.createImageData(canvas.width, canvas.height);
    const to = new Uint32Array(image.data.buffer);
    const { x, y } = screenToPanel;
    for (let row = 0, at = 0; row < canvas.height; ++row) {
      const line = y[row] * panelWidth;
      for (let column = 0; column < canvas.width; ++column) to[at++] = from[line + x[column]];
    }
    context.putImageData(image, 0, 0);
  }

  function render() {
    const canvas = $("field");
    if (Number.isInteger(scale)) drawBoxes(canvas.getContext("2d"), scale);
    else drawFilled(canvas);
    $("quitline").hidden = !quitLineShown;
  }

  // The panel's pixel under a pointer: the screen pixel the player sees it
  // on, taken down to the panel's pixel it belongs to, at whatever scale the
  // panel is drawn.
  function panelPixel(event) {
    const box = $("field").getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const at = (offset) => panelPixelOf(Math.floor(offset * ratio + 1e-6));
    return [at(event.clientX - box.left), at(event.clientY - box.top)];
  }

  // ---- calls into the game --------------------------------------------

  // Each waits, where the game opens a dialog or waits for the table's lock,
  // until the player answers or the lock is granted; meanwhile the game is
  // busy and no other event reaches it. A call asked for before the
  // pictures are in is made once they are, each after the one before it has
  // finished: a press on Play and a shot in that moment are both taken, in
  // turn.
  let busy = false;
  let callsWaiting = 0;
  let heldCalls = null;  // the last of the calls waiting so
  function callWith(name, types, args) {
    if (!ready) return Promise.resolve();
    if (picturesReady && !heldCalls) return callNow(name, types, args);
    ++callsWaiting;
    const held = (heldCalls ?? picturesIn())
      .then(() => (picturesReady ? callNow(name, types, args) : undefined))
      .finally(() => {
        --callsWaiting;
        if (heldCalls === held) heldCalls = null;
      });
    heldCalls = held;
    return held;
  }

  function callNow(name, types, args) {
    if (busy) return Promise.resolve();
    busy = true;
    showTransfer();
    const done = Module.ccall(name, null, types, args, { async: true });
    return Promise.resolve(done).finally(() => {
      busy = false;
      showTransfer();
    });
  }
  const call = (name, ...args) => callWith(name, args.map(() => "number"), args);

  function setTicker(milliseconds) {
    clearTimeout(ticker);
    ticker = null;
    tickerInterval = milliseconds;
    if (milliseconds > 0 && !stepped) {
      ticker = setTimeout(beat, milliseconds);
    }
  }

  // Fires again at the same interval unless the tick sets another.
  function beat() {
    ticker = setTimeout(beat, tickerInterval);
    call("vexle_tick");
  }

  // ---- sound ------------------------------------------------------------

  let audio = null;
  let cuesLoading = null;
  const cueBuffers = {};
  const cuesStarted = [];  // each cue started: its file and the audio clock then

  // Started once the field is on screen: an audio context takes the page
  // tens of milliseconds to open, which the first frame need not wait for.
  async function loadCues() {
    audio = new AudioContext();
    await Promise.all(cueFiles.map(async (file) => {
      const response = await fetch(file);
      cueBuffers[file] = await audio.decodeAudioData(await response.arrayBuffer());
    }));
  }

  // Browsers let a page sound only after the player's first press; a cue
  // asked for before the context runs plays as soon as it does.
  function unlockAudio() {
    if (audio && audio.state !== "running") audio.resume();
  }

  function playCue(file) {
    const buffer = cueBuffers[file];
    if (!buffer) {
      // Asked for while the cues still load: it starts once they are in.
      if (cuesLoading) cuesLoading.then(() => { if (cueBuffers[file]) playCue(file); });
      return;
    }
    unlockAudio();
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start();
    cuesStarted.push({ file, at: audio.currentTime, state: audio.state });
  }

  // ---- dialogs ----------------------------------------------------------

  // While a dialog is open the rest of the page is inert: no press, key or
  // screen reader reaches it, and the keyboard stays in the dialog, on its
  // `keeper` whatever the pointer does.
  let held = null;  // { dialog, keeper, pressesKeep }
  let madeInert = [];

  function makeInertAround(element) {
    for (let inside = element; inside !== document.body; inside = inside.parentElement) {
      for (const sibling of inside.parentElement.children) {
        if (sibling !== inside && !sibling.inert && sibling.tagName !== "SCRIPT") {
          sibling.inert = true;
          madeInert.push(sibling);
        }
      }
    }
  }

  // A press on the dialog's text, its frame or the page behind would take the
  // keyboard from it; one on its buttons may, but not from a name being typed.
  function keepFocusOnPress(event) {
    if (!held) return;
    const control = event.target.closest?.("button, input");
    const keeps = control && held.dialog.contains(control) && (control === held.keeper || !held.pressesKeep);
    if (!keeps) event.preventDefault();
  }

  function focusBack(event) {
    if (held && !held.dialog.contains(event.target)) held.keeper.focus();
  }

  // Tab and Shift+Tab go round the controls of an open dialog or window.
  function tabRound(event, container) {
    if (event.key !== "Tab") return;
    event.preventDefault();
    const controls = [...container.querySelectorAll("button, input")].filter((c) => !c.hidden && !c.disabled);
    if (controls.length === 0) {
      container.focus();
      return;
    }
    const at = controls.indexOf(document.activeElement);
    const next = at < 0 ? 0 : (at + (event.shiftKey ? controls.length - 1 : 1)) % controls.length;
    controls[next].focus();
  }

  function openDialog(title, text, role) {
    dialogOpen = true;
    $("dialog-title").textContent = title;
    $("dialog-text").textContent = text;
    $("dialog-entry").hidden = true;
    const buttons = $("dialog-buttons");
    buttons.replaceChildren();
    const dialog = document.querySelector("#dialogs .dialog");
    dialog.setAttribute("role", role);
    $("dialogs").hidden = false;
    makeInertAround(dialog);
    showTransfer();
    return buttons;
  }

  function holdFocus(keeper, pressesKeep) {
    held = { dialog: document.querySelector("#dialogs .dialog"), keeper, pressesKeep };
    keeper.focus();
  }

  function closeDialog() {
    $("dialogs").hidden = true;
    for (const element of madeInert) element.inert = false;
    madeInert = [];
    held = null;
    dialogOpen = false;
    showTransfer();
    $("field").focus();
  }

  function addDialogButton(buttons, caption, answer, finish) {
    const button = document.createElement("button");
    button.textContent = caption;
    button.addEventListener("click", () => finish(answer));
    buttons.append(button);
    return button;
  }

  // Resolves to the button pressed: 1 for OK, 6 for Yes, 7 for No. Enter
  // takes the default (No where it asks Yes or No); Escape is No or OK.
  function messageBox(text, yesNo, title) {
    return new Promise((resolve) => {
      const buttons = openDialog(title, text, "alertdialog");
      const finish = (answer) => {
        document.removeEventListener("keydown", onKey, true);
        closeDialog();
        resolve(answer);
      };
      let fallback;
      if (yesNo) {
        addDialogButton(buttons, "Yes", 6, finish);
        fallback = addDialogButton(buttons, "No", 7, finish);
      } else {
        fallback = addDialogButton(buttons, "OK", 1, finish);
      }
      const onKey = (event) => {
        if (event.key === "Escape") {
          event.preventDefault();
          finish(yesNo ? 7 : 1);
        }
      };
      document.addEventListener("keydown", onKey, true);
      holdFocus(fallback, false);
    });
  }

  // Keeps only the characters the table can store, and no more than it holds.
  function entryFilter(entry, maxLength, allowed) {
    return () => {
      const kept = [...entry.value].filter((c) => allowed.has(c)).slice(0, maxLength).join("");
      if (kept !== entry.value) entry.value = kept;
    };
  }

  // Resolves to the text entered, or empty text when the player cancels
  // (Escape). The name box keeps the keyboard from the moment it shows.
  function inputBox(prompt, title, defaultText, maxLength, allowedText) {
    return new Promise((resolve) => {
      const buttons = openDialog(title, prompt, "dialog");
      const entry = $("dialog-entry");
      entry.hidden = false;
      entry.value = defaultText;
      const filter = entryFilter(entry, maxLength, new Set(allowedText));
      entry.addEventListener("input", filter);
      const finish = (text) => {
        entry.removeEventListener("input", filter);
        document.removeEventListener("keydown", onKey, true);
        closeDialog();
        resolve(text);
      };
      const onKey = (event) => {
        if (event.key === "Enter" && event.target === entry) finish(entry.value);
        if (event.key === "Escape") {
          event.preventDefault();
          finish("");
        }
      };
      document.addEventListener("keydown", onKey, true);
      const ok = addDialogButton(buttons, "OK", null, () => finish(entry.value));
      addDialogButton(buttons, "Cancel", null, () => finish(""));
      void ok;
      holdFocus(entry, true);
    });
  }

  // ---- the browser's top ten ------------------------------------------

  // Chromium keeps a copy of localStorage in each tab and brings it up to date
  // with other tabs' writes when their news arrives, which on a busy machine
  // can be after this tab is granted the lock: it would rank its score in the
  // table as it was before the last holder wrote, and store over that score.
  // So each write is numbered, beside the table in localStorage and, with a
  // copy of the table, in one IndexedDB record, which every tab reads from the
  // one store. A holder whose copy shows a lower number than IndexedDB's takes
  // IndexedDB's table: its copy lags, or the browser ended between the two
  // writes (it may keep either one first), or the number was removed by hand.
  // In each case IndexedDB's is the last table written whole, so nothing is
  // waited for. The number only rises: a write takes the higher of the two,
  // plus one. Without IndexedDB there is only localStorage to go by.
  const writesKey = "vexle.dat.writes";
  let countsOpened = null;

  // A holder keeps the lock for milliseconds. Past this another tab is stuck,
  // or the browser's store is, and the game says so rather than wait.
  const lockPatience = 5000;  // ms

  function openCounts() {
    return new Promise((resolve) => {
      try {
        const request = indexedDB.open("vexle", 1);
        request.onupgradeneeded = () => request.result.createObjectStore("writes");
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => resolve(null);
      } catch {
        resolve(null);
      }
    });
  }

  // Runs one request on the count's store and resolves with its result, or
  // null where IndexedDB is unavailable or failed.
  async function onCounts(mode, ask) {
    countsOpened ??= openCounts();
    const counts = await countsOpened;
    if (!counts) return null;
    return new Promise((resolve) => {
      try {
        const transaction = counts.transaction("writes", mode);
        const request = ask(transaction.objectStore("writes"));
        transaction.oncomplete = () => resolve(request.result ?? null);
        transaction.onerror = transaction.onabort = () => resolve(null);
      } catch {
        resolve(null);
      }
    });
  }

  // IndexedDB's record of the last write: its number and its table ("" once
  // removed), or null. A page of an older version kept the number alone.
  async function lastWrite() {
    const record = await onCounts("readonly", (writes) => writes.get(storeKey));
    if (typeof record === "number") return { writes: record, table: null };
    if (!record || typeof record.writes !== "number" || typeof record.table !== "string") return null;
    return record;
  }
  const noteWrite = (writes, table) => onCounts("readwrite", (store) => store.put({ writes, table }, storeKey));

  // What the promise resolves to, or `late` once the store's patience is out.
  function within(promise, late) {
    let timer;
    const outOfTime = new Promise((resolve) => { timer = setTimeout(() => resolve(late), store.patience); });
    return Promise.race([promise, outOfTime]).finally(() => clearTimeout(timer));
  }

  function writesSeen() {
    return Number(localStorage.getItem(writesKey)) || 0;
  }

  // Why this browser keeps no top ten for the page, in the player's words:
  // its error names are no words of the game's.
  function refusal(error) {
    if (error && /quota/i.test(`${error.name} ${error.message}`)) {
      return "the browser's storage for this page is full";
    }
    return "this browser does not let the page keep data";
  }

  const refused = (error) => Object.assign(new Error(refusal(error)), { plain: true });

  // Storage turned off leaves Firefox no localStorage at all; denied, the
  // browser throws on reaching it.
  function localStore() {
    let found = null;
    try {
      found = window.localStorage;
    } catch (error) {
      throw refused(error);
    }
    if (!found) throw refused(null);
    return found;
  }

  // Runs the work on localStorage; what fails throws the player's reason.
  function plainly(work) {
    try {
      return work(localStore());
    } catch (error) {
      throw error.plain ? error : refused(error);
    }
  }

  // The lock held by this tab: how to let it go, the number of the last
  // write, IndexedDB's table where this tab's copy is behind it, and the
  // storing of this holder's own write.
  let holding = null;

  // With the lock granted: the number of the last write, and IndexedDB's
  // table where this tab's copy is behind it.
  async function hold(release) {
    holding = { release, writes: 0, table: null, saved: null };
    const last = await within(lastWrite(), null);
    let seen = Infinity;
    try {
      seen = writesSeen();
    } catch {
      // refused: the read under the lock says why
    }
    holding.writes = Math.max(seen === Infinity ? 0 : seen, last ? last.writes : 0);
    if (last && last.table !== null && last.writes > seen) holding.table = last.table;
    return true;
  }

  // The table's bytes, one character each, as "vexle.dat" holds them. Each
  // call throws the player's reason when storage is denied or full.
  const store = {
    patience: lockPatience,
    // Resolves to true once this tab holds the table's lock and knows the
    // last table written, false when another tab kept it past the patience;
    // without Web Locks (a page not served securely) there is no lock to take.
    lock() {
      if (!navigator.locks) return hold(null);
      const giveUp = new AbortController();
      const timer = setTimeout(() => giveUp.abort(), store.patience);
      return new Promise((granted) => {
        navigator.locks.request(storeKey, { signal: giveUp.signal }, () => new Promise((release) => {
          clearTimeout(timer);
          hold(release).then(granted);
        })).catch(() => granted(false));
      });
    },
    // The lock goes once this holder's write is in IndexedDB too, or the
    // patience is out.
    unlock() {
      const held = holding;
      holding = null;
      if (held && held.release) within(Promise.resolve(held.saved), null).then(held.release);
    },
    read() {
      return plainly((local) => {
        const stored = local.getItem(storeKey) || "";
        return holding && holding.table !== null ? holding.table : stored;
      });
    },
    write(bytes) { store.replace(bytes); },
    remove() { store.replace(null); },
    // null removes the table.
    replace(bytes) {
      plainly((local) => {
        const writes = (holding ? holding.writes : writesSeen()) + 1;
        if (bytes === null) local.removeItem(storeKey);
        else local.setItem(storeKey, bytes);
        local.setItem(writesKey, writes);
        if (holding) {
          holding.writes = writes;
          holding.table = null;
          holding.saved = noteWrite(writes, bytes ?? "");
        }
      });
    },
    // At load: the player's reason this browser keeps no top ten, or "".
    refused() {
      try {
        plainly((local) => local.getItem(storeKey));
        return "";
      } catch (error) {
        return error.message;
      }
    },
  };

  // Under the panel, when the browser keeps no top ten: the game still plays.
  // It comes once the first field is on screen, and takes its room then.
  function showStoreLine() {
    const why = store.refused();
    if (!why) return;
    const line = $("storeline");
    line.textContent = `No top ten is kept for this page: ${why}. The game still plays.`;
    line.hidden = false;
    fitToSpace();
  }

  // ---- export and import of vexle.dat -----------------------------------

  // The table's bytes as the file the desktop keeps: none stored is an empty
  // file, as the desktop's first look at its top ten leaves.
  function exportTable() {
    if (!VexleApp.mayDownload()) {
      messageBox(VexleApp.downloadsText, false, "Export vexle.dat");
      return;
    }
    let stored;
    try {
      stored = store.read();
    } catch (error) {
      messageBox(`The top ten could not be read from "${storeKey}": ${error.message}.`, false,
        "Export vexle.dat");
      return;
    }
    const bytes = Uint8Array.from(stored, (c) => c.charCodeAt(0));
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = storeKey;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // The game looks the chosen file over and stores it, or says why not. A
  // byte past the table's is enough to tell a file too long, however long.
  async function importTable(file) {
    let bytes = new Uint8Array(0);
    let unreadable = "";
    try {
      bytes = new Uint8Array(await file.slice(0, tableLength + 1).arrayBuffer());
    } catch (error) {
      unreadable = Vexle.reason(error);
    }
    const at = Module._malloc(Math.max(1, bytes.length));
    Module.HEAPU8.set(bytes, at);
    await callWith("vexle_import", ["number", "number", "string", "string"],
      [at, bytes.length, file.name, unreadable]);
    Module._free(at);
  }

  // Both wait while a dialog is open or the game waits for the table's lock;
  // import also while a game runs, so that the table does not change under
  // it from this tab.
  function showTransfer() {
    const waiting = !ready || busy || dialogOpen;
    $("export").disabled = waiting;
    $("import").disabled = waiting || $("Playit").disabled;
  }

  // ---- the other windows ------------------------------------------------

  function showTopTen(rows, unreadable, damaged) {
    const grid = $("topten-rows");
    grid.replaceChildren();
    $("topten-note").hidden = !unreadable;
    $("topten-note").textContent = unreadable;
    $("topten-damaged").hidden = !damaged;
    $("topten-damaged").textContent = damaged;
    // A slot's blanks are an empty cell, not a run of spaces to read out.
    for (const row of rows.split("\n").filter((line) => line !== "")) {
      const line = document.createElement("tr");
      row.split("\t").forEach((text, column) => {
        const cell = document.createElement("td");
        cell.className = `cell column${column}`;
        cell.textContent = text.trim() === "" ? "" : text;
        line.append(cell);
      });
      grid.append(line);
    }
    showWindow("window-topten");
  }

  // ---- wiring -------------------------------------------------------------

  // A mouse's left button, a finger or a pen: each finger down at once is a
  // shot of its own, as two clicks would be.
  function onFieldPress(event) {
    if (event.button !== 0 || dialogOpen) return;
    event.preventDefault();  // the field keeps the keyboard, not a button
    $("field").focus();
    const [x, y] = panelPixel(event);
    call("vexle_press", x, y);
  }

  function onFieldMove(event) {
    if (!ready) return;
    const [x, y] = panelPixel(event);
    showPointer(Module._vexle_pointer(x, y));
  }

  // The whole page on the whole screen, where the browser (or the frame the
  // page is in) allows it; the panel fits itself to the screen then.
  function offerFullscreen() {
    const button = $("fullscreen");
    button.hidden = !document.fullscreenEnabled;
    command("fullscreen", () => {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(() => {});
    });
    document.addEventListener("fullscreenchange", () => {
      button.textContent = document.fullscreenElement ? "Leave full screen" : "Full screen";
      fitToSpace();
    });
  }

  // The windows are not modal, as on the desktop: a press beside one reaches
  // the panel. Shown, one has the keyboard, and Tab stays in it.
  function showWindow(id) {
    $(id).hidden = false;
    $(id).focus();
  }

  function closeWindow(id) {
    const hadKeyboard = $(id).contains(document.activeElement);
    $(id).hidden = true;
    if (hadKeyboard) $("field").focus();
  }

  // Escape closes the instructions, as on the desktop, and the top ten
  // while it has the keyboard, as a window's close does there.
  function onKey(event) {
    if (held) {
      tabRound(event, held.dialog);
      return;
    }
    const shown = document.activeElement?.closest?.(".window");
    if (shown) tabRound(event, shown);
    if (event.key !== "Escape") return;
    closeWindow("window-instructions");
    if (shown?.id === "window-topten") closeWindow("window-topten");
  }

  // A button takes its click without taking the keyboard from the field, as
  // on the desktop; Tab still reaches it.
  function command(id, action) {
    const button = $(id);
    button.addEventListener("mousedown", (event) => event.preventDefault());
    button.addEventListener("click", action);
  }

  // Each control ("main.Quit") showing its picture, if it has one; the
  // build wrote their places in their windows into the page's style.
  function layOut() {
    for (const element of document.querySelectorAll("[data-place]")) {
      const [window, name] = element.dataset.place.split(".");
      const picture = facts[window].pictureOf[name];
      if (picture) element.dataset.picture = picture;
    }
    // The top ten's columns, and its note over the ten slots' rows.
    facts.grid.columns.forEach(([, , width], column) => {
      for (const cell of document.querySelectorAll(`#window-topten .cell.column${column}`)) {
        cell.style.width = `${width}px`;
      }
    });
    const [left, top, width, height] = facts.grid.slots;
    Object.assign($("topten-note").style, {
      left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px`,
    });
  }

  // The game's main() draws its first field into the page set up and
  // fitted (not waiting for the pictures). Its script runs from the page's
  // head (index.html): while that script is on its way, the browser hands
  // the WASM it has fetched to the compiler, which it would otherwise do only
  // once the whole page is read. Should the WASM be compiled before the page
  // is read, main() waits for the set-up.
  let setUp = false;
  let gameWaiting = false;
  function beforeGame() {
    if (setUp) {
      fitFirst();
      return;
    }
    gameWaiting = true;
    Module.addRunDependency("page");
  }

  // The page's set-up: index.html calls it at its end.
  function start() {
    VexleApp.loading(fitFirst);
    layOut();
    document.addEventListener("pointerdown", unlockAudio, true);
    const field = $("field");
    // Pointer events carry the fractions of a CSS pixel that mouse events
    // round away, so a press lands on the very screen pixel at any ratio.
    field.addEventListener("pointerdown", onFieldPress);
    field.addEventListener("pointermove", onFieldMove);
    // A long press or a right click on the game opens no menu (the page's
    // style keeps fingers from panning, zooming and selecting there); on the
    // name box it does, for pasting a name.
    $("desk").addEventListener("contextmenu", (event) => {
      if (event.target !== $("dialog-entry")) event.preventDefault();
    });
    command("Playit", () => { unlockAudio(); call("vexle_play"); });
    command("Quit", () => call("vexle_quit"));
    command("clrten", () => call("vexle_clear_top_ten"));
    // An open top-ten window keeps what it showed, as on the desktop.
    command("topten", () => {
      if ($("window-topten").hidden) call("vexle_show_top_ten");
    });
    command("instruct", () => showWindow("window-instructions"));
    command("export", exportTable);
    offerFullscreen();
    command("import", () => $("import-file").click());
    $("import-file").addEventListener("change", () => {
      const [file] = $("import-file").files;
      $("import-file").value = "";
      if (file) importTable(file);
    });
    for (const id of ["window-topten", "window-instructions"]) {
      $(id).addEventListener("mousedown", (event) => {
        if (event.button !== 0) return;
        event.preventDefault();  // the keyboard goes back to the field, not to the page
        closeWindow(id);
      });
    }
    document.addEventListener("keydown", onKey, true);
    document.addEventListener("mousedown", keepFocusOnPress, true);
    document.addEventListener("focusin", focusBack, true);
    setTimeout(fitFirst, shownWhileLoadingAfter);
    setUp = true;
    if (gameWaiting) {
      fitFirst();
      Module.removeRunDependency("page");  // main() runs now
    }
  }

  return {
    start,
    beforeGame,
    store,
    // The browser's reason for a failed store, as the player reads it.
    reason(error) { return `${error.name}: ${error.message}`.replace(/\.$/, ""); },
    started(isStepped) {
      stepped = isStepped;
      ready = true;
      VexleApp.ready();
      showTransfer();
      // The frame that first shows the game's field: what the page's start-up
      // figure is timed to (bench/web_figures.sh). Whatever that frame does
      // not show waits for it: the field's keyboard focus, the store line,
      // the offline copy, the pictures and the cues; or, in a tab in the
      // background, which draws no frames, a moment.
      let restAsked = false;
      const makeTheRest = () => {
        if (restAsked) return;
        restAsked = true;
        if (document.activeElement === document.body) $("field").focus();
        showStoreLine();
        VexleApp.keepOffline();
        picturesIn().then((inHand) => { if (inHand) drawTheRest(); });
        cuesLoading = loadCues().catch(() => {});  // no sound is no reason not to play
        Promise.all([picturesIn(), cuesLoading]).then(([inHand]) => {
          if (inHand) document.body.dataset.ready = "yes";
        });
      };
      requestAnimationFrame(() => {
        performance.mark("vexle-field-drawn");
        setTimeout(makeTheRest, 0);
      });
      setTimeout(makeTheRest, 100);
    },
    drawStart() { field = []; },
    drawBox(left, top, width, height, ground, picture) {
      field.push({ left, top, width, height, ground, picture });
    },
    drawEnd() { render(); },
    showQuitLine(shown) {
      quitLineShown = shown;
      render();
    },
    setCaption(id, text) { $(id).textContent = text; },
    setGround(id, colour) { $(id).style.background = colours[colour]; },
    setEnabled(id, enabled) {
      $(id).disabled = !enabled;
      showTransfer();
    },
    checked(id) { return $(id).checked; },
    setChecked(id, checked) { $(id).checked = checked; },
    setTicker,
    playCue,
    messageBox,
    inputBox,
    showTopTen,
    // What tests read: the boxes drawn on the field, back to front, with
    // their pictures; the cues started; the ticker as the game set it.
    get fieldBoxes() { return field.map((box) => ({ ...box })); },
    get cuesStarted() { return cuesStarted; },
    get audioState() { return audio ? audio.state : "none"; },
    get tickerInterval() { return tickerInterval; },
    get dialogOpen() { return dialogOpen; },
    get busy() { return busy || callsWaiting > 0; },
    // The test page's ticks (tests/web/steppable_page.cpp).
    step(count) { call("vexle_step", count); },
  };
})();

// The game's script, given the WASM compiled (pagefetch.js).
var Module = {
  noInitialRun: false,
  onAbort: () => VexleApp.failed(gameWasm),
  instantiateWasm(imports, receive) {
    // At once: the game's first field then comes in this task.
    gameCompiled.then((compiled) => receive(new WebAssembly.Instance(compiled, imports), compiled))
      .catch((error) => {
        console.error(error);
        VexleApp.failed(gameWasm);
      });
    return {};
  },
  // Runs once the WASM is compiled, before the game's main().
  preRun: [() => {
    VexleApp.partIn();
    Vexle.beforeGame();
  }],
};
