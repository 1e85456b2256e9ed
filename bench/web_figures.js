// SPDX-License-Identifier: MIT
// The page's figures in real browsers, each against a floor taken in the same
// run (run by bench/web_figures.sh, which builds what it needs):
//   start    navigation to the frame that first shows the game's field, against
//            a page with one canvas drawn once (bench/web/floor.html);
//   press    a real mouse press to the frame that shows its change (a miss on
//            the field of the stepped test page), against the floor page
//            repainting a rectangle on a press;
//   tick     the rules' tick in WebAssembly (the workload of bench/tick_workload.h,
//            timed in the test page), against the desktop's (bench/tick_rules).
// It also writes the files the game's page loaded, one path a line, for the
// transfer sizes.
// Usage: node web_figures.js SITE TEST_SITE FLOOR_FOLDER LOADED_LIST DESKTOP_NS_PER_TICK
// WEB_FIGURES_RUNS (default 20) sets the navigations per page and browser,
// WEB_FIGURES_PRESSES (default 40) the presses.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { launchBrowser, servePage, ready, settled, fieldToPage } = require("../tests/web/harness");
const { barePoint } = require("../tests/web/bare_point");

const [site, testSite, floorFolder] = process.argv.slice(2, 5).map((folder) => path.resolve(folder));
const [loadedList, desktopText] = process.argv.slice(5);
const runs = Number(process.env.WEB_FIGURES_RUNS || 20);
const presses = Number(process.env.WEB_FIGURES_PRESSES || 40);
// As bench/tick_rules runs by default: rounds of 50 games of 10000 ticks.
const tickRounds = 30;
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

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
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

async function pressAndWait(page, x, y) {
  const count = await page.evaluate(() => window.pressFigures.length);
  await page.mouse.click(x, y);
  await page.waitForFunction((n) => window.pressFigures.length > n, { polling: 5 }, count);
  await pause(Math.random() * oneFrame);  // presses land anywhere in a frame
}

async function pressFigures(page) {
  const figures = await page.evaluate(() => window.pressFigures);
  return { latencies: figures.map((f) => f.latency), changed: figures.filter((f) => f.changed).length };
}

async function floorPresses(browser, address) {
  const page = await openPage(browser, `${address}/floor.html`);
  await watchPresses(page, () => document.body.dataset.presses);
  for (let i = 0; i < presses; ++i) {
    await pressAndWait(page, 100 + (i % 10) * 20, 100 + (i % 7) * 20);
  }
  const figures = await pressFigures(page);
  await page.close();
  return figures;
}

async function clickButton(page, id) {
  await page.click(`#${id}`);
  await settled(page);
}

// Misses on the stepped test page (nothing moves between presses), twenty a
// game, so no game ends in its dialogs; Quit and Play between games.
async function gamePresses(browser, address) {
  const page = await openPage(browser, `${address}/?seed=20`);
  await ready(page);
  const toPage = await fieldToPage(page);
  let game = 0;
  for (let i = 0; i < presses; ++i) {
    if (i % 20 === 0) {
      if (game++ > 0) await clickButton(page, "Quit");
      await clickButton(page, "Playit");
      if (i === 0) await watchPresses(page, () => document.getElementById("stat").textContent);
    }
    const [x, y] = barePoint(await page.evaluate(() => Vexle.fieldBoxes));
    await pressAndWait(page, ...toPage([x + 0.5, y + 0.5]));
    await settled(page);
  }
  const figures = await pressFigures(page);
  await page.close();
  return figures;
}

async function wasmTicks(browser, address) {
  const page = await openPage(browser, `${address}/?seed=20`);
  await ready(page);
  const perTick = await page.evaluate((rounds, games, ticks) => {
    const all = [];
    for (let i = 0; i < rounds; ++i) all.push(Module._vexle_tick_rules(games, ticks));
    return all;
  }, tickRounds, gamesPerRound, ticksPerGame);
  await page.close();
  if (perTick.some((ns) => !(ns > 0))) throw new Error("the workload's game ended in the page");
  return perTick;
}

function printLatency(what, figures, floor) {
  console.log(`  ${what}: ${summary(figures.latencies)}; floor ${summary(floor.latencies)};` +
    ` ${figures.changed}/${figures.latencies.length} frames showed the change` +
    ` (${floor.changed}/${floor.latencies.length} on the floor);` +
    ` aim: within one frame (${ms(oneFrame)}): ${median(figures.latencies) <= oneFrame ? "met" : "MISSED"}`);
}

async function measure(browserName, servers, desktopNs) {
  const browser = await launchBrowser(browserName);
  try {
    console.log(`${browserName} (${await browser.version()}):`);
    if (browserName === "chromium") {
      fs.writeFileSync(loadedList, `${(await loadedFiles(browser, `${servers.game.address}/`)).join("\n")}\n`);
    }
    const game = [];
    const floor = [];
    await timeToField(browser, `${servers.game.address}/`);  // warm-up, not recorded
    for (let i = 0; i < runs; ++i) {
      floor.push(await timeToField(browser, `${servers.floor.address}/floor.html`));
      game.push(await timeToField(browser, `${servers.game.address}/`));
    }
    const ratio = median(game) / median(floor);
    console.log(`  navigation to the field drawn (${runs} each): game ${summary(game)};` +
      ` floor (one canvas) ${summary(floor)}; ratio of medians ${ratio.toFixed(2)};` +
      ` aim 1.5: ${ratio <= 1.5 ? "met" : "MISSED"}`);
    const floorPress = await floorPresses(browser, servers.floor.address);
    const gamePress = await gamePresses(browser, servers.test.address);
    printLatency(`press to the frame that shows it (${presses} misses)`, gamePress, floorPress);
    const ticks = await wasmTicks(browser, servers.test.address);
    const wasmNs = median(ticks);
    console.log(`  the rules' tick in WebAssembly: median ${wasmNs.toFixed(1)} ns` +
      ` (${tickRounds} rounds of ${gamesPerRound} games of ${ticksPerGame} ticks); desktop ${desktopNs.toFixed(1)} ns;` +
      ` ratio ${(wasmNs / desktopNs).toFixed(2)}`);
  } finally {
    await browser.close();
  }
}

async function main() {
  const servers = {
    game: await servePage(site),
    test: await servePage(testSite),
    floor: await servePage(floorFolder),
  };
  try {
    for (const browserName of ["chromium", "firefox"]) {
      await measure(browserName, servers, Number(desktopText));
    }
  } finally {
    Object.values(servers).forEach((server) => server.close());
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
