// SPDX-License-Identifier: MIT
// The page on a phone's touch screen, by Chromium's device emulation and its
// touch input: a tap is one shot where tapped; a drag or a pinch on the field
// neither scrolls nor zooms the page and is the one shot of its first touch;
// a double tap is two shots and no zoom; two fingers at once are two shots;
// a long press or a right click opens no menu and selects nothing; the name
// prompt keeps its keys when taps land as it opens and on it.
// Usage: node touch.js chromium 3 SITE_FOLDER
"use strict";

const assert = require("node:assert/strict");
const { panelText, ready, settled, fieldToPage, centreOnPage, runChecks } = require("./harness");

const [browserName, ratioText, site] = process.argv.slice(2);
const ratio = Number(ratioText);

// Points of bare field: no tick is played, so no figure is out, and the
// scenery is left alone by these.
function barePoints(boxes, count) {
  const points = [];
  for (let y = 10; y < 340 && points.length < count; y += 13) {
    for (let x = 10; x < 430 && points.length < count; x += 13) {
      const near = boxes.some((b) => x >= b.left - 3 && x < b.left + b.width + 3 &&
        y >= b.top - 3 && y < b.top + b.height + 3);
      if (!near) points.push([x, y]);
    }
  }
  return points;
}

// How the page stands: the shots left, what the page was scrolled or zoomed
// by, what it selected, and the menus and pans the browser tried.
function standing() {
  const viewport = window.visualViewport;
  return {
    shots: document.getElementById("stat").textContent,
    scrolled: [window.scrollX, window.scrollY, viewport.offsetLeft, viewport.offsetTop],
    zoom: viewport.scale,
    selected: String(window.getSelection()),
    menus: window.heard.menus,
    cancelled: window.heard.cancelled,
  };
}

runChecks(browserName, site, async ({ browser, server, check }) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
  await page.goto(`${server.address}/?seed=9`);
  await ready(page);
  const touch = await page.createCDPSession();
  // Menus the page let open, and touches the browser took over for itself.
  await page.evaluate(() => {
    window.heard = { menus: 0, cancelled: 0 };
    window.addEventListener("contextmenu", (event) => { if (!event.defaultPrevented) window.heard.menus += 1; });
    window.addEventListener("pointercancel", () => { window.heard.cancelled += 1; });
  });
  await page.touchscreen.tap(...(await centreOnPage(page, "#Playit")));
  assert.equal(await panelText(page, "stat"), "Shots- 25");
  const toPage = await fieldToPage(page);
  const points = barePoints(await page.evaluate(() => Vexle.fieldBoxes), 12).map((p) => toPage([p[0] + 0.5, p[1] + 0.5]));
  let shots = 25;
  const expect = async (what, fired) => {
    shots -= fired;
    assert.deepEqual(await page.evaluate(standing), {
      shots: `Shots- ${shots}`, scrolled: [0, 0, 0, 0], zoom: 1, selected: "", menus: 0, cancelled: 0,
    }, what);
  };
  const touches = (type, ...at) => touch.send("Input.dispatchTouchEvent", {
    type, touchPoints: at.map(([x, y], id) => ({ x, y, id })),
  });

  await check("a tap is one shot where tapped", async () => {
    await page.touchscreen.tap(...points[0]);
    assert.equal(await panelText(page, "stat3"), "Missed!");
    await expect("a tap", 1);
  });

  await check("a drag on the field neither scrolls nor zooms, and is one shot", async () => {
    const [x, y] = points[1];
    await touches("touchStart", [x, y]);
    for (let step = 1; step <= 10; ++step) await touches("touchMove", [x + step * 12, y + step * 25]);
    await touches("touchEnd");
    await expect("a drag", 1);
    await touch.send("Input.synthesizeScrollGesture", {
      x: Math.round(points[2][0]), y: Math.round(points[2][1]), yDistance: -300, xDistance: -100,
      gestureSourceType: "touch", speed: 2000,
    });
    await expect("a swipe", 1);
  });

  await check("a pinch on the field zooms nothing", async () => {
    const [x, y] = points[3];
    await touches("touchStart", [x - 10, y - 10], [x + 10, y + 10]);
    for (let step = 1; step <= 10; ++step) {
      await touches("touchMove", [x - 10 - step * 8, y - 10 - step * 8], [x + 10 + step * 8, y + 10 + step * 8]);
    }
    await touches("touchEnd");
    // Its fingers come down together: a shot each.
    await expect("a pinch", 2);
  });

  await check("a double tap is two shots and no zoom", async () => {
    await page.touchscreen.tap(...points[4]);
    await page.touchscreen.tap(...points[4]);
    await expect("a double tap", 2);
  });

  await check("two fingers at once are two shots", async () => {
    await touches("touchStart", points[5], points[6]);
    await touches("touchEnd");
    await expect("two fingers", 2);
  });

  await check("a long press and a right click open no menu and select nothing", async () => {
    await touches("touchStart", points[7]);
    await new Promise((done) => setTimeout(done, 1500));
    await touches("touchEnd");
    await expect("a long press", 1);
    await page.mouse.click(...points[8], { button: "right" });
    await expect("a right click", 0);
    const [x, y] = await centreOnPage(page, "#stat");
    await page.mouse.click(x, y, { clickCount: 3 });
    await expect("a triple click on the status line", 0);
  });

  await check("the name prompt keeps its keys when taps land as it opens and on it", async () => {
    await page.evaluate(() => localStorage.removeItem("vexle.dat"));
    while (shots > 0) {
      await page.touchscreen.tap(...points[9]);
      shots -= 1;
    }
    await page.touchscreen.tap(...points[9]);
    await page.waitForSelector("#dialogs:not([hidden])");
    await page.touchscreen.tap(...(await centreOnPage(page, "#dialog-text")));
    await page.keyboard.type("Thumb");
    await page.touchscreen.tap(...(await centreOnPage(page, "#dialog-buttons button")));
    await settled(page);
    assert.equal((await page.evaluate(() => localStorage.getItem("vexle.dat"))).slice(25, 45), "Thumb".padEnd(20));
  });
});
