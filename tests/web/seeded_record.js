// SPDX-License-Identifier: MIT
// Plays a seeded game in the page with real presses and writes down how,
// for the desktop's steppable game to play it again (same_record.sh): the
// ticks stepped until a villain stands clear, the press on him, 25 misses
// on bare field, the name typed; and the table the page stored.
// Usage: node seeded_record.js chromium SITE_FOLDER SEED NAME OUT_JSON
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const { step, ready, presser, settled, runChecks } = require("./harness");
const { clearPoint, villains } = require("./aim");

const [browserName, site, seed, name, out] = process.argv.slice(2);
const pixels = (twips) => Math.floor(twips / 15 + 0.5);

runChecks(browserName, site, async ({ browser, server, check }) => {
  const page = await browser.newPage();
  await page.goto(`${server.address}/?seed=${seed}`);
  await ready(page);
  await page.evaluate(() => localStorage.removeItem("vexle.dat"));
  const press = presser(page, 1);
  const plan = { ticks: 0, hit: null, miss: null, name };

  await check("a seeded game in the page, to the stored score", async () => {
    await press([pixels(2520 + 727), pixels(5400 + 127)]);
    let boxes = [];
    while (!plan.hit) {
      assert.ok(plan.ticks < 2000, "no villain stood clear");
      await step(page, 1);
      plan.ticks += 1;
      boxes = await page.evaluate(() => Vexle.fieldBoxes);
      const index = boxes.findIndex((box, i) => villains.test(box.picture) && clearPoint(boxes, i));
      if (index >= 0) plan.hit = clearPoint(boxes, index);
    }
    await press(plan.hit);
    assert.equal(await page.$eval("#stat3", (e) => e.textContent), "Got Him!");
    plan.miss = clearPoint(await page.evaluate(() => Vexle.fieldBoxes));
    for (let shot = 0; shot < 25; ++shot) await press(plan.miss);
    await page.waitForSelector("#dialogs:not([hidden])");
    await page.keyboard.type(name);
    await page.keyboard.press("Enter");
    await settled(page);
    plan.stored = Buffer.from(await page.evaluate(() => localStorage.getItem("vexle.dat")), "latin1")
      .toString("hex");
    assert.equal(plan.stored.length, 900);
    fs.writeFileSync(out, JSON.stringify(plan));
  });
});
