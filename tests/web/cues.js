// SPDX-License-Identifier: MIT
// The cue of each event, seen in the page's Web Audio itself: which buffer
// (by the file it was decoded from) a source starts, in a running audio
// context, and that it plays to its end. A hit, a miss, the leader's shot,
// the last miss; none with the "sound" box cleared.
// Usage: node cues.js chromium|firefox 1 SITE_FOLDER
"use strict";

const assert = require("node:assert/strict");
const { step, panelText, patience, ready, presser, settled, runChecks } = require("./harness");

const [browserName, , site] = process.argv.slice(2);
const pixels = (twips) => Math.floor(twips / 15 + 0.5);
const playButton = [pixels(2520 + 727), pixels(5400 + 127)];
const soundBox = [pixels(2160 + 200), pixels(5640 + 127)];

// Runs in the page before its own script: each decoded buffer is tagged
// with the file its bytes were fetched from, and each start of a buffer
// source is written down with the context's state then and once it ended.
function watchWebAudio() {
  window.cuesHeard = [];
  const fileOf = new WeakMap();
  const arrayBuffer = Response.prototype.arrayBuffer;
  Response.prototype.arrayBuffer = async function tagged() {
    const bytes = await arrayBuffer.call(this);
    fileOf.set(bytes, new URL(this.url).pathname.split("/").pop());
    return bytes;
  };
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = async function tagged(bytes, ...rest) {
    const file = fileOf.get(bytes);
    const buffer = await decode.call(this, bytes, ...rest);
    fileOf.set(buffer, file);
    return buffer;
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function watched(...args) {
    const heard = { file: fileOf.get(this.buffer), state: this.context.state, ended: false };
    this.addEventListener("ended", () => { heard.ended = this.context.state; });
    window.cuesHeard.push(heard);
    return start.apply(this, args);
  };
}

runChecks(browserName, site, async ({ browser, server, check }) => {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(watchWebAudio);
  await page.goto(`${server.address}/?seed=11`);
  await ready(page);
  await page.evaluate(() => localStorage.removeItem("vexle.dat"));
  const press = presser(page, 1);
  const heardCount = () => page.evaluate(() => window.cuesHeard.length);

  // The cues that started since `from`, once each has played to its end; a
  // cue ends only where the context runs and sound flows.
  const heardSince = async (from, count) => {
    await page.waitForFunction((n) => window.cuesHeard.length >= n, { timeout: patience, polling: 50 }, from + count);
    await page.waitForFunction((f) => window.cuesHeard.slice(f).every((c) => c.ended), { timeout: patience, polling: 50 }, from);
    return page.evaluate((f) => window.cuesHeard.slice(f), from);
  };
  const running = (files) => files.map((file) => ({ file, state: "running", ended: "running" }));

  const figures = /^(bad0|bad1|bad2|badr\d|badl\d|momma|police)$/;
  await press(playButton);
  assert.equal(await panelText(page, "stat"), "Shots- 25");
  // Play's press unlocks the sound. A player meets the first figure ticks
  // later; the stepped game brings it at once, so it waits for the unlock
  // that a busy browser may take a moment to finish.
  await page.waitForFunction(() => Vexle.audioState === "running", { timeout: patience, polling: 50 });

  await check("a hit starts stehit.wav", async () => {
    let target = null;
    for (let ticks = 0; !target; ++ticks) {
      assert.ok(ticks < 2000, "no figure came out");
      await step(page, 1);
      const boxes = await page.evaluate(() => Vexle.fieldBoxes);
      const index = boxes.findIndex((b) => figures.test(b.picture) && b.picture !== "bad1");
      // Its middle, under no box in front of it.
      if (index >= 0) {
        const b = boxes[index];
        const [x, y] = [b.left + 16, b.top + 16];
        const covered = boxes.slice(index + 1).some((o) => x >= o.left && x < o.left + o.width &&
          y >= o.top && y < o.top + o.height);
        if (!covered) target = [x, y];
      }
    }
    const from = await heardCount();
    await press(target);
    assert.deepEqual(await heardSince(from, 1), running(["stehit.wav"]));
  });

  await check("a miss starts shoo.wav", async () => {
    const from = await heardCount();
    await press([440, 355]);
    assert.equal(await panelText(page, "stat3"), "Missed!");
    assert.deepEqual(await heardSince(from, 1), running(["shoo.wav"]));
  });

  await check("the leader's shot starts machgun.wav", async () => {
    const from = await heardCount();
    for (let ticks = 0; (await panelText(page, "stat4")) !== "He shot you!"; ++ticks) {
      assert.ok(ticks < 5000, "the leader never shot");
      await step(page, 1);
    }
    assert.deepEqual(await heardSince(from, 1), running(["machgun.wav"]));
    await page.waitForSelector("#dialogs:not([hidden])");
    await page.keyboard.press("Escape");
    await settled(page);
  });

  await check("the last miss starts shoo.wav, then rarn.wav", async () => {
    await press(playButton);
    for (let shot = 0; shot < 24; ++shot) await press([440, 355]);
    const from = await heardCount();
    await press([440, 355]);
    assert.deepEqual(await heardSince(from, 2), running(["shoo.wav", "rarn.wav"]));
    await page.waitForSelector("#dialogs:not([hidden])");
    await page.keyboard.press("Escape");
    await settled(page);
  });

  await check("with the sound box cleared no cue starts", async () => {
    await press(soundBox);
    assert.equal(await page.$eval("#Check1", (box) => box.checked), false);
    const from = await heardCount();
    await press(playButton);
    await press([440, 355]);
    assert.equal(await panelText(page, "stat3"), "Missed!");
    assert.equal(await heardCount(), from);
  });
});
