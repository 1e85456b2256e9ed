// SPDX-License-Identifier: MIT
// The page's commands and looks in a real browser, with real mouse presses
// and keys: keys in a game do nothing; Quit mid-game ends the game storing nothing and says so; Clear
// top 10 asks first, with No the default; the pointer is the black sight
// over the field and the red one over a villain; the field on screen uses
// only the colours of the pictures and the field.
// Usage: node page_commands.js chromium|firefox RATIO SITE_FOLDER PICTURES_FOLDER SCREENSHOT_FOLDER
"use strict";

const assert = require("node:assert/strict");
const { step, panelText, ready, fieldToPage, presser, settled, coloursShown, runChecks } = require("./harness");
const { fieldPalette } = require("./field");

const [browserName, ratioText, site, picturesFolder, shots] = process.argv.slice(2);
const ratio = Number(ratioText);
const pixels = (twips) => Math.floor(twips / 15 + 0.5);
const button = (left, width) => [pixels(left + width / 2), pixels(5400 + 127)];
const playButton = button(2520, 1455);
const quitButton = button(0, 855);
const clearButton = button(5400, 1215);

runChecks(browserName, site, async ({ browser, server, check }) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: ratio });
  await page.goto(`${server.address}/?seed=3`);
  await ready(page);
  const press = presser(page);
  const toPage = await fieldToPage(page);
  const boxes = () => page.evaluate(() => Vexle.fieldBoxes);

  await press(playButton);
  await step(page, 45);
  await page.screenshot({ path: `${shots}/${browserName}-${ratio}x-field.png` });

  await check("the field on screen shows only the pictures' and the field's colours", async () => {
    const [left, top] = toPage([0, 0]);
    const [right, bottom] = toPage([443, 360]);
    // Screen pixels per pixel of the panel: a whole number at these ratios.
    const scale = Math.round(((right - left) * ratio) / 443);
    assert.ok(Math.abs((right - left) * ratio - 443 * scale) < 0.05,
      `the field is ${(right - left) * ratio} screen pixels wide, not whole blocks of them`);
    const seen = await coloursShown(page, [left, top, right, bottom]);
    assert.equal(seen.width, 443 * scale);
    const palette = fieldPalette(picturesFolder);
    assert.deepEqual(seen.colours.filter((c) => !palette.has(c)), []);
  });

  await check("the black sight over the field, the red over a villain, centred", async () => {
    const drawn = await boxes();
    const villain = drawn.find((b) => /^(bad0|bad1|bad2|badr\d|badl\d)$/.test(b.picture));
    assert.ok(villain, "a villain is out");
    const pointerAt = async (x, y) => {
      await page.mouse.move(...toPage([x + 0.5, y + 0.5]));
      return page.$eval("#field", (field) => field.style.cursor);
    };
    const overVillain = await pointerAt(villain.left + 1, villain.top + 1);
    const overField = await pointerAt(440, 355);
    assert.match(overVillain, / 16 16, crosshair$/);
    assert.match(overField, / 16 16, crosshair$/);
    assert.notEqual(overVillain, overField);
    const scenery = drawn.find((b) => b.picture === "tree");
    assert.equal(await pointerAt(scenery.left + 16, scenery.top + 16), "default");
  });

  await check("keys in a game do nothing, and Tab reaches the buttons", async () => {
    const before = { shots: await panelText(page, "stat"), boxes: (await boxes()).length };
    for (const key of ["Enter", " ", "Escape", "q", "ArrowDown"]) await page.keyboard.press(key);
    assert.deepEqual({ shots: await panelText(page, "stat"), boxes: (await boxes()).length }, before);
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.tagName), "BUTTON");
    await page.mouse.click(...toPage([200.5, 200.5]));  // the field takes the keyboard back
    assert.equal(await page.evaluate(() => document.activeElement.id), "field");
  });

  await check("Quit ends the game at once, stores nothing, and says so", async () => {
    await press(quitButton);
    assert.deepEqual(await boxes(), []);
    assert.equal(await page.$eval("#quitline", (line) => line.hidden), false);
    assert.equal(await page.$eval("#Playit", (b) => b.disabled), false);
    assert.equal(await page.evaluate(() => Vexle.tickerInterval), 0);
    assert.equal(await page.evaluate(() => localStorage.getItem("vexle.dat")), null);
    const shotsShown = await panelText(page, "stat");
    await press([200, 200]);
    assert.equal(await panelText(page, "stat"), shotsShown, "a press after Quit is no shot");
    await page.screenshot({ path: `${shots}/${browserName}-${ratio}x-quit.png` });
    await press(playButton);
    assert.equal(await page.$eval("#quitline", (line) => line.hidden), true);
    assert.equal(await panelText(page, "stat"), "Shots- 25");
    await press(quitButton);
  });

  const stored = "00000 12" + "2026-12-14  2:35P" + "Ann".padEnd(20) + " ".repeat(405);
  await page.evaluate((bytes) => localStorage.setItem("vexle.dat", bytes), stored);
  await check("Clear top 10 answered No by Enter keeps the table", async () => {
    await press(clearButton);
    await page.waitForSelector("#dialogs:not([hidden])");
    assert.equal(await panelText(page, "dialog-title"), "Clear Vexle records");
    assert.equal(await panelText(page, "dialog-text"), "Clear the top ten?");
    await page.keyboard.press("Enter");
    await page.waitForSelector("#dialogs", { hidden: true });
    await settled(page);
    assert.equal(await page.evaluate(() => localStorage.getItem("vexle.dat")), stored);
  });

  await check("Clear top 10 answered Yes empties the table", async () => {
    await press(clearButton);
    await page.waitForSelector("#dialogs:not([hidden])");
    const yes = await page.$eval("#dialog-buttons button", (b) => {
      const r = b.getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2, b.textContent];
    });
    assert.equal(yes[2], "Yes");
    await page.mouse.click(yes[0], yes[1]);
    await page.waitForSelector("#dialogs", { hidden: true });
    await settled(page);
    assert.equal(await page.evaluate(() => localStorage.getItem("vexle.dat")), null);
  });
});
