// SPDX-License-Identifier: MIT
// The spaces players and game sites give the page, how to open it in one,
// and how much of it the panel takes: the browser tests and the page's
// figures both use these.
"use strict";

const { ready } = require("./harness");

// Phones both ways up, a tablet, a desktop, and the frames game sites embed
// games in. `touch`: a touch screen, by Chromium's device emulation.
const spaces = [
  { name: "phone", width: 390, height: 844, ratio: 3, touch: true },
  { name: "phone-landscape", width: 844, height: 390, ratio: 3, touch: true },
  { name: "small-phone", width: 360, height: 640, ratio: 2, touch: true },
  { name: "tablet", width: 1024, height: 768, ratio: 2, touch: true },
  { name: "desktop", width: 1920, height: 1080, ratio: 1 },
  { name: "frame-640", width: 640, height: 360, ratio: 1, frame: true },
  { name: "frame-800", width: 800, height: 450, ratio: 1, frame: true },
  { name: "frame-836", width: 836, height: 470, ratio: 1, frame: true },
  { name: "frame-1031", width: 1031, height: 580, ratio: 1, frame: true },
];

// Those the browser can give: Firefox emulates no touch screen.
const spacesFor = (browserName) => spaces.filter((space) => browserName === "chromium" || !space.touch);

// The page at `url` in the space: the whole tab, or a frame of that size in
// a page of its own with room round it; once the page is ready.
async function openInSpace(browser, url, space) {
  const page = await browser.newPage();
  if (!space.frame) {
    await page.setViewport({ width: space.width, height: space.height, deviceScaleFactor: space.ratio,
      isMobile: Boolean(space.touch), hasTouch: Boolean(space.touch) });
    await page.goto(url);
    await ready(page);
    return { page, frame: page };
  }
  await page.setViewport({ width: space.width + 100, height: space.height + 100, deviceScaleFactor: space.ratio });
  await page.setContent(`<!DOCTYPE html><body style="margin:0;background:#fff">
    <iframe src="${url}" width="${space.width}" height="${space.height}" allow="fullscreen"
      style="border:0;position:absolute;left:40px;top:30px"></iframe>`);
  const frame = await (await page.$("iframe")).contentFrame();
  await ready(frame);
  return { page, frame };
}

// In the page (passed to evaluate, so self-contained): how it fitted itself.
// `share`: the panel's share of the space along the side that limits it;
// `screenPerPixel`: the screen pixels a pixel of the panel's pictures takes
// (the field's canvas has one pixel a screen pixel); `layout`: the one the
// page chose.
function fitting() {
  const root = document.documentElement;
  const box = document.getElementById("desk").getBoundingClientRect();
  return {
    share: Math.max(box.width / root.clientWidth, box.height / root.clientHeight),
    screenPerPixel: document.getElementById("field").width / 443,
    layout: document.body.dataset.layout,
  };
}

module.exports = { spaces, spacesFor, openInSpace, fitting };
