// SPDX-License-Identifier: MIT
// The page before the game runs, and where it cannot: while its WASM is on
// its way the panel says it is loading and Play takes no press; the game
// starts without its pictures, and presses made before they are in are
// taken once they are and drawn with them; a game compiled before the page
// has come whole waits for it; with a part
// missing on the server, opened from disk, or in a frame whose sandbox
// forbids what it needs, a line says what is wrong in the player's words; Export where downloads are forbidden says
// so. Screenshots of each line go to SHOTS_FOLDER.
// Usage: node loading.js chromium|firefox 1 SITE_FOLDER SHOTS_FOLDER
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { panelText, patience, presser, ready, settled, runChecks } = require("./harness");
const { barePoint } = require("./bare_point");
const { serveSite } = require("./site_server");

const [browserName, , site, shots] = process.argv.slice(2);
const pixels = (twips) => Math.floor(twips / 15 + 0.5);
const playButton = [pixels(2520 + 727), pixels(5400 + 127)];
const wasm = fs.readdirSync(site).find((name) => name.endsWith(".wasm"));
fs.mkdirSync(shots, { recursive: true });
const shot = (page, name) => page.screenshot({ path: path.join(shots, `${browserName}-${name}.png`) });

const servedText = "Vexle cannot run from a file opened on disk: this browser loads the game only "
  + "from a web server. Serve its folder, with bash scripts/web or any static web server, "
  + "and open the address the server gives.";
const originText = "The site showing Vexle keeps it from loading: its frame's sandbox must allow "
  + "allow-same-origin (with allow-scripts). Open the game in a tab of its own to play.";
const downloadsText = "The site showing Vexle does not let it save files (its frame's sandbox lacks "
  + "allow-downloads), so Export cannot save vexle.dat here. Open the game in a tab of its own "
  + "to export its top ten.";
const downloadsNote = "This site's frame forbids downloads: Export cannot save vexle.dat here.";

// A games site's page with the game in a frame of the size such sites use.
const framePage = (sandbox) => `<!DOCTYPE html><title>host</title><body style="margin:0">
<iframe src="/index.html?seed=7" width="480" height="460" allow="fullscreen; autoplay"
 ${sandbox === null ? "" : `sandbox="${sandbox}"`}></iframe>`;
const frames = {
  "/no-scripts.html": framePage(""),
  "/scripts-only.html": framePage("allow-scripts"),
  "/no-downloads.html": framePage("allow-scripts allow-same-origin"),
  "/downloads.html": framePage("allow-scripts allow-same-origin allow-downloads"),
};

// The line's text while it is on screen, else null.
const line = (frame) => frame.$eval("#appline",
  (element) => (element.hidden || !element.checkVisibility() ? null : element.textContent));
const until = (frame, test) => frame.waitForFunction(test, { timeout: patience, polling: 50 });

async function gameFrame(page) {
  await until(page, () => document.querySelector("iframe")?.contentWindow);
  const handle = await page.$("iframe");
  const frame = await handle.contentFrame();
  await until(frame, () => document.getElementById("appline") !== null);
  return frame;
}

const fieldImage = (page) => page.$eval("#field", (canvas) => canvas.toDataURL());
const fieldColours = (page) => page.$eval("#field", (canvas) => {
  const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
  const colours = new Set();
  for (let i = 0; i < data.length; i += 4) colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
  return colours.size;
});

// Play, then a miss on the field it shows: the field and the shots left after.
async function playAndMiss(page, miss) {
  await presser(page, 1)(playButton);
  await presser(page, 1)(miss);
}

runChecks(browserName, site, async ({ browser, check }) => {
  const server = await serveSite(site, { extra: frames });
  try {
    await check("Play and a shot pressed before the pictures are in are taken once they are, and drawn with them", async () => {
      // Each page on a server of its own: no offline copy from another
      // page serves the pictures past the hold.
      const plain = await serveSite(site);
      const held = await serveSite(site);
      try {
        const page = await browser.newPage();
        await page.goto(`${plain.site}?seed=7`);
        await ready(page);
        await presser(page, 1)(playButton);
        await settled(page);
        const miss = barePoint(await page.evaluate(() => Vexle.fieldBoxes));
        await page.close();
        const expected = await browser.newPage();
        await expected.goto(`${plain.site}?seed=7&again`);
        await ready(expected);
        await playAndMiss(expected, miss);
        await settled(expected);
        const drawn = { field: await fieldImage(expected), shots: await panelText(expected, "stat") };
        await expected.close();

        const early = await browser.newPage();
        held.hold("pictures.xpm");
        await early.goto(`${held.site}?seed=7`, { waitUntil: "domcontentloaded" });
        await until(early, () => !document.getElementById("Playit").disabled
          && performance.getEntriesByName("vexle-field-drawn").length === 1);
        await playAndMiss(early, miss);
        assert.equal(await fieldColours(early), 1, "the field showed more than its green before the pictures were in");
        held.release("pictures.xpm");
        await ready(early);
        await settled(early);
        assert.equal(await panelText(early, "stat"), drawn.shots, "Play and the miss were not each taken once, in turn");
        assert.equal(await fieldImage(early), drawn.field, "the field is not drawn as with its pictures in from the start");
        await shot(early, "pictures-late");
        await early.close();
      } finally {
        plain.close();
        held.close();
      }
    });

    await check("while the WASM is on its way the panel says it is loading and Play takes no press", async () => {
      const page = await browser.newPage();
      server.hold(wasm);
      await page.goto(`${server.site}?seed=7`, { waitUntil: "domcontentloaded" });
      await until(page, () => /^Loading Vexle\u2026 [12] of 3$/.test(document.getElementById("appline")?.textContent));
      // The page waits a moment for the game before it first shows, then shows without it.
      await until(page, () => document.getElementById("appline").checkVisibility());
      await shot(page, "loading");
      assert.equal(await page.$eval("#Playit", (button) => button.disabled), true);
      await presser(page, 1)(playButton);
      assert.notEqual(await panelText(page, "stat"), "Shots- 25", "a press while loading started a game");
      server.release(wasm);
      await ready(page);
      assert.equal(await line(page), null, "the loading line stays once the game runs");
      assert.equal(await page.$eval("#Playit", (button) => button.disabled), false);
      await presser(page, 1)(playButton);
      assert.equal(await panelText(page, "stat"), "Shots- 25");
      await page.close();
    });

    await check("a WASM compiled before the page has come whole waits for it, and starts into it", async () => {
      const slow = await serveSite(site);  // no offline copy from another check serves the page
      try {
        const page = await browser.newPage();
        slow.holdAfter("index.html", "<body>");
        const going = page.goto(`${slow.site}?seed=7`, { waitUntil: "domcontentloaded" });
        await until(page, async () => typeof gameCompiled === "object" && Boolean(await gameCompiled));
        assert.equal(await page.evaluate(() => document.getElementById("desk")), null, "the page came whole");
        slow.release("index.html");
        await going;
        await until(page, () => performance.getEntriesByName("vexle-field-drawn").length > 0
          || document.getElementById("appline")?.dataset.kind === "problem");
        assert.equal(await line(page), null, "the game did not start into the page");
        await ready(page);
        await presser(page, 1)(playButton);
        assert.equal(await panelText(page, "stat"), "Shots- 25");
        await page.close();
      } finally {
        slow.close();
      }
    });

    await check("a part of the site missing on the server is named, with what to do", async () => {
      for (const missing of [wasm, "pictures.xpm"]) {
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vexle-site-"));
        fs.cpSync(site, folder, { recursive: true });
        fs.rmSync(path.join(folder, missing));
        const partial = await serveSite(folder);
        const page = await browser.newPage();
        await page.goto(`${partial.site}?seed=7`);
        await until(page, () => document.getElementById("appline")?.dataset.kind === "problem");
        assert.equal(await line(page), `Part of Vexle (${missing}) could not be loaded. Reload the page to try again.`);
        assert.equal(await page.$eval("#Playit", (button) => button.disabled), true);
        await shot(page, `missing-${path.extname(missing).slice(1)}`);
        await page.close();
        partial.close();
        fs.rmSync(folder, { recursive: true, force: true });
      }
    });

    await check("opened from disk, the page says it must be served, and how", async () => {
      const page = await browser.newPage();
      await page.goto(`file://${path.resolve(site)}/index.html?seed=7`, { waitUntil: "domcontentloaded" });
      // Where the browser runs the page from disk it plays; else it says why not.
      await until(page, () => document.getElementById("appline")?.dataset.kind === "problem"
        || document.body.dataset.ready === "yes");
      const said = await line(page);
      if (browserName === "chromium") assert.equal(said, servedText);
      if (said !== null) {
        assert.equal(said, servedText);
        assert.equal(await page.$eval("#Playit", (button) => button.disabled), true);
        await shot(page, "file");
      }
      console.log(`   (from disk ${browserName} ${said === null ? "plays" : "says it must be served"})`);
      await page.close();
    });

    await check("in a frame whose sandbox lacks allow-same-origin, the line says what the host must allow", async () => {
      const page = await browser.newPage();
      await page.goto(`${server.address}/scripts-only.html`);
      const frame = await gameFrame(page);
      await until(frame, () => document.getElementById("appline").dataset.kind === "problem");
      assert.equal(await line(frame), originText);
      assert.equal(await frame.$eval("#Playit", (button) => button.disabled), true);
      await shot(page, "frame-origin");
      await page.close();
    });

    await check("in a frame whose sandbox lacks allow-scripts, a line says the game needs JavaScript", async () => {
      const page = await browser.newPage();
      await page.goto(`${server.address}/no-scripts.html`);
      const frame = await (await page.$("iframe")).contentFrame();
      await frame.waitForSelector("#appline", { visible: true, timeout: patience });
      assert.match(await frame.$eval("#appline", (element) => element.textContent),
        /^Vexle needs JavaScript, which this browser, or the site showing the game \(allow-scripts/);
      await shot(page, "frame-scripts");
      await page.close();
    });

    await check("where the frame forbids downloads, a line says so and Export says so", async () => {
      const page = await browser.newPage();
      await page.goto(`${server.address}/no-downloads.html`);
      const frame = await gameFrame(page);
      await ready(frame);
      assert.equal(await frame.$eval("#appnote", (note) => note.textContent), downloadsNote);
      await (await frame.$("#export")).click();
      await until(frame, () => !document.getElementById("dialogs").hidden);
      assert.equal(await panelText(frame, "dialog-title"), "Export vexle.dat");
      assert.equal(await panelText(frame, "dialog-text"), downloadsText);
      await shot(page, "frame-downloads");
      await (await frame.$("#dialog-buttons button")).click();
      await settled(frame);
      if (browserName === "chromium") {
        // Import needs no flag of its own: its file chooser opens.
        const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: patience }),
          frame.$("#import").then((button) => button.click())]);
        await chooser.cancel();
      }
      await page.close();
    });

    await check("in a frame that allows what the page needs, nothing is said", async () => {
      const page = await browser.newPage();
      await page.goto(`${server.address}/downloads.html`);
      const frame = await gameFrame(page);
      await ready(frame);
      assert.equal(await line(frame), null);
      assert.equal(await frame.$("#appnote"), null);
      await page.close();
    });
  } finally {
    server.close();
  }
});
