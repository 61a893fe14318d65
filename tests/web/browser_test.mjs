// The web edition as a phone player meets it, in headless Chromium with real touch
// events: the comic, the menu, the level select, "First Steps" walked and jumped by
// the on-screen buttons into the next level, then the page loaded again with the
// progress kept. Every step is checked by the picture's pixels and the game's log.
//
//   node tests/web/browser_test.mjs [build/web]
// CHROMIUM names the browser when it is not "chromium" on the PATH.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import puppeteer from "puppeteer-core";

import { decodePng } from "./png.mjs";

const webDir = path.resolve(process.argv[2] || process.env.VX_WEB_OUT || "build/web");
const W = 1280, H = 720;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on the PATH (set CHROMIUM)");
}

// The page's files, on this machine only.
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(dir, name === "/" ? "index.html" : path.normalize(name));
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let server, browser, page, cdp, base;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vexmoor-browser-"));
let log = [];  // {t, text}: the game's log and the page's messages, since the last load
let loadStart = 0;

async function open() {
  browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: "new",
    userDataDir: profile,  // kept across the reload: IndexedDB lives here
    args: [
      "--enable-unsafe-swiftshader",  // WebGL 2 in software
      "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
      `--window-size=${W},${H}`,
      // Chromium refuses to start as root with its sandbox on.
      ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
    ],
  });
  page = await browser.newPage();
  await page.setViewport({ width: W, height: H, hasTouch: true });
  page.on("console", (m) => log.push({ t: Date.now() - loadStart, text: m.text() }));
  page.on("pageerror", (e) => log.push({ t: Date.now() - loadStart, text: "page error: " + e.message }));
  cdp = await page.createCDPSession();
}

async function load() {
  log = [];
  loadStart = Date.now();
  await page.goto(base, { waitUntil: "load" });
}

function logText() {
  return log.map((l) => `${l.t} ms: ${l.text}`).join("\n");
}

// Waits for a line of the game's log; its time since the page load began.
async function logged(line, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    const hit = log.find((l) => l.text === line);
    if (hit) return hit.t;
    if (Date.now() > end) assert.fail(`no log line "${line}" within ${ms} ms; the log:\n${logText()}`);
    await sleep(25);
  }
}
const sceneShown = (name, ms) => logged(`Scene on screen: ${name}`, ms);

// Fingers on the screen, in page pixels (top-left origin): every finger down at once.
async function touch(type, points) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
}
async function tap(x, y) {
  await touch("touchStart", [[x, y]]);
  await sleep(120);
  await touch("touchEnd", []);
}

async function shot(name) {
  const file = path.join(profile, `${name}.png`);
  await page.screenshot({ path: file });
  if (process.env.VX_WEB_SHOTS) fs.copyFileSync(file, path.join(process.env.VX_WEB_SHOTS, `${name}.png`));
  return decodePng(fs.readFileSync(file));
}

// Lit: some pixel within 3 of (x, y) is light; dark: every one is.
const lit = (img, x, y) => near(img, x, y).some((g) => g > 160);
const dark = (img, x, y) => near(img, x, y).every((g) => g < 60);
function near(img, x, y) {
  const out = [];
  for (let dy = -3; dy <= 3; dy++) for (let dx = -3; dx <= 3; dx++) out.push(img.grey(x + dx, y + dy));
  return out;
}
function expectPicture(img, what, { lightAt = [], darkAt = [] }) {
  assert.equal(img.width, W, "screenshot width");
  for (const [x, y] of lightAt) assert.ok(lit(img, x, y), `${what}: nothing drawn at (${x}, ${y})`);
  for (const [x, y] of darkAt) assert.ok(dark(img, x, y), `${what}: something drawn at (${x}, ${y}) that should be empty`);
}
// How many light pixels a box holds.
function lightIn(img, x0, y0, x1, y1) {
  let n = 0;
  for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) n += img.grey(x, y) > 160;
  return n;
}

// Where the phone's controls sit (the bottom corners), and the menu's and select's
// buttons, as the scenes lay them out on a 16:9 screen.
const LEFT = [75, 660], RIGHT = [203, 660], JUMP = [1203, 660];
const touchControls = [[RIGHT[0], RIGHT[1] - 47], [JUMP[0], JUMP[1] - 47], [JUMP[0] + 47, JUMP[1]]];
const PLAY = [640, 340];
const cell = (i) => [160 + 136 * i, 210];  // the level select's first row
// A cell's inside, clear of its frame.
const cellInside = (img, i) => lightIn(img, cell(i)[0] - 40, 170, cell(i)[0] + 40, 250);

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, "index.html")), `no page in ${webDir}: run make web first`);
  server = await serve(webDir);
  base = `http://127.0.0.1:${server.address().port}/`;
  await open();
});
after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

test("the web edition, by touch, from the comic to the second level and back after a reload", async (t) => {
  await t.test("a fresh page shows the comic", async (step) => {
    await load();
    // A first run draws one menu frame, then asks for the comic.
    const menuAt = await sceneShown("Menu");
    step.diagnostic(`fresh page: first menu frame ${menuAt} ms after the load began`);
    await sceneShown("Comics");
    await sleep(500);
    const img = await shot("comic");
    // The first panel's frame, the gap beside it.
    expectPicture(img, "comic", { lightAt: [[10, 180]], darkAt: [[640, 180], [640, 500]] });
  });

  await t.test("taps move the comic on to the menu", async () => {
    // The menu passes by once before the comic on a first run; the one that counts comes after it.
    const comicAt = await sceneShown("Comics");
    const menuAfterComic = () => log.find((l) => l.text === "Scene on screen: Menu" && l.t > comicAt);
    const tapsFrom = Date.now();
    for (let i = 0; i < 12 && !menuAfterComic(); i++) {
      await tap(900, 500);
      await sleep(300);
    }
    assert.ok(menuAfterComic(), `taps did not end the comic; the log:\n${logText()}`);
    // The comic alone takes a panel's time per panel; taps are quicker.
    assert.ok(Date.now() - tapsFrom < 6000, "the comic ran its own time: taps did not move it on");
    await sleep(500);
    const img = await shot("menu");
    // The Play button's frame, its empty inside above the word, the title's letters' row.
    expectPicture(img, "menu", { lightAt: [[481, 340], [799, 340]], darkAt: [[520, 318], [640, 260]] });
    assert.ok(lightIn(img, 400, 110, 880, 210) > 5000, "menu: no title drawn");
  });

  await t.test("Play opens the level select, only the first level open", async () => {
    await tap(...PLAY);
    await sleep(700);
    const img = await shot("select");
    // The cells' frames; where the menu's Play button was, the gap between two cells.
    expectPicture(img, "level select", { lightAt: [[cell(0)[0] - 55, 210], [cell(1)[0] - 55, 210]], darkAt: [[636, 345]] });
    // Locked cells look alike (a padlock each); the open first one shows its number.
    assert.ok(Math.abs(cellInside(img, 1) - cellInside(img, 2)) < 30, "level select: levels 2 and 3 should both be locked");
    assert.ok(Math.abs(cellInside(img, 0) - cellInside(img, 1)) > 100, "level select: level 1 should be open");
  });

  let level;
  await t.test("level 1 loads First Steps, with the phone's controls", async () => {
    await tap(...cell(0));
    await sceneShown("First Steps");
    await sleep(700);
    level = await shot("first-steps");
    // The floor's top edge across the room, the player standing at its left end.
    expectPicture(level, "First Steps", { lightAt: [[400, 617], [900, 617], ...touchControls], darkAt: [[400, 450]] });
    assert.ok(lightIn(level, 100, 550, 160, 612) > 300, "First Steps: the player is not at the start");
  });

  await t.test("the on-screen arrow walks the player, the jump button takes the step, the door leads on", async () => {
    // Right held by one finger; the other taps jump now and then, as a player does.
    await touch("touchStart", [RIGHT]);
    await sleep(800);
    const walking = await shot("walking");
    assert.ok(lightIn(walking, 100, 550, 160, 612) < 100, "the player did not walk away from the start");
    const end = Date.now() + 20000;
    while (!log.some((l) => l.text === "Scene on screen: Early Jump") && Date.now() < end) {
      await touch("touchMove", [RIGHT, JUMP]);
      await sleep(150);
      await touch("touchMove", [RIGHT]);
      await sleep(350);
    }
    await touch("touchEnd", []);
    await sceneShown("Early Jump", 1000);
    await sleep(500);
    const img = await shot("early-jump");
    expectPicture(img, "Early Jump", { lightAt: touchControls });
    assert.ok(lightIn(img, 0, 0, W, 40) > 100, "Early Jump: no level name at the top");
  });

  await t.test("after a reload the comic is not shown again and level 2 is open", async (step) => {
    await load();
    const menuAt = await sceneShown("Menu");
    step.diagnostic(`reloaded page: first menu frame ${menuAt} ms after the load began`);
    await sleep(1000);
    assert.ok(!log.some((l) => l.text === "Scene on screen: Comics"), "the comic came again: the first run was not kept");
    await tap(...PLAY);
    await sleep(700);
    const img = await shot("select-again");
    assert.ok(Math.abs(cellInside(img, 1) - cellInside(img, 2)) > 100, "level 2 still looks locked after the reload");
    await tap(...cell(1));
    await sceneShown("Early Jump");
  });

  assert.ok(!log.some((l) => /^page error/.test(l.text)), `the page failed:\n${logText()}`);
});
