// SPDX-License-Identifier: MIT
// The browser's top ten under strain, with real presses and keys: two tabs
// whose games end at the same moment keep both scores, a game ending while
// another tab holds the table's lock waits for it and ranks its score in the
// table as that tab left it, also when the news of that table reaches its
// copy of the store late, and a store the browser refuses shows the
// player why and the game goes on.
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

// Two tabs of the page, the table they share empty.
async function twoTabs(browser, address) {
  const tabs = [await openPage(browser, address), await openPage(browser, address)];
  await tabs[0].evaluate(() => localStorage.removeItem("vexle.dat"));
  return tabs;
}

runChecks(browserName, site, async ({ browser, server, check }) => {
  await check("two tabs storing at the same moment keep both scores", async () => {
    const [left, right] = await twoTabs(browser, server.address);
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

  await check("a game ending while another tab holds the table's lock waits, then ranks in the table that tab left", async () => {
    const [holder, waiter] = await twoTabs(browser, server.address);
    await waiter.bringToFront();
    await missToThePrompt(waiter, "Waiting tab");
    await holder.evaluate(() => new Promise((granted) => {
      navigator.locks.request("vexle.dat", () => new Promise((release) => {
        window.releaseTable = release;
        granted();
      }));
    }));
    const held = "00000 40" + "2026-12-14  2:35P" + "Holder".padEnd(20) + " ".repeat(405);
    await holder.evaluate((bytes) => localStorage.setItem("vexle.dat", bytes), held);
    await waiter.mouse.click(...(await dialogButton(waiter, "OK")));
    await holder.waitForFunction(async () => (await navigator.locks.query()).pending.length === 1,
      { polling: 50 });
    assert.equal(await waiter.evaluate(() => Vexle.busy), true);
    assert.equal(await holder.evaluate(() => localStorage.getItem("vexle.dat")), held);
    await holder.evaluate(() => window.releaseTable());
    await settled(waiter);
    const stored = await holder.evaluate(() => localStorage.getItem("vexle.dat"));
    assert.deepEqual([0, 45].map((at) => [stored.slice(at, at + 8), stored.slice(at + 25, at + 45).trimEnd()]),
      [["00000 40", "Holder"], ["000000 0", "Waiting tab"]]);
    await holder.close();
    await waiter.close();
  });

  await check("a tab granted the lock before the last holder's table reached its copy waits for it", async () => {
    const [holder, waiter] = await twoTabs(browser, server.address);
    await waiter.bringToFront();
    await missToThePrompt(waiter, "Waiting tab");
    // The waiter's copy keeps showing the table as it was before the holder's
    // write, as a busy browser's can, until the news of it arrives.
    await waiter.evaluate(() => {
      const stale = new Map(["vexle.dat", "vexle.dat.writes"].map((key) => [key, localStorage.getItem(key)]));
      const getItem = Storage.prototype.getItem;
      Storage.prototype.getItem = function (key) {
        return !window.newsArrived && stale.has(key) ? stale.get(key) : getItem.call(this, key);
      };
    });
    const held = "00000 40" + "2026-12-14  2:35P" + "Holder".padEnd(20) + " ".repeat(405);
    await holder.evaluate(async (bytes) => {
      await Vexle.store.lock();
      Vexle.store.write(bytes);
    }, held);
    await waiter.mouse.click(...(await dialogButton(waiter, "OK")));
    await holder.waitForFunction(async () => (await navigator.locks.query()).pending.length === 1,
      { polling: 50 });
    await holder.evaluate(() => Vexle.store.unlock());
    await holder.waitForFunction(async () => (await navigator.locks.query()).pending.length === 0,
      { polling: 50 });
    assert.equal(await waiter.evaluate(() => Vexle.busy), true);
    await waiter.evaluate(() => {
      window.newsArrived = true;
      window.dispatchEvent(new StorageEvent("storage", { key: "vexle.dat.writes" }));
    });
    await settled(waiter);
    const stored = await holder.evaluate(() => localStorage.getItem("vexle.dat"));
    assert.deepEqual([0, 45].map((at) => stored.slice(at + 25, at + 45).trimEnd()), ["Holder", "Waiting tab"]);
    await holder.close();
    await waiter.close();
  });

  // Full: only writing fails, after the name is asked. Denied (a private
  // window, storage blocked): reading fails too, so no name is asked for.
  const refusals = [
    { what: "full", methods: ["setItem"], error: ["The quota has been exceeded.", "QuotaExceededError"], asksName: true },
    { what: "denied", methods: ["getItem", "setItem"], error: ["The operation is insecure.", "SecurityError"],
      asksName: false },
  ];
  for (const { what, methods, error, asksName } of refusals) {
    await check(`a store the browser refuses (${what}) says why, and the game goes on`, async () => {
      const page = await openPage(browser, server.address);
      await page.evaluate((names, [message, name]) => {
        for (const method of names) {
          Storage.prototype[method] = () => { throw new DOMException(message, name); };
        }
      }, methods, error);
      if (asksName) {
        await missToThePrompt(page, "Nobody");
        await page.mouse.click(...(await dialogButton(page, "OK")));
      } else {
        const press = presser(page, 1);
        await press(playButton);
        for (let shot = 0; shot < 25; ++shot) await press([440, 355]);
      }
      await page.waitForFunction(() => document.getElementById("dialog-title").textContent === "Vexle game");
      assert.equal(await panelText(page, "dialog-text"),
        `Your score could not be stored in "vexle.dat": ${error[1]}: ${error[0].replace(/\.$/, "")}.`);
      await page.mouse.click(...(await dialogButton(page, "OK")));
      await page.waitForSelector("#dialogs", { hidden: true });
      await settled(page);
      assert.equal(await page.$eval("#Playit", (b) => b.disabled), false);
      await presser(page, 1)(playButton);
      assert.equal(await panelText(page, "stat"), "Shots- 25");
      await page.close();
    });
  }
});
