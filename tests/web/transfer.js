// SPDX-License-Identifier: MIT
// "Export vexle.dat" and "Import vexle.dat" with real presses: the table the
// browser keeps saved as a file byte for byte and brought back from it; a
// file the game would not have written refused with the reason, the stored
// table left as it was; a table of scores replaced only once the player says
// Yes; import waits while a game runs, and both while a
// dialog is open.
// Usage: node transfer.js chromium|firefox 1 SITE_FOLDER
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { panelText, patience, ready, presser, settled, runChecks } = require("./harness");

const [browserName, , site] = process.argv.slice(2);
const pixels = (twips) => Math.floor(twips / 15 + 0.5);
const playButton = [pixels(2520 + 727), pixels(5400 + 127)];
const quitButton = [pixels(427), pixels(5400 + 127)];

const record = (score, when, who) => Buffer.concat([
  Buffer.from(score.padEnd(8) + when.padEnd(17), "latin1"),
  Buffer.from(who.padEnd(20), "latin1"),
]);
// Names with the code page's own bytes: ë, €, ß and a non-breaking space.
const table = Buffer.concat([
  record("00000 40", "2026-12-14  2:35P", "Zo\xeb \x80 Stra\xdfe"),
  record("00000 12", "2026-12-14  10:05", "Ann\xa0B"),
  ...Array.from({ length: 8 }, () => record("", "", "")),
]);

async function centreOf(page, selector) {
  return page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return [box.x + box.width / 2, box.y + box.height / 2];
  });
}

const storedBytes = async (page) => {
  const stored = await page.evaluate(() => localStorage.getItem("vexle.dat"));
  return stored === null ? null : Buffer.from(stored, "latin1");
};

// Until the download is whole: browsers write it under another name, or
// leave an empty file in its place meanwhile.
async function downloaded(file, length) {
  const until = Date.now() + patience;
  while (!fs.existsSync(file) || fs.statSync(file).size !== length) {
    assert.ok(Date.now() < until, `no ${file} of ${length} bytes`);
    await new Promise((done) => setTimeout(done, 50));
  }
  return fs.readFileSync(file);
}

// Answers the open dialog with the button of that caption, and returns what
// it said; once it is answered, the next (if any) opens.
async function answerDialog(page, caption) {
  await page.waitForFunction(() => document.getElementById("dialog-title").textContent === "Import vexle.dat"
    && !document.getElementById("dialogs").hidden, { timeout: patience, polling: 50 });
  const said = await panelText(page, "dialog-text");
  assert.deepEqual(await page.$$eval("#export, #import", (all) => all.map((b) => b.disabled)), [true, true],
    "export and import wait while a dialog is open");
  const buttons = await page.$$eval("#dialog-buttons button", (all) => all.map((b) => b.textContent));
  const at = buttons.indexOf(caption);
  assert.ok(at >= 0, `no ${caption} among ${buttons} under "${said}"`);
  const button = (await page.$$("#dialog-buttons button"))[at];
  const box = await button.boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  return said;
}

// Chooses the file through the Import button. Chromium hands the test the
// file chooser the press opens; Firefox's driver has none, so there the
// press is seen to reach the file input and the file is set on it.
async function chooseFile(page, file) {
  const press = () => centreOf(page, "#import").then((at) => page.mouse.click(...at));
  if (browserName === "chromium") {
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: patience }), press()]);
    await chooser.accept([file]);
  } else {
    await page.evaluate(() => {
      window.chooserOpened = false;
      document.getElementById("import-file").addEventListener("click", (event) => {
        event.preventDefault();
        window.chooserOpened = true;
      }, { once: true });
    });
    await press();
    assert.equal(await page.evaluate(() => window.chooserOpened), true, "Import opens no chooser");
    await (await page.$("#import-file")).uploadFile(file);
  }
}

async function closed(page) {
  await page.waitForSelector("#dialogs", { hidden: true });
  await settled(page);
}

// Imports the file and answers the dialogs that follow with `answers` in
// turn (one OK unless told); returns what each said.
async function importFile(page, file, ...answers) {
  await chooseFile(page, file);
  const said = [];
  for (const answer of answers.length ? answers : ["OK"]) said.push(await answerDialog(page, answer));
  await closed(page);
  return said.length === 1 ? said[0] : said;
}

const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "vexle-downloads-"));
process.on("exit", () => fs.rmSync(downloads, { recursive: true, force: true }));
runChecks(browserName, site, { downloads }, async ({ browser, server, check }) => {
  const page = await browser.newPage();
  if (browserName === "chromium") {
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  }
  await page.goto(`${server.address}/?seed=7`);
  await ready(page);
  await page.evaluate((bytes) => localStorage.setItem("vexle.dat", bytes), table.toString("latin1"));

  const exported = path.join(downloads, "vexle.dat");
  await check("Export saves the stored table as vexle.dat, byte for byte", async () => {
    await page.mouse.click(...(await centreOf(page, "#export")));
    assert.deepEqual(await downloaded(exported, table.length), table);
  });

  await check("Import brings the exported file back, byte for byte", async () => {
    await page.evaluate(() => localStorage.removeItem("vexle.dat"));
    const said = await importFile(page, exported);
    assert.equal(said, 'The top ten of "vexle.dat" is stored.');
    assert.deepEqual(await storedBytes(page), table);
    await presser(page, 1)([pixels(3960 + 700), pixels(5400 + 120)]);
    await page.waitForSelector("#window-topten:not([hidden])");
    const cells = await page.$$eval("#topten-rows .cell", (all) => all.map((c) => c.textContent));
    assert.deepEqual(cells.slice(0, 6),
      ["40", "2026-12-14  2:35P", "Zoë € Straße".padEnd(20), "12", "2026-12-14  10:05", "Ann\u00a0B".padEnd(20)]);
    await page.mouse.click(...(await centreOf(page, "#window-topten")));
  });

  const bad = [
    { name: "longer.dat", bytes: Buffer.concat([table, Buffer.from(" ")]),
      reason: "it is longer than the 450 bytes of ten records" },
    { name: "huge.dat", bytes: Buffer.alloc(64 << 20, 0x20), reason: "it is longer than the 450 bytes of ten records" },
    { name: "cut.dat", bytes: table.subarray(0, 100), reason: "its last record is cut short" },
    { name: "picture.dat", bytes: Buffer.concat([table.subarray(0, 100), Buffer.from([0]), table.subarray(101)]),
      reason: "record 3 holds the byte 0x00, which no top ten holds" },
    { name: "unassigned.dat", bytes: Buffer.concat([table.subarray(0, 440), Buffer.from([0x81]), table.subarray(441)]),
      reason: "record 10 holds the byte 0x81, which no top ten holds" },
  ];
  for (const { name, bytes, reason } of bad) {
    await check(`${name}, which the game would not have written, is refused: ${reason}`, async () => {
      const file = path.join(downloads, name);
      fs.writeFileSync(file, bytes);
      const said = await importFile(page, file);
      assert.equal(said, `The top ten could not be read from "${name}": ${reason}. The stored top ten is unchanged.`);
      assert.deepEqual(await storedBytes(page), table);
    });
  }

  // Printable, 450 bytes, yet no score, date or blank slot as the game
  // writes them.
  const junk = Buffer.from(Array.from({ length: 450 }, (_, n) => 0x20 + ((n * 37) % 95)));
  await check("450 printable bytes of junk are refused: the first record's score is not a score", async () => {
    const file = path.join(downloads, "junk.dat");
    fs.writeFileSync(file, junk);
    assert.equal(await importFile(page, file), 'The top ten could not be read from "junk.dat": the score of '
      + "record 1 is not written as the game writes scores. The stored top ten is unchanged.");
    assert.deepEqual(await storedBytes(page), table);
  });

  const empty = path.join(downloads, "empty.dat");
  fs.writeFileSync(empty, Buffer.alloc(0));
  const askEmpty = 'Replace the top ten kept here with the one in "empty.dat", which holds no score?';
  await check("a zero-byte file over a table of scores asks first; No leaves the table as it was", async () => {
    assert.equal(await importFile(page, empty, "No"), askEmpty);
    assert.deepEqual(await storedBytes(page), table);
  });

  // In a page of its own: Firefox's download of the export above leaves the
  // first page's window without the keyboard.
  await check("the question's default is No: Enter and Escape keep the table", async () => {
    const asked = await browser.newPage();
    await asked.goto(`${server.address}/?seed=7`);
    await ready(asked);
    for (const key of ["Enter", "Escape"]) {
      await chooseFile(asked, empty);
      await asked.waitForFunction(() => !document.getElementById("dialogs").hidden, { timeout: patience, polling: 50 });
      assert.equal(await panelText(asked, "dialog-text"), askEmpty);
      await asked.keyboard.press(key);
      await closed(asked);
      assert.deepEqual(await storedBytes(asked), table, key);
    }
    await asked.close();
  });

  await check("a table of fewer records, or none, replaces the stored one on Yes", async () => {
    const short = path.join(downloads, "short90.dat");
    fs.writeFileSync(short, table.subarray(0, 90));
    assert.deepEqual(await importFile(page, short, "Yes", "OK"), [
      'Replace the top ten kept here with the one in "short90.dat", which holds 2 scores?',
      'The top ten of "short90.dat" is stored.']);
    assert.deepEqual(await storedBytes(page), table.subarray(0, 90));
    assert.deepEqual(await importFile(page, empty, "Yes", "OK"), [askEmpty, 'The top ten of "empty.dat" is stored.']);
    assert.deepEqual(await storedBytes(page), Buffer.alloc(0));
  });

  await check("over a table without a score, Import asks nothing", async () => {
    const file = path.join(downloads, "one.dat");
    fs.writeFileSync(file, table.subarray(0, 45));
    assert.equal(await importFile(page, file), 'The top ten of "one.dat" is stored.');
    assert.deepEqual(await storedBytes(page), table.subarray(0, 45));
  });

  await check("Import waits while a game runs; Export does not", async () => {
    const press = presser(page, 1);
    assert.equal(await page.$eval("#import", (b) => b.disabled), false);
    await press(playButton);
    assert.equal(await panelText(page, "stat"), "Shots- 25");
    assert.equal(await page.$eval("#import", (b) => b.disabled), true);
    assert.equal(await page.$eval("#export", (b) => b.disabled), false);
    await press(quitButton);
    assert.equal(await page.$eval("#import", (b) => b.disabled), false);
  });
});
