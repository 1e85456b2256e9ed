// SPDX-License-Identifier: MIT
// The browser's top ten under strain, with real presses and keys: two tabs
// whose games end at the same moment keep both scores, and a store the
// browser refuses shows the player why and the game goes on.
// Usage: node store.js chromium|firefox 1 SITE_FOLDER
"use strict";

const assert = require("node:assert/strict");
const { panelText, ready, presser, settled, runChecks } = require("./harness");

const [browserName, , site] = process.argv.slice(2);
const pixels = (twips) => Math.floor(twips / 15 + 0.5);
const playButton = [pixels(2520 + 727), pixels(5400 + 127)];

// Plays a game of 25 misses on the bare field (no tick is played, so no
// figure comes out) up to the name prompt, and types the name.
async function missToThePrompt(page, name) {
  const press = presser(page, 1);
  await press(playButton);
  for (let shot = 0; shot < 25; ++shot) await press([440, 355]);
  await page.waitForSelector("#dialogs:not([hidden])");
  assert.equal(await panelText(page, "dialog-title"), "High Vexle score");
  await page.keyboard.type(name);
}

async function dialogButton(page, caption) {
  const found = await page.$$eval("#dialog-buttons button", (buttons) => buttons.map((b) => {
    const r = b.getBoundingClientRect();
    return [b.textContent, r.x + r.width / 2, r.y + r.height / 2];
  }));
  const button = found.find(([text]) => text === caption);
  assert.ok(button, `no ${caption} button in ${found.map(([text]) => text)}`);
  return button.slice(1);
}

async function openPage(browser, address) {
  const page = await browser.newPage();
  await page.goto(`${address}/?seed=5`);
  await ready(page);
  return page;
}

runChecks(browserName, site, async ({ browser, server, check }) => {
  await check("two tabs storing at the same moment keep both scores", async () => {
    const left = await openPage(browser, server.address);
    const right = await openPage(browser, server.address);
    await left.evaluate(() => localStorage.removeItem("vexle.dat"));
    await left.bringToFront();
    await missToThePrompt(left, "Left tab");
    await right.bringToFront();
    await missToThePrompt(right, "Right tab");
    const [leftOk, rightOk] = [await dialogButton(left, "OK"), await dialogButton(right, "OK")];
    await Promise.all([left.mouse.click(...leftOk), right.mouse.click(...rightOk)]);
    await settled(left);
    await settled(right);
    const stored = await left.evaluate(() => localStorage.getItem("vexle.dat"));
    const names = [25, 70].map((at) => stored.slice(at, at + 20).trimEnd()).sort();
    assert.deepEqual(names, ["Left tab", "Right tab"]);
    await left.close();
    await right.close();
  });

  await check("a refused store says why, and the game goes on", async () => {
    const page = await openPage(browser, server.address);
    await page.evaluate(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      };
    });
    await missToThePrompt(page, "Nobody");
    await page.mouse.click(...(await dialogButton(page, "OK")));
    await page.waitForFunction(() => document.getElementById("dialog-title").textContent === "Vexle game");
    assert.equal(await panelText(page, "dialog-text"),
      'Your score could not be stored in "vexle.dat": QuotaExceededError: The quota has been exceeded.');
    await page.mouse.click(...(await dialogButton(page, "OK")));
    await page.waitForSelector("#dialogs", { hidden: true });
    await settled(page);
    assert.equal(await page.$eval("#Playit", (b) => b.disabled), false);
    await presser(page, 1)(playButton);
    assert.equal(await panelText(page, "stat"), "Shots- 25");
  });
});
