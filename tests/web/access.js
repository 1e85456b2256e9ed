// SPDX-License-Identifier: MIT
// The page as a screen reader finds it, in Chromium's accessibility tree: the
// page's language; a hit's message in a polite live region; the name prompt
// a modal dialog with its title for a name, its box named by the prompt, and
// nothing of the page behind it; the game-over box an alert dialog; the top
// ten a table with its column headers and empty cells empty.
// Usage: node access.js chromium 1 SITE_FOLDER
"use strict";

const assert = require("node:assert/strict");
const { step, panelText, ready, presser, settled, runChecks } = require("./harness");
const { uncoveredPoint } = require("./field");

const [browserName, , site] = process.argv.slice(2);
const pixels = (twips) => Math.floor(twips / 15 + 0.5);
const playButton = [pixels(2520 + 727), pixels(5400 + 127)];
const toptenButton = [pixels(3960 + 727), pixels(5400 + 127)];
const barePoint = [440, 355];

// Every node of the tree under `root`, depth first.
function* nodes(root) {
  if (!root) return;
  yield root;
  for (const child of root.children || []) yield* nodes(child);
}

const find = (root, test) => [...nodes(root)].find(test);
const textOf = (node) => [...nodes(node)].filter((n) => n.role === "StaticText").map((n) => n.name).join("");

runChecks(browserName, site, async ({ browser, server, check }) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 900, height: 700, deviceScaleFactor: 1 });
  await page.goto(`${server.address}/?seed=12`);
  await ready(page);
  await page.evaluate(() => localStorage.removeItem("vexle.dat"));
  const press = presser(page);
  const tree = (root) => page.accessibility.snapshot({ interestingOnly: false, root });
  const cdp = await page.createCDPSession();

  await check("the page says its language", async () => {
    assert.equal(await page.$eval("html", (html) => html.lang), "en");
  });

  await check("a hit's message is in a polite live region", async () => {
    await press(playButton);
    let target = null;
    for (let ticks = 0; !target; ++ticks) {
      assert.ok(ticks < 500, "no villain out");
      await step(page, 1);
      const boxes = await page.evaluate(() => Vexle.fieldBoxes);
      const index = boxes.findIndex((box, i) => /^(bad0|bad2|badr\d|badl\d)$/.test(box.picture) &&
        uncoveredPoint(boxes, i));
      if (index >= 0) target = uncoveredPoint(boxes, index);
    }
    await press(target);
    assert.equal(await panelText(page, "stat3"), "Got Him!");
    const message = await tree(await page.$("#stat3"));
    assert.equal(message.role, "status");
    assert.equal(textOf(message), "Got Him!");
    const { root } = await cdp.send("DOM.getDocument");
    const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#stat3" });
    const { nodes: found } = await cdp.send("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: false });
    const live = found[0].properties.find((property) => property.name === "live");
    assert.equal(live?.value.value, "polite");
  });

  await check("the name prompt: a modal dialog, its box named by the prompt, the page behind hidden", async () => {
    for (let shot = 0; shot < 25; ++shot) await press(barePoint);
    await page.waitForSelector("#dialogs:not([hidden])");
    const whole = await tree();
    const dialog = find(whole, (n) => n.role === "dialog");
    assert.ok(dialog, "no dialog in the tree");
    assert.equal(dialog.name, "High Vexle score");
    assert.equal(dialog.modal, true);
    const box = find(dialog, (n) => n.role === "textbox");
    assert.equal(box.name, (await panelText(page, "dialog-text")).replace(/ +/g, " "));
    assert.match(box.name, /^Your score of +\d+ made the top 10 - Enter your name$/);
    assert.equal(box.focused, true);
    const behind = [...nodes(whole)].filter((n) => n.role === "button" && !find(dialog, (d) => d === n));
    assert.deepEqual(behind.map((n) => n.name), []);
    await page.keyboard.type("Reader");
    await page.keyboard.press("Enter");
    await settled(page);
  });

  await check("the top ten: a table with its headers, empty cells empty", async () => {
    await press(toptenButton);
    await page.waitForSelector("#window-topten:not([hidden])");
    const window = await tree(await page.$("#window-topten"));
    assert.equal(window.name, "Vexle top 10 games");
    const table = find(window, (n) => n.role === "table");
    assert.ok(table, "no table");
    const rows = [...nodes(table)].filter((n) => n.role === "row");
    assert.equal(rows.length, 11);
    const cells = (row) => (row.children || []).filter((n) => /^(columnheader|cell|gridcell)$/.test(n.role));
    assert.deepEqual(cells(rows[0]).map((n) => [n.role, textOf(n).trim()]),
      [["columnheader", "Score"], ["columnheader", "When Scored"], ["columnheader", "Player Name"]]);
    const first = cells(rows[1]).map((n) => textOf(n).trim());
    assert.equal(first[2], "Reader");
    assert.match(first[1], /^\d{4}-\d\d-\d\d +\S+$/);
    assert.deepEqual(cells(rows[2]).map(textOf), ["0", "", ""]);
    await page.keyboard.press("Escape");
  });

  await check("the game-over box is an alert dialog named by its title", async () => {
    // A full table of high scores: this game's 0 does not qualify.
    const record = "00000 99" + "2026-12-14  2:35P" + "Ten".padEnd(20);
    await page.evaluate((bytes) => localStorage.setItem("vexle.dat", bytes), record.repeat(10));
    await press(playButton);
    for (let shot = 0; shot < 25; ++shot) await press(barePoint);
    await page.waitForSelector("#dialogs:not([hidden])");
    const dialog = find(await tree(), (n) => n.role === "alertdialog");
    assert.ok(dialog, "no alert dialog");
    assert.equal(dialog.name, "Vexle game");
    assert.equal(dialog.description, "Game over!");
    await page.keyboard.press("Enter");
    await settled(page);
  });
});
