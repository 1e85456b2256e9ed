// SPDX-License-Identifier: MIT
// The keyboard with the page's dialogs and windows, with real presses and
// keys: the name prompt keeps its keys when a press lands as it opens, on
// its text or behind it, or when a button is pressed and let go elsewhere;
// Tab and Shift+Tab stay inside an open dialog, and nothing behind it takes
// a key or a press; Escape is No at "Clear the top ten?", Cancel at the name
// prompt, and closes the windows, which hold the keyboard while open; every
// control shows a focus ring of at least 2 CSS pixels.
// Usage: node keyboard.js chromium|firefox 1 SITE_FOLDER
"use strict";

const assert = require("node:assert/strict");
const { panelText, ready, presser, settled, centreOnPage, runChecks } = require("./harness");

const [browserName, , site] = process.argv.slice(2);
const pixels = (twips) => Math.floor(twips / 15 + 0.5);
const playButton = [pixels(2520 + 727), pixels(5400 + 127)];
const clearButton = [pixels(5400 + 607), pixels(5400 + 127)];
const barePoint = [440, 355];  // no tick is played: no figure comes out

const focused = (page) => page.evaluate(() => {
  const element = document.activeElement;
  return element.id || element.textContent;
});
const inDialog = (page) => page.evaluate(() => Boolean(document.activeElement.closest(".dialog")));

// The focus ring of the control that has the keyboard, in CSS pixels on the
// page (the panel's controls are drawn at the panel's scale).
const ringWidth = (page) => page.evaluate(() => {
  const element = document.activeElement;
  const style = getComputedStyle(element);
  if (style.outlineStyle === "none") return 0;
  return parseFloat(style.outlineWidth) * (element.getBoundingClientRect().width / element.offsetWidth);
});

runChecks(browserName, site, async ({ browser, server, check }) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 900, height: 700, deviceScaleFactor: 1 });
  await page.goto(`${server.address}/?seed=4`);
  await ready(page);
  await page.evaluate(() => localStorage.removeItem("vexle.dat"));
  const press = presser(page);
  const stored = () => page.evaluate(() => localStorage.getItem("vexle.dat"));

  await check("the name prompt keeps its keys whatever the pointer does", async () => {
    await press(playButton);
    for (let shot = 0; shot < 25; ++shot) await press(barePoint);
    // The next press comes as the prompt opens, where the field was.
    await press(barePoint);
    await page.waitForSelector("#dialogs:not([hidden])");
    assert.equal(await focused(page), "dialog-entry");
    await page.keyboard.type("Ann");
    await page.mouse.click(...(await centreOnPage(page, "#dialog-text")));
    await page.mouse.click(...(await centreOnPage(page, "#dialog-title")));
    await page.keyboard.type(" Lee");
    const ok = await centreOnPage(page, "#dialog-buttons button");
    await page.mouse.move(...ok);
    await page.mouse.down();
    await page.mouse.move(ok[0], ok[1] - 200);
    await page.mouse.up();
    await press([100, 100]);
    assert.equal(await focused(page), "dialog-entry");
    await page.keyboard.type("!");
    await page.keyboard.press("Enter");
    await page.waitForSelector("#dialogs", { hidden: true });
    await settled(page);
    assert.equal((await stored()).slice(25, 45), "Ann Lee!".padEnd(20));
    assert.equal(await focused(page), "field");
  });

  await check("Tab and Shift+Tab go round the name prompt; Escape is Cancel", async () => {
    await press(playButton);
    for (let shot = 0; shot < 25; ++shot) await press(barePoint);
    await page.waitForSelector("#dialogs:not([hidden])");
    const round = [];
    for (let i = 0; i < 4; ++i) {
      await page.keyboard.press("Tab");
      round.push(await focused(page));
    }
    assert.deepEqual(round, ["OK", "Cancel", "dialog-entry", "OK"]);
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    assert.equal(await focused(page), "Cancel");
    await page.keyboard.press("Escape");
    await page.waitForSelector("#dialogs", { hidden: true });
    await settled(page);
    // Cancelled, the score is still stored, with no name.
    assert.equal((await stored()).slice(25, 45), " ".repeat(20));
    assert.equal((await stored()).slice(70, 90), "Ann Lee!".padEnd(20));
  });

  const table = await stored();
  await check("at \"Clear the top ten?\" Tab stays inside, nothing behind reacts, and Escape is No", async () => {
    await press(clearButton);
    await page.waitForSelector("#dialogs:not([hidden])");
    assert.equal(await panelText(page, "dialog-text"), "Clear the top ten?");
    assert.equal(await focused(page), "No");
    for (let i = 0; i < 7; ++i) {
      await page.keyboard.press("Tab");
      assert.ok(await inDialog(page), `Tab ${i + 1} left the dialog for ${await focused(page)}`);
    }
    for (let i = 0; i < 3; ++i) {
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
      assert.ok(await inDialog(page), `Shift+Tab ${i + 1} left the dialog`);
    }
    // The page behind takes no press: not the field, not Play, not Instructions.
    const shots = await panelText(page, "stat");
    await press(barePoint);
    await press(playButton);
    await page.mouse.click(...(await centreOnPage(page, "#instruct")));
    assert.equal(await panelText(page, "stat"), shots);
    assert.equal(await page.$eval("#window-instructions", (w) => w.hidden), true);
    assert.ok(await inDialog(page), "a press behind the dialog took the keyboard");
    await page.keyboard.press("Escape");
    await page.waitForSelector("#dialogs", { hidden: true });
    await settled(page);
    assert.equal(await stored(), table);
  });

  await check("the windows hold the keyboard while open, and Escape closes them", async () => {
    for (const [button, id] of [["instruct", "window-instructions"], ["topten", "window-topten"]]) {
      await page.mouse.click(...(await centreOnPage(page, `#${button}`)));
      await page.waitForSelector(`#${id}:not([hidden])`);
      for (let i = 0; i < 3; ++i) {
        await page.keyboard.press("Tab");
        assert.equal(await focused(page), id, `Tab ${i + 1} left the window`);
      }
      await page.keyboard.press("Escape");
      await page.waitForSelector(`#${id}`, { hidden: true });
      assert.equal(await focused(page), "field");
    }
  });

  await check("every control shows a focus ring of at least 2 pixels", async () => {
    const widths = {};
    for (let i = 0; i < 8; ++i) {
      await page.keyboard.press("Tab");
      widths[await focused(page)] = await ringWidth(page);
    }
    await press(clearButton);
    await page.waitForSelector("#dialogs:not([hidden])");
    for (let i = 0; i < 2; ++i) {
      await page.keyboard.press("Tab");
      widths[`dialog ${await focused(page)}`] = await ringWidth(page);
    }
    await page.keyboard.press("Escape");
    await settled(page);
    assert.ok(Object.keys(widths).length >= 8, `Tab reached only ${Object.keys(widths)}`);
    assert.deepEqual(Object.entries(widths).filter(([, width]) => !(width >= 2)), []);
  });
});
