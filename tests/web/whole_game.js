// SPDX-License-Identifier: MIT
// A whole seeded game in a real browser, played with real mouse presses and
// keys through the browser's input API: the lady and the policeman shot, a
// hit on each kind of villain, the leader shot whenever he is out, misses
// down to the last shot, the name typed into the prompt, and the score found
// in the browser's store as the record bytes of "vexle.dat" and in the
// top-ten window. The ticks are stepped by the test, so nothing moves while
// it aims.
// Usage: node whole_game.js chromium|firefox RATIO SITE_FOLDER SCREENSHOT_FOLDER
"use strict";

const assert = require("node:assert/strict");
const { step, panelText, ready, presser, settled, runChecks } = require("./harness");
const { barePoint } = require("./bare_point");
const { uncoveredPoint } = require("./field");

const [browserName, ratioText, site, shots] = process.argv.slice(2);
const ratio = Number(ratioText);
const seed = 20;
const playerName = "Tester Åsa";

// The kinds the game scores, by the picture a box shows.
const kinds = [
  { name: "lady", picture: /^momma$/, message: "Shot lady!" },
  { name: "policeman", picture: /^police$/, message: "Shot Policeman!" },
  { name: "pistol villain", picture: /^bad0$/, message: "Got Him!", points: 5 },
  { name: "rifle villain", picture: /^bad2$/, message: "Got Him!", points: 5 },
  { name: "right runner", picture: /^badr\d$/, message: "Got Him!", points: 1 },
  { name: "left runner", picture: /^badl\d$/, message: "Got Him!", points: 1 },
];
const leader = { name: "leader", picture: /^bad1$/, message: "Got Him!", points: 10 };

const pixels = (twips) => Math.floor(twips / 15 + 0.5);

function findTarget(boxes, kind) {
  for (let i = 0; i < boxes.length; ++i) {
    const point = kind.picture.test(boxes[i].picture) && uncoveredPoint(boxes, i);
    if (point) return point;
  }
  return null;
}

runChecks(browserName, site, async ({ browser, server, check }) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: ratio });
  await page.goto(`${server.address}/?seed=${seed}`);
  await ready(page);
  const press = presser(page);
  const boxes = () => page.evaluate(() => Vexle.fieldBoxes);
  const cues = () => page.evaluate(() => Vexle.cuesStarted.map((cue) => cue.file));
  const status = async () => ({
    shots: await panelText(page, "stat"),
    score: await panelText(page, "stat2"),
    message: await panelText(page, "stat3"),
    end: await panelText(page, "stat4"),
  });

  await check("the page opens idle", async () => {
    assert.deepEqual(await status(), { shots: "Shots- 0", score: "Score- 0", message: "", end: "" });
    assert.equal(await page.$eval("#Check1", (box) => box.checked), true);
  });

  await press([pixels(2520 + 700), pixels(5400 + 120)]);
  await check("Play scatters the scenery and sets 25 shots", async () => {
    assert.equal((await status()).shots, "Shots- 25");
    assert.equal((await boxes()).length, 27);
    assert.equal(await page.$eval("#Playit", (b) => b.disabled), true);
    await page.waitForFunction(() => Vexle.audioState === "running");
  });
  await page.screenshot({ path: `${shots}/${browserName}-${ratio}x-play.png` });

  let score = 0;
  let shotsLeft = 25;
  const shoot = async (kind, point) => {
    const cuesBefore = (await cues()).length;
    await press(point);
    const now = await status();
    if (kind.points === undefined) {
      score = 0;
      shotsLeft -= 1;
    } else {
      score += kind.points;
    }
    assert.equal(now.message, kind.message, `${kind.name} at ${point}`);
    assert.equal(now.score, `Score- ${score}`, kind.name);
    assert.equal(now.shots, `Shots- ${shotsLeft}`, kind.name);
    assert.deepEqual((await cues()).slice(cuesBefore), ["stehit.wav"], kind.name);
  };

  const wanted = [...kinds];
  let ticks = 0;
  while (wanted.length > 0) {
    assert.ok(ticks < 3000, `still not out after ${ticks} ticks: ${wanted.map((k) => k.name)}`);
    await step(page, 1);
    ticks += 1;
    const drawn = await boxes();
    const leaderPoint = findTarget(drawn, leader);
    if (leaderPoint) {
      await shoot(leader, leaderPoint);
      continue;
    }
    // The two penalties first: each takes the whole score.
    const next = wanted.findIndex((kind) => findTarget(drawn, kind) &&
      (kind.points === undefined || !wanted.some((k) => k.points === undefined)));
    if (next >= 0) {
      const kind = wanted.splice(next, 1)[0];
      await check(`a hit on the ${kind.name} (tick ${ticks})`, () => shoot(kind, findTarget(drawn, kind)));
    }
  }
  await page.screenshot({ path: `${shots}/${browserName}-${ratio}x-hits.png` });

  await check("a miss on the bare field costs a shot", async () => {
    const cuesBefore = (await cues()).length;
    await press(barePoint(await boxes()));
    shotsLeft -= 1;
    const now = await status();
    assert.equal(now.message, "Missed!");
    assert.equal(now.shots, `Shots- ${shotsLeft}`);
    assert.deepEqual((await cues()).slice(cuesBefore), ["shoo.wav"]);
  });

  while (shotsLeft > 1) {
    await press(barePoint(await boxes()));
    shotsLeft -= 1;
  }
  const cuesBefore = (await cues()).length;
  await press(barePoint(await boxes()));
  await check("the last miss ends the game and asks for a name", async () => {
    await page.waitForSelector("#dialogs:not([hidden])");
    assert.equal(await panelText(page, "dialog-title"), "High Vexle score");
    assert.equal(await panelText(page, "dialog-text"),
      `Your score of  ${score} made the top 10 - Enter your name`);
    const now = await status();
    assert.equal(now.shots, "Shots- 0");
    assert.equal(now.end, "Out of shots.");
    assert.deepEqual((await cues()).slice(cuesBefore), ["shoo.wav", "rarn.wav"]);
  });
  await page.screenshot({ path: `${shots}/${browserName}-${ratio}x-prompt.png` });

  await check("the name typed is stored as the record of vexle.dat", async () => {
    await page.keyboard.type(playerName);
    const ok = await page.$$eval("#dialog-buttons button", (buttons) =>
      buttons.map((b) => b.getBoundingClientRect()).map((r) => [r.x + r.width / 2, r.y + r.height / 2]));
    await page.mouse.click(ok[0][0], ok[0][1]);
    await page.waitForSelector("#dialogs", { hidden: true });
    await settled(page);
    const stored = await page.evaluate(() => localStorage.getItem("vexle.dat"));
    assert.equal(stored.length, 450);
    const bytes = Buffer.from(stored, "latin1");
    const scoreText = (" " + score).padStart(8, "0");
    assert.equal(bytes.subarray(0, 8).toString("latin1"), scoreText);
    // From 10 to 12 o'clock the hour takes two digits and the A or P is cut off.
    assert.match(bytes.subarray(8, 25).toString("latin1"), /^\d{4}-\d\d-\d\d  (\d:\d\d[AP]|1[012]:\d\d)$/);
    assert.deepEqual(bytes.subarray(25, 45), Buffer.from(playerName.padEnd(20), "latin1"));
    assert.equal(bytes.subarray(45).toString("latin1"), " ".repeat(405));
    assert.equal(await page.$eval("#Playit", (b) => b.disabled), false);
    assert.equal((await boxes()).length, 0);
  });

  await check("the top-ten window shows the score", async () => {
    await press([pixels(3960 + 700), pixels(5400 + 120)]);
    await page.waitForSelector("#window-topten:not([hidden])");
    const cells = await page.$$eval("#topten-rows .cell", (all) => all.map((c) => c.textContent));
    assert.deepEqual(cells.slice(0, 3).map((c, i) => (i === 1 ? c.length : c)),
      [String(score), 17, playerName.padEnd(20)]);
    assert.equal(cells[3], "0");
    // The tenth row whole inside the window, nothing hidden drawn over it.
    const looks = await page.evaluate(() => {
      const client = document.querySelector("#window-topten .client").getBoundingClientRect();
      const rows = [...document.querySelectorAll("#topten-rows .cell")].map((c) => c.getBoundingClientRect());
      return {
        rows: rows.length,
        lastInside: rows.every((r) => r.bottom <= client.bottom && r.right <= client.right),
        hiddenShown: [...document.querySelectorAll("[hidden]")].filter((e) => e.getClientRects().length > 0)
          .map((e) => e.id),
      };
    });
    assert.deepEqual(looks, { rows: 30, lastInside: true, hiddenShown: [] });
    await page.screenshot({ path: `${shots}/${browserName}-${ratio}x-topten.png` });
  });
});
