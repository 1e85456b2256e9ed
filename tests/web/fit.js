// SPDX-License-Identifier: MIT
// The page in the spaces players and game sites give it: phones both ways
// up, a tablet, a desktop and the frames game sites embed games in. At each
// the whole panel, its buttons, the controls beside it and the windows over
// it are in view with no scrollbar; the panel takes at least two thirds of
// the space's limiting side; the field on screen shows only the pictures'
// and the field's colours; and a tap or click on a villain of the seeded game
// hits him. The full-screen button shows where the browser allows it, and
// the panel fits the screen in full screen and again as the space or the
// screen's ratio changes. Phones and the tablet by Chromium's device
// emulation (Firefox emulates no touch screen): in Firefox the desktop and
// the frames.
// Usage: node fit.js chromium|firefox 1 SITE_FOLDER PICTURES_FOLDER SCREENSHOT_FOLDER
"use strict";

const assert = require("node:assert/strict");
const { step, panelText, ready, fieldToPage, coloursShown, centreOnPage, runChecks } = require("./harness");
const { fieldPalette } = require("./field");
const { spacesFor, openInSpace, fitting } = require("./spaces");

const [browserName, , site, picturesFolder, shots] = process.argv.slice(2);

const sizes = spacesFor(browserName);

const villain = /^(bad0|bad1|bad2|badr\d|badl\d)$/;

// A villain's leftmost pixel columns where nothing covers him and bare field
// is left of him: a point of them (two pixels down from his top), or none.
function villainEdge(boxes) {
  const inside = (box, x, y) => x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height;
  for (let i = 0; i < boxes.length; ++i) {
    const box = boxes[i];
    const [x, y] = [box.left, box.top + 2];
    if (!villain.test(box.picture) || x < 4 || y >= 355) continue;
    // A CSS pixel may be up to two pixels of the panel on the screen.
    const near = [0, 1, 2, 3].flatMap((dy) => [0, 1, 2].map((dx) => [dx, y + dy]));
    const covered = near.some(([dx, at]) => boxes.slice(i + 1).some((other) => inside(other, x + dx, at)));
    const bare = !near.some(([dx, at]) => boxes.some((other) => inside(other, x - 1 - dx, at)));
    if (!covered && bare) return [x, y];
  }
  return null;
}

const open = (browser, address, size) => openInSpace(browser, `${address}/?seed=7`, size);

// What is out of view or scrolls, in the page's own space.
function outOfView() {
  const root = document.documentElement;
  const [width, height] = [root.clientWidth, root.clientHeight];
  const shown = ["#panel", "#panel > button", "#panel > .label", "#transfer button", "#intro",
    ".window:not([hidden])", ".dialog"].flatMap((selector) => [...document.querySelectorAll(selector)])
    .filter((element) => element.getClientRects().length > 0);
  const faults = shown.filter((element) => {
    const box = element.getBoundingClientRect();
    return box.left < 0 || box.top < 0 || box.right > width + 0.01 || box.bottom > height + 0.01;
  }).map((element) => element.id || element.className);
  if (root.scrollWidth > width || root.scrollHeight > height) {
    faults.push(`scrolls: ${root.scrollWidth} x ${root.scrollHeight} in ${width} x ${height}`);
  }
  return faults;
}

runChecks(browserName, site, async ({ browser, server, check }) => {
  const palette = fieldPalette(picturesFolder);
  for (const size of sizes) {
    const label = `${size.name} ${size.width} x ${size.height} at ${size.ratio}`;
    const { page, frame } = await open(browser, server.address, size);
    const pressAt = (x, y) => (size.touch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y));
    const pressButton = async (id) => pressAt(...(await centreOnPage(page, `#${id}`, { frame })));

    await check(`${label}: all in view, nothing scrolls, the panel fills the space`, async () => {
      assert.deepEqual(await frame.evaluate(outOfView), []);
      const taken = (await frame.evaluate(fitting)).share;
      assert.ok(taken >= 2 / 3, `the panel takes ${(taken * 100).toFixed(0)} % of the space`);
    });

    await pressButton("Playit");
    assert.equal(await panelText(frame, "stat"), "Shots- 25", `${label}: Play`);
    let target = null;
    for (let ticks = 0; !target; ++ticks) {
      assert.ok(ticks < 500, `${label}: no villain out with bare field left of him`);
      await step(frame, 1);
      target = villainEdge(await frame.evaluate(() => Vexle.fieldBoxes));
    }
    await page.screenshot({ path: `${shots}/fit-${browserName}-${size.name}.png` });

    await check(`${label}: the field shows only the pictures' and the field's colours`, async () => {
      const toPage = await fieldToPage(page, { frame });
      // Up to the row above the buttons, whose edge a filling scale puts
      // part way through a screen pixel.
      const seen = await coloursShown(page, [...toPage([0, 0]), ...toPage([443, 359])]);
      assert.deepEqual(seen.colours.filter((colour) => !palette.has(colour)), []);
    });

    await check(`${label}: a ${size.touch ? "tap" : "click"} on a villain's first screen pixels hits him, `
      + "on those before them misses", async () => {
      // Input comes at whole CSS pixels: the first such point on the screen
      // pixels that show the villain's left column, and the one before it.
      const [x, y] = target;
      const scale = await frame.$eval("#field", (field) => field.width / 443);
      const [left, top] = (await fieldToPage(page, { frame }))([0, 0]);
      const first = (origin, pixel) => Math.ceil((Math.round(origin * size.ratio) + Math.round(pixel * scale)) / size.ratio - 1e-9);
      const [hitX, hitY] = [first(left, x), first(top, y)];
      await pressAt(hitX - 1, hitY);
      assert.equal(await panelText(frame, "stat3"), "Missed!", `left of ${target}`);
      assert.equal(await panelText(frame, "stat"), "Shots- 24");
      await pressAt(hitX, hitY);
      assert.equal(await panelText(frame, "stat3"), "Got Him!", `at ${target}`);
      assert.equal(await panelText(frame, "stat"), "Shots- 24");
    });

    await check(`${label}: the windows and dialogs over the panel are in view`, async () => {
      await pressButton("instruct");
      await frame.waitForSelector("#window-instructions:not([hidden])");
      assert.deepEqual(await frame.evaluate(outOfView), []);
      await page.screenshot({ path: `${shots}/fit-${browserName}-${size.name}-instructions.png` });
      await pressButton("instruct");  // the window covers the button: the press closes it
      await frame.waitForSelector("#window-instructions", { hidden: true });
      await pressButton("topten");
      await frame.waitForSelector("#window-topten:not([hidden])");
      assert.deepEqual(await frame.evaluate(outOfView), []);
      await page.keyboard.press("Escape");
      await pressButton("clrten");
      await frame.waitForSelector("#dialogs:not([hidden])");
      assert.deepEqual(await frame.evaluate(outOfView), []);
      await page.screenshot({ path: `${shots}/fit-${browserName}-${size.name}-dialog.png` });
      await page.keyboard.press("Escape");
      await frame.waitForSelector("#dialogs", { hidden: true });
    });
    await page.close();
  }

  await check("full screen offered where allowed, not in a frame without allow=fullscreen", async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: 1000, height: 700, deviceScaleFactor: 1 });
    const url = `${server.address}/?seed=7`;
    await page.setContent(`<!DOCTYPE html><body style="margin:0">
      <iframe id="allowed" src="${url}" width="640" height="360" allow="fullscreen"></iframe>
      <iframe id="refused" src="${url}" width="640" height="360"></iframe>`);
    const frames = {};
    for (const id of ["allowed", "refused"]) {
      frames[id] = await (await page.$(`#${id}`)).contentFrame();
      await ready(frames[id]);
    }
    const shown = (frame) => frame.$eval("#fullscreen", (button) => !button.hidden);
    assert.equal(await shown(frames.allowed), true);
    assert.equal(await shown(frames.refused), false);
    await page.close();
  });

  await check("full screen entered and left by its button, the panel fitted each time", async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: 700, height: 500, deviceScaleFactor: 1 });
    await page.goto(`${server.address}/?seed=7`);
    await ready(page);
    for (const [caption, whole] of [["Leave full screen", true], ["Full screen", false]]) {
      await page.mouse.click(...(await centreOnPage(page, "#fullscreen")));
      await page.waitForFunction((w) => Boolean(document.fullscreenElement) === w, {}, whole);
      await page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
      assert.equal(await panelText(page, "fullscreen"), caption);
      assert.deepEqual(await page.evaluate(outOfView), []);
      assert.equal(await page.evaluate(() => document.activeElement.id), "field");
    }
    await page.close();
  });

  await check("turned, resized and at another ratio, it fits again, a canvas pixel a screen pixel", async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2 });
    await page.goto(`${server.address}/?seed=7`);
    await ready(page);
    // A new ratio with a new size, as the browser's zoom gives: Chromium's
    // emulation tells a page of a ratio alone by no event.
    for (const [width, height, ratio] of [[844, 390, 2], [800, 380, 1], [500, 300, 1], [1280, 900, 2]]) {
      await page.setViewport({ width, height, deviceScaleFactor: ratio });
      await page.waitForFunction((w, r) => document.documentElement.clientWidth === w &&
        window.devicePixelRatio === r, {}, width, ratio);
      // A resize is told before the next frame is drawn.
      await page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
      assert.deepEqual(await page.evaluate(outOfView), [], `${width} x ${height} at ${ratio}`);
      const field = await page.$eval("#field", (canvas) =>
        [canvas.width, canvas.getBoundingClientRect().width * window.devicePixelRatio]);
      assert.ok(Math.abs(field[0] - field[1]) < 0.05, `${width} x ${height} at ${ratio}: ${field}`);
    }
    await page.close();
  });
});
