// SPDX-License-Identifier: MIT
// The page as an installed app: Chromium finds nothing that keeps it from
// installing; after one visit a reload with the server gone plays a seeded
// game whole, cues included, to its stored record; a new version of the
// site replaces the kept one whole on the next visit, never half of each: a
// page the player has begun keeps its own to the end.
// Usage: node offline.js chromium|firefox 1 SITE_FOLDER
"use strict";

const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { panelText, patience, presser, ready, settled, step, runChecks } = require("./harness");
const { clearPoint, villains } = require("./aim");
const { serveSite } = require("./site_server");

const [browserName, , site] = process.argv.slice(2);
const pixels = (twips) => Math.floor(twips / 15 + 0.5);
const playButton = [pixels(2520 + 727), pixels(5400 + 127)];
const stamp = path.join(__dirname, "..", "..", "src", "web");

// Until the site's worker runs with the whole site kept.
async function kept(page) {
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration?.active?.state === "activated";
  }, { timeout: patience, polling: 100 });
}

// The kept caches and, of each, the files it holds.
const cachesKept = (page) => page.evaluate(async () => {
  const kept = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    kept[name] = (await cache.keys()).map((request) => new URL(request.url).pathname.split("/").pop()).sort();
  }
  return kept;
});

// Reloaded, and reloaded again by the page itself where it takes a new
// version: until a page stands that is ready and shows `marker` (or any).
async function settledPage(page, marker) {
  const until = Date.now() + patience;
  for (;;) {
    assert.ok(Date.now() < until, `no page with ${marker} came`);
    try {
      const shown = await page.evaluate(() => (document.body?.dataset.ready === "yes"
        ? document.querySelector("meta[name=vexle-test]")?.content ?? "" : null));
      if (shown !== null && (marker === undefined || shown === marker)) return;
    } catch {
      // the page went away under the question: a reload
    }
    await new Promise((done) => setTimeout(done, 100));
  }
}

// A seeded game with real presses: a villain hit, 25 misses, a name.
async function playToRecord(page, name) {
  const press = presser(page, 1);
  await press(playButton);
  assert.equal(await panelText(page, "stat"), "Shots- 25");
  let hit = null;
  for (let ticks = 0; !hit; ++ticks) {
    assert.ok(ticks < 2000, "no villain stood clear");
    await step(page, 1);
    const boxes = await page.evaluate(() => Vexle.fieldBoxes);
    const index = boxes.findIndex((box, i) => villains.test(box.picture) && clearPoint(boxes, i));
    if (index >= 0) hit = clearPoint(boxes, index);
  }
  await press(hit);
  assert.equal(await panelText(page, "stat3"), "Got Him!");
  const score = Number((await panelText(page, "stat2")).replace(/\D/g, ""));
  const miss = clearPoint(await page.evaluate(() => Vexle.fieldBoxes));
  for (let shot = 0; shot < 25; ++shot) await press(miss);
  await page.waitForSelector("#dialogs:not([hidden])");
  await page.keyboard.type(name);
  await page.keyboard.press("Enter");
  await settled(page);
  return score;
}

// A copy of the site a build of another version would make: a page and a
// picture file changed, and the worker's version written anew by the
// build's own step.
function newVersion(from, marker) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vexle-site-"));
  fs.cpSync(from, folder, { recursive: true });
  const page = path.join(folder, "index.html");
  fs.writeFileSync(page, fs.readFileSync(page, "utf8")
    .replace("<head>", `<head>\n<meta name="vexle-test" content="${marker}">`));
  fs.appendFileSync(path.join(folder, "pictures.xpm"), `/* ${marker} */\n`);
  const made = spawnSync("cmake", [`-DSITE=${folder}`, `-DWORKER=${stamp}/service-worker.js`, "-P",
    `${stamp}/site_version.cmake`], { encoding: "utf8" });
  assert.equal(made.status, 0, made.stderr);
  return folder;
}

const versionOf = (folder) => fs.readFileSync(path.join(folder, "service-worker.js"), "utf8")
  .match(/const version = "(\w+)"/)[1];

const folders = [];
process.on("exit", () => folders.forEach((folder) => fs.rmSync(folder, { recursive: true, force: true })));

runChecks(browserName, site, async ({ browser, check }) => {
  const first = newVersion(site, "A");
  const second = newVersion(site, "B");
  const third = newVersion(site, "C");
  folders.push(first, second, third);
  assert.notEqual(versionOf(first), versionOf(second), "two versions of the site, one version");

  if (browserName === "chromium") {
    await check("Chromium finds nothing that keeps the page from installing as an app", async () => {
      const server = await serveSite(site, { under: "/games/vexle/" });
      const page = await browser.newPage();
      await page.goto(`${server.site}?seed=7`);
      await ready(page);
      await kept(page);
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, []);
      const { url, errors } = await session.send("Page.getAppManifest");
      assert.equal(url, `${server.site}manifest.webmanifest`);
      assert.deepEqual(errors, []);
      await page.close();
      server.close();
    });
  }

  const server = await serveSite(first, { under: "/games/vexle/" });
  try {
    const page = await browser.newPage();
    await check("after one visit, with the server gone, a reload plays a seeded game to its record, cues included",
      async () => {
        await page.goto(`${server.site}?seed=7`);
        await ready(page);
        await kept(page);
        const cacheName = `vexle-${versionOf(first)}`;
        const files = fs.readdirSync(first, { recursive: true })
          .filter((file) => fs.statSync(path.join(first, file)).isFile() && file !== "service-worker.js")
          .map((file) => path.basename(file)).sort();
        assert.deepEqual(await cachesKept(page), { [cacheName]: files });
        await page.evaluate(() => localStorage.removeItem("vexle.dat"));
        await server.stop();
        await page.reload();
        await settledPage(page, "A");
        const score = await playToRecord(page, "Offline Ann");
        const stored = await page.evaluate(() => localStorage.getItem("vexle.dat"));
        assert.equal(stored.length, 450);
        assert.equal(stored.slice(0, 8), ` ${score}`.padStart(8, "0"));
        assert.equal(stored.slice(25, 45), "Offline Ann".padEnd(20));
        const cues = await page.evaluate(() => Vexle.cuesStarted.map((cue) => cue.file));
        assert.deepEqual([...new Set(cues)], ["stehit.wav", "shoo.wav", "rarn.wav"]);
      });

    await check("a new version of the site replaces the kept one whole on the next visit", async () => {
      server.serveFrom(second);
      await server.restart();
      await page.reload();
      await settledPage(page, "B");
      assert.deepEqual(Object.keys(await cachesKept(page)), [`vexle-${versionOf(second)}`]);
      const pictures = await page.evaluate(() => fetch("pictures.xpm").then((response) => response.text()));
      assert.ok(pictures.endsWith("/* B */\n"), "the new page is given the old pictures");
      // And kept whole: with the server gone again, the new version plays.
      await server.stop();
      await page.reload();
      await settledPage(page, "B");
      await presser(page, 1)(playButton);
      assert.equal(await panelText(page, "stat"), "Shots- 25");
    });

    const pageOf = (tab) => tab.evaluate(async () => [document.querySelector("meta[name=vexle-test]").content,
      (await fetch("pictures.xpm").then((response) => response.text())).slice(-8)]);
    await check("a page in use keeps its version whole while a new one comes; the next visit takes the new", async () => {
      // The new version's WASM held back, so that it comes in after the
      // player has begun.
      const wasm = fs.readdirSync(third).find((name) => name.endsWith(".wasm"));
      server.serveFrom(third);
      server.hold(wasm);
      await server.restart();
      await page.reload();
      await settledPage(page, "B");
      await presser(page, 1)(playButton);
      server.release(wasm);
      await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.waiting,
        { timeout: patience, polling: 100 });
      assert.deepEqual(await pageOf(page), ["B", "/* B */\n"]);
      assert.equal(await panelText(page, "stat"), "Shots- 25", "the game in play was cut off");
      await page.close();
      const next = await browser.newPage();
      await next.goto(`${server.site}?seed=7`);
      await settledPage(next, "C");
      assert.deepEqual(await pageOf(next), ["C", "/* C */\n"]);
      assert.deepEqual(Object.keys(await cachesKept(next)), [`vexle-${versionOf(third)}`]);
      await next.close();
    });
  } finally {
    server.close();
  }
});
