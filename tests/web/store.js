// SPDX-License-Identifier: MIT
// The browser's top ten under strain, with real presses and keys: two tabs
// whose games end at the same moment keep both scores, a game ending while
// another tab holds the table's lock waits for it and ranks its score in the
// table as that tab left it, also when the news of that table never reaches
// its copy of the store; a browser that ended between the two writes of a
// store (killed, or its writes undone by hand), or a count lost by hand,
// never makes the next store wait; a lock kept too long, or a store the
// browser refuses, shows the player why in plain words and the game goes on;
// a stored table the game could not have written is said, keeps the top
// ten's grid and is not written back as it was; a clear waits for the lock
// as a save does.
// Usage: node store.js chromium|firefox 1 SITE_FOLDER [SHOTS_FOLDER]
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");
const { panelText, ready, presser, settled, runChecks, patience } = require("./harness");

// SHOTS_FOLDER, where given, keeps screenshots of the messages.
const [browserName, , site, shots] = process.argv.slice(2);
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

// The tests that hold the table's lock by hand hold it for as long as the
// machine takes: the page's patience with another tab stretches as theirs.
async function openPage(browser, address) {
  const page = await browser.newPage();
  await page.goto(`${address}/?seed=5`);
  await ready(page);
  await page.evaluate((ms) => { Vexle.store.patience = ms; }, patience);
  return page;
}

// The names in the stored table's records, best first, up to the first free one.
async function storedNames(page) {
  const stored = await page.evaluate(() => localStorage.getItem("vexle.dat")) || "";
  const names = [];
  for (let at = 0; at + 45 <= stored.length && stored.slice(at, at + 8).trim() !== ""; at += 45) {
    names.push(stored.slice(at + 25, at + 45).trimEnd());
  }
  return names;
}

// A table of one record, stored as a game of this page stores it.
function oneRecord(score, name) {
  return ` ${score}`.padStart(8, "0") + "2026-12-14  2:35P" + name.padEnd(20) + " ".repeat(405);
}
async function storeAsAGame(page, bytes) {
  await page.evaluate(async (table) => {
    await Vexle.store.lock();
    Vexle.store.write(table);
    Vexle.store.unlock();
    await navigator.locks.request("vexle.dat", () => {});  // once the write is counted
  }, bytes);
}

// IndexedDB's record of the page's writes, as it is, and put back.
const countRecord = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open("vexle", 1);
  request.onsuccess = () => {
    const read = request.result.transaction("writes").objectStore("writes").get("vexle.dat");
    read.onsuccess = () => { request.result.close(); resolve(read.result); };
  };
  request.onerror = () => reject(request.error);
}));
const putCountRecord = (page, record) => page.evaluate((kept) => new Promise((resolve, reject) => {
  const request = indexedDB.open("vexle", 1);
  request.onsuccess = () => {
    const transaction = request.result.transaction("writes", "readwrite");
    transaction.objectStore("writes").put(kept, "vexle.dat");
    transaction.oncomplete = () => { request.result.close(); resolve(); };
  };
  request.onerror = () => reject(request.error);
}), record);
const localRecord = (page) => page.evaluate(() => ["vexle.dat", "vexle.dat.writes"].map((key) => localStorage.getItem(key)));
const putLocalRecord = (page, [table, writes]) => page.evaluate((t, w) => {
  localStorage.setItem("vexle.dat", t);
  localStorage.setItem("vexle.dat.writes", w);
}, table, writes);

// A browser of the test's own on the profile folder, which outlives it; no
// sound is played in it. `storageOff`: Firefox with dom.storage.enabled off,
// Chromium with a profile that blocks every site's data.
async function ownBrowser(name, profile, { storageOff = false } = {}) {
  if (name === "firefox") {
    return puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
      userDataDir: profile, protocolTimeout: patience,
      extraPrefsFirefox: storageOff ? { "dom.storage.enabled": false } : {} });
  }
  if (storageOff) {
    fs.mkdirSync(path.join(profile, "Default"));
    fs.writeFileSync(path.join(profile, "Default", "Preferences"),
      JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
  }
  return puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, protocolTimeout: patience,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", `--user-data-dir=${profile}`] });
}
const newProfile = (name) => fs.mkdtempSync(path.join(os.tmpdir(), `vexle-${name}-store-`));
const storageRefusingBrowser = (name, profile) => ownBrowser(name, profile, { storageOff: true });
// A browser gone leaves its profile folder behind, which is of no more use.
function forget(profile) {
  try {
    fs.rmSync(profile, { recursive: true, force: true });
  } catch (error) {
    console.log(`   (its profile ${profile} stays: ${error.message})`);
  }
}

// No timer of a second or more fires in the page from here on: a store that
// waited for one would never end.
const withoutLongTimers = (page) => page.evaluate(() => {
  const setTimer = window.setTimeout;
  window.setTimeout = (run, ms, ...rest) => (ms >= 1000 ? 0 : setTimer(run, ms, ...rest));
});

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

  await check("a tab granted the lock before the last holder's table reached its copy ranks in that table", async () => {
    const [holder, waiter] = await twoTabs(browser, server.address);
    await waiter.bringToFront();
    await missToThePrompt(waiter, "Waiting tab");
    // The waiter's copy keeps showing the table as it was before the holder's
    // write, as a busy browser's can, and the news of it never arrives.
    await waiter.evaluate(() => {
      const stale = new Map(["vexle.dat", "vexle.dat.writes"].map((key) => [key, localStorage.getItem(key)]));
      const getItem = Storage.prototype.getItem;
      Storage.prototype.getItem = function (key) {
        return stale.has(key) ? stale.get(key) : getItem.call(this, key);
      };
    });
    await withoutLongTimers(waiter);
    const held = "00000 40" + "2026-12-14  2:35P" + "Holder".padEnd(20) + " ".repeat(405);
    await holder.evaluate(async (bytes) => {
      await Vexle.store.lock();
      Vexle.store.write(bytes);
    }, held);
    await waiter.mouse.click(...(await dialogButton(waiter, "OK")));
    await holder.waitForFunction(async () => (await navigator.locks.query()).pending.length === 1,
      { polling: 50 });
    await holder.evaluate(() => Vexle.store.unlock());
    await settled(waiter);
    const stored = await holder.evaluate(() => localStorage.getItem("vexle.dat"));
    assert.deepEqual([0, 45].map((at) => stored.slice(at + 25, at + 45).trimEnd()), ["Holder", "Waiting tab"]);
    await holder.close();
    await waiter.close();
  });

  // The last store's two writes, local storage's and IndexedDB's, as a
  // browser that ended between them leaves them, or its count lost by hand:
  // the next store ranks at once in the last table written whole.
  const losses = [
    { what: "the browser ended after keeping IndexedDB's write, not local storage's",
      lose: async (page, before) => putLocalRecord(page, before.local) },
    { what: "the browser ended after keeping local storage's write, not IndexedDB's",
      lose: async (page, before) => putCountRecord(page, before.counted) },
    { what: "vexle.dat.writes was removed by hand",
      lose: async (page) => page.evaluate(() => localStorage.removeItem("vexle.dat.writes")) },
    { what: "the site's local storage was cleared mid-game", atPrompt: true,
      lose: async (page) => page.evaluate(() => localStorage.clear()) },
  ];
  for (const { what, lose, atPrompt } of losses) {
    await check(`a store after ${what} ranks at once in the last table`, async () => {
      const page = await openPage(browser, server.address);
      await page.evaluate(() => localStorage.clear());
      await storeAsAGame(page, oneRecord(30, "Before"));
      const before = { local: await localRecord(page), counted: await countRecord(page) };
      await storeAsAGame(page, oneRecord(40, "Last"));
      if (!atPrompt) await lose(page, before);
      await missToThePrompt(page, "Next");
      if (atPrompt) await lose(page, before);
      await withoutLongTimers(page);
      await page.mouse.click(...(await dialogButton(page, "OK")));
      await settled(page);
      assert.deepEqual(await storedNames(page), ["Last", "Next"]);
      await page.close();
    });
  }

  // The browser killed at once after a store, before it has saved all of
  // it: whichever of the two writes it kept, the next store ranks at once.
  await check("a store after the browser was killed just after the last store ranks at once in a whole table", async () => {
    const profile = newProfile(browserName);
    const opened = [];
    // Firefox's driver puts the profile's preferences back once the browser
    // before has gone, while the next launch may already be copying them:
    // a launch that finds them missing for that moment is made again.
    const launch = async (tries = 5) => {
      try {
        return await ownBrowser(browserName, profile);
      } catch (error) {
        if (error.code !== "ENOENT" || tries === 1) throw error;
        await new Promise((later) => setTimeout(later, 200));
        return launch(tries - 1);
      }
    };
    const onProfile = async () => {
      const own = await launch();
      opened.push(own);
      return { own, page: await openPage(own, server.address) };
    };
    try {
      await killedAfterAStore(onProfile);
    } finally {
      for (const own of opened) await own.close().catch(() => {});
      forget(profile);
    }
  });
  async function killedAfterAStore(onProfile) {
    let { own, page } = await onProfile();
    await storeAsAGame(page, oneRecord(30, "Before"));
    await own.close();
    ({ own, page } = await onProfile());
    await storeAsAGame(page, oneRecord(40, "Last"));
    own.process().kill("SIGKILL");
    await new Promise((gone) => (own.process().exitCode !== null || own.process().signalCode ? gone()
      : own.process().once("exit", gone)));
    ({ own, page } = await onProfile());
    const counts = [(await localRecord(page))[1], await countRecord(page)].map((n) => n?.writes ?? n);
    await missToThePrompt(page, "Next");
    await withoutLongTimers(page);
    await page.mouse.click(...(await dialogButton(page, "OK")));
    await settled(page);
    const names = await storedNames(page);
    assert.ok(["Last,Next", "Before,Next"].includes(names.join()), `stored: ${names}`);
    console.log(`   (the killed browser kept the ${names[0] === "Last" ? "new" : "old"} table; writes counted in` +
      ` local storage ${counts[0]}, in IndexedDB ${counts[1]})`);
  }

  await check("a game ending while another tab keeps the table's lock too long says so, and the game goes on", async () => {
    const [holder, waiter] = await twoTabs(browser, server.address);
    await waiter.bringToFront();
    await missToThePrompt(waiter, "Waiting tab");
    await holder.evaluate(() => new Promise((granted) => {
      navigator.locks.request("vexle.dat", () => new Promise(() => granted()));
    }));
    await waiter.evaluate(() => { Vexle.store.patience = 500; });
    await waiter.mouse.click(...(await dialogButton(waiter, "OK")));
    await waiter.waitForFunction(() => document.getElementById("dialog-title").textContent === "Vexle game",
      { timeout: patience, polling: 50 });
    assert.equal(await panelText(waiter, "dialog-text"),
      'Your score could not be stored in "vexle.dat": another game kept it locked.');
    if (shots) await waiter.screenshot({ path: `${shots}/${browserName}-kept-locked.png` });
    await waiter.mouse.click(...(await dialogButton(waiter, "OK")));
    await settled(waiter);
    assert.equal(await waiter.$eval("#Playit", (b) => b.disabled), false);
    await holder.close();
    await waiter.close();
  });

  // Full: only writing fails, after the name is asked. Denied (a private
  // window, storage blocked): reading fails too, so no name is asked for.
  const refusals = [
    { what: "full", methods: ["setItem"], error: ["The quota has been exceeded.", "QuotaExceededError"], asksName: true,
      reason: "the browser's storage for this page is full" },
    { what: "denied", methods: ["getItem", "setItem"], error: ["The operation is insecure.", "SecurityError"],
      asksName: false, reason: "this browser does not let the page keep data" },
  ];
  for (const { what, methods, error, asksName, reason } of refusals) {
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
      assert.equal(await panelText(page, "dialog-text"), `Your score could not be stored in "vexle.dat": ${reason}.`);
      await page.mouse.click(...(await dialogButton(page, "OK")));
      await page.waitForSelector("#dialogs", { hidden: true });
      await settled(page);
      assert.equal(await page.$eval("#Playit", (b) => b.disabled), false);
      await presser(page, 1)(playButton);
      assert.equal(await panelText(page, "stat"), "Shots- 25");
      await page.close();
    });
  }
  // Storage off as Firefox turns it off (no localStorage at all) and as a
  // profile that blocks site data refuses it (reaching it throws), each in
  // this browser; and the browser's own setting, in a browser of its own.
  const storageOff = [
    { what: "turned off", off: () => Object.defineProperty(window, "localStorage", { get: () => null }) },
    { what: "blocked", off: () => Object.defineProperty(window, "localStorage", { get: () => {
      throw new DOMException("Access is denied for this document.", "SecurityError");
    } }) },
    { what: "off in the browser's settings", launch: storageRefusingBrowser },
  ];
  for (const { what, off, launch } of storageOff) {
    await check(`with storage ${what} the page says at load it keeps no top ten, plainly, and the game plays`, async () => {
      const profile = launch ? newProfile(browserName) : null;
      const own = launch ? await launch(browserName, profile) : null;
      try {
        await storageOffAtLoad(await (own || browser).newPage(), what, off);
      } finally {
        if (own) {
          await own.close();
          forget(profile);
        }
      }
    });
  }
  async function storageOffAtLoad(page, what, off) {
    if (off) await page.evaluateOnNewDocument(off);
    await page.goto(`${server.address}/?seed=5`);
    await ready(page);
    assert.equal(await page.$eval("#storeline", (line) => line.hidden), false);
    assert.equal(await panelText(page, "storeline"),
      "No top ten is kept for this page: this browser does not let the page keep data. The game still plays.");
    if (shots) await page.screenshot({ path: `${shots}/${browserName}-storage-${what.replace(/\W+/g, "-")}.png` });
    const press = presser(page, 1);
    await press(playButton);
    for (let shot = 0; shot < 25; ++shot) await press([440, 355]);
    await page.waitForFunction(() => document.getElementById("dialog-title").textContent === "Vexle game");
    assert.equal(await panelText(page, "dialog-text"),
      'Your score could not be stored in "vexle.dat": this browser does not let the page keep data.');
    if (shots) await page.screenshot({ path: `${shots}/${browserName}-storage-${what.replace(/\W+/g, "-")}-game-end.png` });
    assert.doesNotMatch(await page.evaluate(() => document.body.innerText), /Error|TypeError|null|undefined/);
    await page.mouse.click(...(await dialogButton(page, "OK")));
    await settled(page);
    await press(playButton);
    assert.equal(await panelText(page, "stat"), "Shots- 25");
    await page.close();
  }

  await check("with storage at hand the page says nothing under the panel", async () => {
    const page = await openPage(browser, server.address);
    assert.equal(await page.$eval("#storeline", (line) => line.hidden), true);
    await page.close();
  });
  // Tables put into the store by hand, as the game could not have written
  // them, and the first record as the top ten shows it and the next game
  // writes it back: a tab or line end as a blank, any other stray byte or a
  // character above 0xFF as '?'; random bytes (record 10 left free, so the
  // next score enters) keep ten rows.
  const randomBytes = (() => {
    let seed = 40;
    const next = () => { seed = (seed * 1103515245 + 12345) % 2147483648; return (seed >> 16) & 0xff; };
    const bytes = Array.from({ length: 450 }, next).map((b) => String.fromCharCode(b)).join("");
    return bytes.slice(0, 405) + " ".repeat(8) + bytes.slice(413);
  })();
  const damaged = [
    { what: "a tab and a line end", stored: "00000 12" + "2026-12-14\n 2:35P" + "Ann\tB".padEnd(20) + " ".repeat(405),
      shown: ["12", "2026-12-14  2:35P", "Ann B".padEnd(20)],
      note: "record 1 holds the byte 0x0A, which no top ten holds" },
    { what: "characters above 0xFF", stored: "00000 12" + "2026-12-14  2:35P" + "Zo\u00eb \u20ac\u2603\ud83d\ude00".padEnd(20) + " ".repeat(405),
      shown: ["12", "2026-12-14  2:35P", "Zo\u00eb ????".padEnd(20)],
      note: "record 1 holds the character U+20AC, which no byte holds" },
    { what: "NUL and a byte Windows-1252 lacks", stored: "00000 12" + "2026-12-14  2:35P" + "A\u0000B\u0081C".padEnd(20) + " ".repeat(405),
      shown: ["12", "2026-12-14  2:35P", "A?B?C".padEnd(20)],
      note: "record 1 holds the byte 0x00, which no top ten holds" },
    { what: "450 random bytes", stored: randomBytes },
    { what: "a short table cut mid-record", stored: oneRecord(12, "Ann").slice(0, 60),
      shown: ["12", "2026-12-14  2:35P", "Ann".padEnd(20)], note: "its last record is cut short" },
    { what: "a table the game wrote", stored: oneRecord(12, "Ann"), shown: ["12", "2026-12-14  2:35P", "Ann".padEnd(20)] },
  ];
  const topTenButton = [pixels(3960 + 700), pixels(5400 + 120)];
  // Bytes 0x20 to 0xFF but for 0x7F and those Windows-1252 leaves unassigned.
  const storable = /^[\x20-\x7e\x80\x82-\x8c\x8e\x91-\x9c\x9e-\xff]*$/;
  for (const { what, stored, shown, note } of damaged) {
    await check(`a stored table with ${what} keeps the top ten's grid, says so, and is written back as a record holds it`, async () => {
      const page = await openPage(browser, server.address);
      await page.evaluate((bytes) => localStorage.setItem("vexle.dat", bytes), stored);
      await page.reload();
      await ready(page);
      await page.evaluate((ms) => { Vexle.store.patience = ms; }, patience);
      await presser(page, 1)(topTenButton);
      await page.waitForSelector("#window-topten:not([hidden])");
      const cells = await page.$$eval("#topten-rows .cell", (all) => all.map((c) => [c.textContent, c.parentElement.rowIndex]));
      assert.equal(cells.length, 30);
      assert.equal(new Set(cells.map(([, row]) => row)).size, 10, "ten rows");
      if (shown) assert.deepEqual(cells.slice(0, 3).map(([text]) => text), shown);
      const said = await page.$eval("#topten-damaged", (line) => (line.hidden ? "" : line.textContent));
      if (what === "450 random bytes") {
        assert.match(said, /^The top ten in "vexle.dat" is not one this game wrote: .+\.$/);
      } else {
        assert.equal(said, note ? `The top ten in "vexle.dat" is not one this game wrote: ${note}.` : "");
      }
      if (shots) await page.screenshot({ path: `${shots}/${browserName}-topten-${what.replace(/\W+/g, "-")}.png` });
      const window = await page.$eval("#window-topten", (w) => {
        const r = w.getBoundingClientRect();
        return [r.x + r.width / 2, r.y + r.height / 2];
      });
      await page.mouse.click(...window);
      await page.waitForSelector("#window-topten", { hidden: true });
      await missToThePrompt(page, "Next");
      await page.mouse.click(...(await dialogButton(page, "OK")));
      await settled(page);
      const written = await page.evaluate(() => localStorage.getItem("vexle.dat"));
      assert.equal(written.length, 450);
      assert.match(written, storable);
      if (shown) assert.equal(written.slice(25, 45), shown[2].replace(/[^\x00-\xff]/g, "?"));
      await page.close();
    });
  }
  // A save and a clear from two tabs, queued in either order behind a third
  // tab that holds the table's lock and stores while it does: each waits its
  // turn, so the last of them decides the table, whole.
  const clearButton = [pixels(5400 + 600), pixels(5400 + 127)];
  const pending = (page) => page.evaluate(async () => (await navigator.locks.query()).pending.length);
  const queueings = {
    save: async (page) => {
      await page.bringToFront();
      await missToThePrompt(page, "Saver");
      await page.mouse.click(...(await dialogButton(page, "OK")));
    },
    clear: async (page) => {
      await page.bringToFront();
      await presser(page, 1)(clearButton);
      await page.waitForSelector("#dialogs:not([hidden])");
      assert.equal(await panelText(page, "dialog-text"), "Clear the top ten?");
      await page.mouse.click(...(await dialogButton(page, "Yes")));
    },
  };
  for (const [order, outcome] of [[["save", "clear"], []], [["clear", "save"], ["Saver"]]]) {
    await check(`a ${order.join(" and a ")} queued behind another tab's store each take the lock in turn`, async () => {
      const [holder, first] = await twoTabs(browser, server.address);
      const second = await openPage(browser, server.address);
      await holder.evaluate(async (bytes) => {
        await Vexle.store.lock();
        Vexle.store.write(bytes);
      }, oneRecord(40, "Holder"));
      await queueings[order[0]](first);
      await holder.waitForFunction(async () => (await navigator.locks.query()).pending.length === 1, { polling: 50 });
      await queueings[order[1]](second);
      await holder.waitForFunction(async () => (await navigator.locks.query()).pending.length === 2, { polling: 50 });
      assert.deepEqual(await storedNames(holder), ["Holder"]);
      await holder.evaluate(() => Vexle.store.unlock());
      await settled(first);
      await settled(second);
      assert.equal(await pending(holder), 0);
      assert.deepEqual(await storedNames(holder), outcome);
      for (const page of [holder, first, second]) await page.close();
    });
  }
});
