// SPDX-License-Identifier: MIT
// What the browser tests share: the page served from its folder on
// 127.0.0.1, a headless browser of Debian's with a fresh profile, and the
// test page's ticks stepped.
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

// Every wait is how long a busy machine may take before the test gives up,
// stretched by the suite's time factor: VEXLE_TEST_TIME_FACTOR (set by CTest)
// times the load average per core when that is above one.
function timeFactor() {
  const set = /^[1-9][0-9]*$/.test(process.env.VEXLE_TEST_TIME_FACTOR || "")
    ? Math.min(Number(process.env.VEXLE_TEST_TIME_FACTOR), 100) : 1;
  const cores = os.availableParallelism ? os.availableParallelism() : os.cpus().length;
  const busyness = Math.min(Math.max(Math.round(os.loadavg()[0] / Math.max(cores, 1)), 1), 20);
  return set * busyness;
}
const patience = 30000 * timeFactor();

const types = {
  ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".wav": "audio/wav", ".xpm": "image/x-xpixmap", ".png": "image/png", ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
};

// A request's path, or null for one no file has ("//", a broken %-escape).
function pathOf(address) {
  try {
    return decodeURIComponent(new URL(address, "http://x").pathname);
  } catch {
    return null;
  }
}

function servePage(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = pathOf(request.url);
    if (name === null) {
      response.writeHead(400).end();
      return;
    }
    const file = path.join(root, name.endsWith("/") ? `${name}index.html` : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      response.end(bytes);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ address: `http://127.0.0.1:${server.address().port}`, close: () => server.close() });
    });
  });
}

// A sound server of the test's own that plays into nothing: Firefox runs
// Web Audio only where it finds an output (Chromium's headless shell always
// has one). Ends with the test, or idle after the test was killed.
async function startSoundServer() {
  const runtime = fs.mkdtempSync(path.join(os.tmpdir(), "vexle-sound-"));
  fs.chmodSync(runtime, 0o700);
  const server = spawn("pulseaudio", ["-n", "--daemonize=no", `--exit-idle-time=${Math.ceil(patience / 1000)}`,
    "-L", "module-native-protocol-unix", "-L", "module-null-sink sink_name=vexle"],
  { env: { ...process.env, XDG_RUNTIME_DIR: runtime, HOME: runtime }, stdio: "ignore" });
  server.unref();
  const gone = new Promise((resolve) => server.on("error", (error) => resolve(error.message))
    .on("exit", (code, signal) => resolve(`it ended (${code ?? signal})`)));
  const socket = path.join(runtime, "pulse", "native");
  const until = Date.now() + patience;
  while (!fs.existsSync(socket)) {
    const ended = await Promise.race([gone, new Promise((r) => setTimeout(() => r(null), 50))]);
    if (ended !== null) throw new Error(`the sound server did not start: ${ended}`);
    if (Date.now() > until) throw new Error("the sound server did not start in time");
  }
  process.on("exit", () => {
    server.kill();
    fs.rmSync(runtime, { recursive: true, force: true });
  });
  return `unix:${socket}`;
}

// `downloads`: the folder Firefox saves downloads in, unasked (Chromium is
// told per page); `firefoxPrefs`: more of Firefox's preferences.
async function launchBrowser(name, { downloads, firefoxPrefs = {} } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `vexle-${name}-`));
  if (name === "firefox") {
    const sound = await startSoundServer();
    const downloadPrefs = downloads ? {
      "browser.download.dir": downloads, "browser.download.folderList": 2,
      "browser.download.useDownloadDir": true, "browser.download.always_ask_before_handling_new_types": false,
    } : {};
    return patientPages(await puppeteer.launch({
      browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
      userDataDir: profile, timeout: patience, protocolTimeout: patience,
      env: { ...process.env, PULSE_SERVER: sound },
      extraPrefsFirefox: { "media.autoplay.default": 0, ...downloadPrefs, ...firefoxPrefs },
    }));
  }
  return patientPages(await puppeteer.launch({
    executablePath: "/usr/bin/chromium", headless: true, timeout: patience, protocolTimeout: patience,
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--no-first-run", `--user-data-dir=${profile}`],
  }));
}

// Every page the browser opens waits, where a test names no limit, as long
// as the suite's time factor allows.
function patientPages(browser) {
  const newPage = browser.newPage.bind(browser);
  browser.newPage = async (...options) => {
    const page = await newPage(...options);
    page.setDefaultTimeout(patience);
    return page;
  };
  return browser;
}

async function ready(page) {
  await page.waitForSelector("body[data-ready=yes]", { timeout: patience });
}

// Plays ticks; a tick that ends the game leaves its dialog open, so the step
// is not waited for beyond starting it.
async function step(page, count) {
  await page.evaluate((n) => Vexle.step(n), count);
}

// Until the game has finished what it was doing: no dialog open, no wait for
// the table's lock.
async function settled(page) {
  // Polled, not per frame: a tab in the background draws no frames.
  await page.waitForFunction(() => !Vexle.busy && !Vexle.dialogOpen, { timeout: patience, polling: 50 });
}

// Where the page inside a frame of `page` starts on `page`.
async function frameOffset(page, frame) {
  if (frame === page) return [0, 0];
  return (await frame.frameElement()).evaluate((element) => {
    const box = element.getBoundingClientRect();
    return [box.left + element.clientLeft, box.top + element.clientTop];
  });
}

// The middle of an element of the page (in a frame of `page`), on `page`.
async function centreOnPage(page, selector, { frame = page } = {}) {
  const [x, y] = await frame.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return [box.x + box.width / 2, box.y + box.height / 2];
  });
  const [left, top] = await frameOffset(page, frame);
  return [left + x, top + y];
}

// Where a point of the panel (in its pixels) is on the page, in CSS pixels,
// as the page has laid itself out in its space: the field's corner and the
// panel's scale, read from the page. `frame`: the page inside an iframe of
// `page`, whose points are then the outer page's.
async function fieldToPage(page, { frame = page } = {}) {
  const [left, top, perPixel] = await frame.$eval("#field", (field) => {
    const box = field.getBoundingClientRect();
    return [box.left, box.top, box.width / 443];
  });
  const offset = await frameOffset(page, frame);
  return ([x, y]) => [offset[0] + left + x * perPixel, offset[1] + top + y * perPixel];
}

// A press in the middle of the panel's pixel (x, y).
function presser(page, { frame = page } = {}) {
  return async ([x, y]) => {
    const toPage = await fieldToPage(page, { frame });
    await page.mouse.click(...toPage([x + 0.5, y + 0.5]));
  };
}

// The colours the screen shows in a rectangle of the page (left, top, right,
// bottom in CSS pixels), from a screenshot at the screen's own pixels, with
// no screen pixel the rectangle covers only in part; and its width in them.
async function coloursShown(page, box) {
  const png = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (shot, [left, top, right, bottom]) => {
    const image = new Image();
    image.src = `data:image/png;base64,${shot}`;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const ratio = image.naturalWidth / window.innerWidth;
    const [x, y] = [Math.round(left * ratio), Math.round(top * ratio)];
    const [width, height] = [Math.floor(right * ratio + 0.1) - x, Math.floor(bottom * ratio + 0.1) - y];
    const data = context.getImageData(x, y, width, height).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) {
      colours.add(((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]).toString(16).padStart(6, "0"));
    }
    return { colours: [...colours], width };
  }, png, box);
}

async function panelText(page, id) {
  return page.$eval(`#${id}`, (element) => element.textContent);
}

// Serves the page, opens the browser (with the options of launchBrowser, if
// given) and runs the checks that `body` makes with check(what, run), one
// line each; prints the closing line CTest reads and fails the run on the
// first check that fails.
async function runChecks(browserName, site, ...rest) {
  const body = rest.pop();
  const server = await servePage(site);
  const browser = await launchBrowser(browserName, rest[0]);
  let passed = 0;
  const check = async (what, run) => {
    await run();
    console.log(`ok: ${what}`);
    passed += 1;
  };
  try {
    await body({ browser, server, check });
    console.log(`${passed} passed, 0 failed`);
  } catch (error) {
    console.error(error);
    console.log(`${passed} passed, 1 failed`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
  }
}

module.exports = { runChecks, settled, launchBrowser, servePage, pathOf, step, panelText, ready, patience, fieldToPage, presser, coloursShown, centreOnPage };
