// SPDX-License-Identifier: MIT
// The page's figures in real browsers, each against floors taken in the same
// run (run by bench/web_figures.sh, which builds what it needs and serves the
// pages from a server process of its own):
//   start    navigation to the frame that first shows the game's field, against
//            a page with one canvas drawn once (bench/web/floor.html) and
//            against the smallest Emscripten program drawing that canvas, built
//            as the page is (bench/web/emscripten_floor.cpp), in turns;
//   press    a real mouse press to the frame that shows its change (a miss on
//            the field of the stepped test page), against the floor page
//            repainting a rectangle on a press; in Chromium the same by a tap
//            of an emulated touch screen, in the same space;
//   fit      at each size of tests/web/spaces.js the browser can give, the
//            panel's share of the space along its limiting side, the screen
//            pixels a pixel of its pictures takes, and the layout the page
//            chose;
//   tick     the rules' tick in WebAssembly (the workload of bench/tick_workload.h,
//            timed in the test page), against the desktop's (bench/tick_rules),
//            a round of each in turn.
// It also writes the files the game's page loaded, one path a line, for the
// transfer sizes.
// Usage: node web_figures.js GAME_URL TEST_URL FLOOR_URL EMSCRIPTEN_FLOOR_URL LOADED_LIST TICK_RULES
// WEB_FIGURES_RUNS (default 20) sets the navigations per page and browser,
// WEB_FIGURES_PRESSES (default 40) the presses.
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const { launchBrowser, ready, settled, fieldToPage } = require("../tests/web/harness");
const { barePoint } = require("../tests/web/bare_point");
const { spacesFor, openInSpace, fitting } = require("../tests/web/spaces");

const [gameAddress, testAddress, floorAddress, emscriptenFloorAddress, loadedList, tickRules] =
  process.argv.slice(2);
const runs = Number(process.env.WEB_FIGURES_RUNS || 20);
const presses = Number(process.env.WEB_FIGURES_PRESSES || 40);
// As bench/tick_rules runs by default: rounds of 50 games of 10000 ticks.
const tickRoundCount = 30;
// The browsers compile WASM twice, quickly first and then optimised in the
// background, and a call already running keeps the first code: the page's
// first rounds (half a second) are its compiler's, not the tick's.
const tickWarmupRounds = 10;
const gamesPerRound = 50;
const ticksPerGame = 10000;
const fieldMark = "vexle-field-drawn";
const oneFrame = 1000 / 60;

const median = (values) => quantile(values, 0.5);
function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}
const ms = (value) => `${value.toFixed(1)} ms`;
const summary = (values) => `median ${ms(median(values))}, p95 ${ms(quantile(values, 0.95))}`;
const pause = (milliseconds) => new Promise((resolve) => { setTimeout(resolve, milliseconds); });

// A new tab. Chromium now and then refuses one ("Session with given id not
// found") among the navigations, one tab of the game closing after another;
// a moment later it gives one.
async function newTab(browser) {
  for (let tries = 1; ; ++tries) {
    try {
      return await browser.newPage();
    } catch (error) {
      if (tries === 5 || !/Session with given id not found/.test(error.message)) throw error;
      console.error(`(a new tab refused: ${error.message}; again)`);
      await pause(200);
    }
  }
}

// `touch`: an emulated touch screen, pressed by taps, in the same space.
async function openPage(browser, url, { touch = false } = {}) {
  const page = await newTab(browser);
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1, isMobile: touch, hasTouch: touch });
  await page.goto(url);
  return page;
}

// Milliseconds from the start of navigation to the frame the page marks.
async function timeToField(browser, url) {
  const page = await openPage(browser, url);
  await page.waitForFunction((mark) => performance.getEntriesByName(mark).length > 0,
    { polling: 10 }, fieldMark);
  const at = await page.evaluate((mark) => performance.getEntriesByName(mark)[0].startTime, fieldMark);
  await page.close();
  return at;
}

// Every file the page fetched, as paths of its folder.
async function loadedFiles(browser, url) {
  const page = await openPage(browser, url);
  await ready(page);
  const paths = await page.evaluate(() => [location.href,
    ...performance.getEntriesByType("resource").map((entry) => entry.name)]
    .map((address) => new URL(address).pathname)
    .map((path) => (path.endsWith("/") ? `${path}index.html` : path).slice(1)));
  await page.close();
  return [...new Set(paths)];
}

// Times each real press from its event to the frame after the page has
// handled it, and whether that frame shows a change (`changeOf` reads it).
async function watchPresses(page, changeOf) {
  await page.evaluate((changeSource) => {
    const changed = new Function(`return (${changeSource})();`);
    window.pressFigures = [];
    // Before the page's own handler; the frame comes after it has run.
    window.addEventListener("pointerdown", (event) => {
      if (event.target.tagName !== "CANVAS") return;  // not the buttons
      const before = changed();
      requestAnimationFrame(() => {
        window.pressFigures.push({ latency: performance.now() - event.timeStamp,
          changed: changed() !== before });
      });
    }, true);
  }, changeOf.toString());
}

async function pressAndWait(page, x, y, touch) {
  const count = await page.evaluate(() => window.pressFigures.length);
  await (touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y));
  await page.waitForFunction((n) => window.pressFigures.length > n, { polling: 5 }, count);
  await pause(Math.random() * oneFrame);  // presses land anywhere in a frame
}

async function pressFigures(page) {
  const figures = await page.evaluate(() => window.pressFigures);
  return { latencies: figures.map((f) => f.latency), changed: figures.filter((f) => f.changed).length };
}

async function floorPresses(browser, address, touch) {
  const page = await openPage(browser, `${address}/floor.html`, { touch });
  await watchPresses(page, () => document.body.dataset.presses);
  for (let i = 0; i < presses; ++i) {
    await pressAndWait(page, 100 + (i % 10) * 20, 100 + (i % 7) * 20, touch);
  }
  const figures = await pressFigures(page);
  await page.close();
  return figures;
}

async function clickButton(page, id, touch) {
  await (touch ? page.tap(`#${id}`) : page.click(`#${id}`));
  await settled(page);
}

// Misses on the stepped test page (nothing moves between presses), twenty a
// game, so no game ends in its dialogs; Quit and Play between games.
async function gamePresses(browser, address, touch) {
  const page = await openPage(browser, `${address}/?seed=20`, { touch });
  await ready(page);
  const toPage = await fieldToPage(page);
  let game = 0;
  for (let i = 0; i < presses; ++i) {
    if (i % 20 === 0) {
      if (game++ > 0) await clickButton(page, "Quit", touch);
      await clickButton(page, "Playit", touch);
      if (i === 0) await watchPresses(page, () => document.getElementById("stat").textContent);
    }
    const [x, y] = barePoint(await page.evaluate(() => Vexle.fieldBoxes));
    await pressAndWait(page, ...toPage([x + 0.5, y + 0.5]), touch);
    await settled(page);
  }
  const figures = await pressFigures(page);
  await page.close();
  return figures;
}

// The cores of a machine need not be alike (a virtual machine's share of
// its host's: here some ran the tick at 27 ns and others at 43), so the
// desktop's rounds and the page's run on one and the same core.
const tickCore = String(os.cpus().length - 1);

// Puts a process, its threads and every process it started on the tick's core.
function pinToTickCore(pid) {
  execFileSync("taskset", ["-a", "-p", "-c", tickCore, String(pid)], { stdio: "ignore" });
  let children = "";
  try {
    children = execFileSync("pgrep", ["-P", String(pid)], { encoding: "utf8" });
  } catch {
    return;  // none
  }
  for (const child of children.split("\n").filter(Boolean)) pinToTickCore(Number(child));
}

// One round of the desktop's tick (a process of bench/tick_rules), in ns a tick.
function desktopRound() {
  const output = execFileSync("taskset", ["-c", tickCore, tickRules, "1", String(gamesPerRound), String(ticksPerGame)],
    { encoding: "utf8" });
  const found = /^median ([0-9.]+)/m.exec(output);
  if (!found) throw new Error(`tick_rules said: ${output}`);
  return Number(found[1]);
}

// The rounds of the page's tick, each after a round of the desktop's, so a
// change in the machine's load reaches both alike.
async function tickRounds(browser, address) {
  const page = await openPage(browser, `${address}/?seed=20`);
  await ready(page);
  pinToTickCore(browser.process().pid);
  await pause(2000);  // the browser's own start-up work done
  const playRound = () => page.evaluate((games, ticks) => Module._vexle_tick_rules(games, ticks),
    gamesPerRound, ticksPerGame);
  for (let i = 0; i < tickWarmupRounds; ++i) await playRound();
  const wasm = [];
  const desktop = [];
  for (let i = 0; i < tickRoundCount; ++i) {
    desktop.push(desktopRound());
    wasm.push(await playRound());
  }
  await page.close();
  if (wasm.some((ns) => !(ns > 0))) throw new Error("the workload's game ended in the page");
  return { wasm, desktop };
}

function printLatency(what, figures, floor) {
  console.log(`  ${what}: ${summary(figures.latencies)}; floor ${summary(floor.latencies)};` +
    ` ${figures.changed}/${figures.latencies.length} frames showed the change` +
    ` (${floor.changed}/${floor.latencies.length} on the floor);` +
    ` aim: within one frame (${ms(oneFrame)}): ${median(figures.latencies) <= oneFrame ? "met" : "MISSED"}`);
}

// The page as it fits itself into each space.
async function printFitting(browser, browserName) {
  console.log("  the panel in each space (its share of the limiting side; screen pixels a picture pixel; layout):");
  for (const space of spacesFor(browserName)) {
    const { page, frame } = await openInSpace(browser, `${gameAddress}/`, space);
    const { share, screenPerPixel, layout } = await frame.evaluate(fitting);
    await page.close();
    const where = space.frame ? "a frame" : space.touch ? "touch emulated" : "the whole tab";
    console.log(`    ${space.name} ${space.width} x ${space.height} at ${space.ratio} (${where}):` +
      ` ${(share * 100).toFixed(1)} %, ${screenPerPixel.toFixed(3)} screen pixels a pixel, ${layout}`);
  }
}

const ratioText = (ratio, aim) => `${ratio.toFixed(2)}x (aim ${aim}x: ${ratio <= aim ? "met" : "MISSED"})`;

// Firefox rounds its clock to a millisecond unless told not to: a tick
// round's 30 ms, or a start, would be read to a few per cent.
const exactClock = { "privacy.reduceTimerPrecision": false };

async function measure(browserName) {
  const browser = await launchBrowser(browserName, { firefoxPrefs: exactClock });
  try {
    console.log(`${browserName} (${await browser.version()}):`);
    if (browserName === "chromium") {
      fs.writeFileSync(loadedList, `${(await loadedFiles(browser, `${gameAddress}/`)).join("\n")}\n`);
    }
    const pages = {
      floor: `${floorAddress}/floor.html`,
      emscripten: `${emscriptenFloorAddress}/emscripten_floor.html`,
      game: `${gameAddress}/`,
    };
    const times = { floor: [], emscripten: [], game: [] };
    for (const url of Object.values(pages)) await timeToField(browser, url);  // warm-up, not recorded
    for (let i = 0; i < runs; ++i) {
      for (const [name, url] of Object.entries(pages)) times[name].push(await timeToField(browser, url));
    }
    const game = median(times.game);
    console.log(`  navigation to the field drawn (${runs} rounds, the three pages in turn):`);
    console.log(`    one canvas, no WebAssembly (floor.html): ${summary(times.floor)}`);
    console.log(`    the smallest Emscripten program (emscripten_floor.cpp): ${summary(times.emscripten)};` +
      ` ${(median(times.emscripten) / median(times.floor)).toFixed(2)}x the one canvas`);
    console.log(`    the game: ${summary(times.game)}; ratio of medians:` +
      ` ${(game / median(times.floor)).toFixed(2)}x the one canvas,` +
      ` ${ratioText(game / median(times.emscripten), 1.2)} the Emscripten floor`);
    const floorPress = await floorPresses(browser, floorAddress, false);
    const gamePress = await gamePresses(browser, testAddress, false);
    printLatency(`mouse press to the frame that shows it (${presses} misses)`, gamePress, floorPress);
    if (browserName === "chromium") {  // Firefox emulates no touch screen
      const floorTap = await floorPresses(browser, floorAddress, true);
      const gameTap = await gamePresses(browser, testAddress, true);
      printLatency(`tap (touch emulated, 800 x 600 at 1) to the frame that shows it (${presses} misses)`, gameTap, floorTap);
    }
    await printFitting(browser, browserName);
  } finally {
    await browser.close();
  }
  await printTick(browserName);
}

// In a browser of its own: one that has just opened and closed a hundred
// tabs is still tearing them down, beside the desktop's rounds, for a while.
async function printTick(browserName) {
  const browser = await launchBrowser(browserName, { firefoxPrefs: exactClock });
  try {
    const ticks = await tickRounds(browser, testAddress);
    const wasmNs = median(ticks.wasm);
    const desktopNs = median(ticks.desktop);
    console.log(`  the rules' tick (${tickRoundCount} rounds of ${gamesPerRound} games of ${ticksPerGame} ticks,` +
      ` desktop and page in turn): WebAssembly median ${wasmNs.toFixed(1)} ns, desktop ${desktopNs.toFixed(1)} ns;` +
      ` ratio ${ratioText(wasmNs / desktopNs, 1.6)}`);
  } finally {
    await browser.close();
  }
}

async function main() {
  for (const browserName of ["chromium", "firefox"]) {
    await measure(browserName);
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
