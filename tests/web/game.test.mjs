// The browser build played in headless Chromium with software WebGL, as a player on a phone
// would: the menu, taps through the privacy notice, the level selection and the mission dialog,
// the on-screen controls those taps bring up in level 1, a few seconds of level 1 and what it
// draws, Escape and a freed pointer pausing the hunt, the canvas following the page, a second
// tab on the same save, and a reload that keeps the save. Any console error or uncaught exception in the
// game's page fails the run. Run from the repository with build/web built (scripts/test.sh).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser } from "./browser.mjs";
import { serveFolder } from "./server.mjs";

const kPage = join(dirname(fileURLToPath(import.meta.url)), "../../build/web");
// Where the run leaves its screenshot, to look at.
const kShots = join(dirname(fileURLToPath(import.meta.url)), "../../build/web-test");
// Generous: software WebGL on a loaded machine is slow, and the first level builds its
// navigation mesh on the page's one thread.
const kLongWait = 180_000;

let server;
let browser;
let page;
const problems = [];
// What the game wrote to the first tab's console, in order.
const logLines = [];

function watch(target) {
  target.on("console", (message) => {
    if (message.type() === "error") {
      problems.push(`console error: ${message.text()}`);
    }
    if (target === page) {
      logLines.push(message.text());
    }
  });
  target.on("pageerror", (error) => problems.push(`uncaught: ${error.message}`));
}

const scene = () => page.evaluate(() => Module.UTF8ToString(Module._tallgrass_active_scene()));

// The object's rect on the page in CSS pixels, or null while no active object has that path.
function objectRect(path) {
  return page.evaluate((objectPath) => {
    const out = Module._malloc(16);
    const found = Module.ccall("tallgrass_object_rect", "number", ["string", "number"], [
      objectPath,
      out,
    ]);
    const [x, y, width, height] = Module.HEAPF32.subarray(out / 4, out / 4 + 4);
    Module._free(out);
    if (!found) {
      return null;
    }
    const canvas = document.getElementById("canvas").getBoundingClientRect();
    return { x: canvas.left + x, y: canvas.top + y, width, height };
  }, path);
}

const storedValues = () =>
  page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._tallgrass_stored_values())));

const waitForScene = (name) =>
  page.waitForFunction(
    (wanted) =>
      window.Module?._tallgrass_active_scene &&
      Module.UTF8ToString(Module._tallgrass_active_scene()) === wanted,
    { timeout: kLongWait, polling: 100 },
    name
  );

// Waits until an active object with the path `path` is there (`shown`) or is not.
async function waitForShown(path, shown) {
  await page.waitForFunction(
    (objectPath, wanted) => {
      const out = Module._malloc(16);
      const found = Module.ccall("tallgrass_object_rect", "number", ["string", "number"], [
        objectPath,
        out,
      ]);
      Module._free(out);
      return found === (wanted ? 1 : 0);
    },
    { timeout: kLongWait, polling: 100 },
    path,
    shown
  );
}

async function waitForObject(path) {
  await waitForShown(path, true);
  return objectRect(path);
}

// Waits until no active object has the path `path`.
async function waitUntilGone(path) {
  await waitForShown(path, false);
}

// Waits until the game has stepped `count` more frames.
async function waitForFrames(count) {
  const from = await page.evaluate(() => Module._tallgrass_frame_count());
  await page.waitForFunction((until) => Module._tallgrass_frame_count() >= until, {
    timeout: kLongWait,
    polling: 50,
  }, from + count);
}

// A finger's tap in the middle of the button at `path`, once it is on screen.
async function tap(path) {
  const rect = await waitForObject(path);
  await page.touchscreen.tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

// Hides the page as a phone does when another app comes in front, and shows it again.
async function hideAndShow() {
  await page.evaluate((hidden) => {
    for (const state of [true, false]) {
      Object.defineProperty(document, "hidden", { value: state, configurable: true });
      Object.defineProperty(document, "visibilityState", {
        value: state ? "hidden" : "visible",
        configurable: true,
      });
      document.dispatchEvent(new Event("visibilitychange"));
    }
  });
}

// Waits until every commit the page has made is in IndexedDB; returns how many there were.
async function waitUntilDurable() {
  await page.waitForFunction(
    () => {
      const save = Module.tallgrassSave;
      return !save.syncing && save.durableCommits === save.commits;
    },
    { timeout: kLongWait, polling: 50 }
  );
  return page.evaluate(() => Module.tallgrassSave.commits);
}

// The share of the pixels of a screenshot's area (CSS pixels) for which `test` holds, with
// colours as 0..1 channels; counted in the page, which decodes the PNG.
function shareOfPixels(png, area, test) {
  return page.evaluate(
    async (base64, box, testSource) => {
      const image = new Image();
      image.src = `data:image/png;base64,${base64}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const { data } = context.getImageData(box.x, box.y, box.width, box.height);
      const holds = new Function("r", "g", "b", `return ${testSource};`);
      let count = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (holds(data[i] / 255, data[i + 1] / 255, data[i + 2] / 255)) {
          count += 1;
        }
      }
      return count / (data.length / 4);
    },
    png,
    area,
    test
  );
}

before(async () => {
  assert.ok(existsSync(join(kPage, "index.html")), "build/web is built (scripts/build-web.sh)");
  server = await serveFolder(kPage);
  browser = await launchBrowser();
  page = await browser.newPage();
  watch(page);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

test("the page opens on the main menu with its privacy notice", async () => {
  const opened = Date.now();
  await page.goto(server.url);
  await page.waitForFunction(() => window.tallgrassStarted === true, { timeout: kLongWait });
  await waitForScene("MainMenu");
  await waitForObject("AcceptPrivacyPolicy");
  console.log(`figure: page open to the menu in ${Date.now() - opened} ms`);
  const bar = await page.$eval("#loading", (loading) => ({
    shown: getComputedStyle(loading).display,
    filled: document.getElementById("loading-bar").style.width,
  }));
  assert.equal(bar.filled, "100%", "the loading bar filled as the data came in");
  assert.equal(bar.shown, "none", "and it is gone once the game runs");
});

test("hiding the page commits the save to IndexedDB", async () => {
  await tap("AcceptPrivacyPolicy");
  await page.waitForFunction(() => Module._tallgrass_stored_values && true);
  await page.waitForFunction(
    () => JSON.parse(Module.UTF8ToString(Module._tallgrass_stored_values())).AcceptPrivacy === 1,
    { timeout: kLongWait, polling: 100 }
  );
  assert.equal(await objectRect("AcceptPrivacyPolicy"), null, "the notice is closed");
  const before = await page.evaluate(() => Module.tallgrassSave.commits);
  await hideAndShow();
  const commits = await waitUntilDurable();
  assert.ok(commits > before, "the hidden page committed");
});

test("a second tab on the same save is refused with the store's message", async () => {
  const second = await browser.newPage();
  try {
    await second.goto(server.url);
    await second.waitForFunction(
      () => document.getElementById("message").textContent.length > 0,
      { timeout: kLongWait }
    );
    const message = await second.$eval("#message", (box) => box.textContent);
    assert.match(message, /the save folder '\/save\/tallgrass' is in use by another Tallgrass process/);
    assert.notEqual(await second.evaluate(() => window.tallgrassStarted), true);
  } finally {
    await second.close();
  }
  assert.equal(await scene(), "MainMenu", "the first tab plays on");
});

test("taps through the level selection and the mission dialog into level 1", async () => {
  await tap("btn_Play");
  await tap("btnSelectLevel1");
  const tapped = Date.now();
  await tap("playbutton");
  await waitForScene("GamePlay");
  await waitForObject("finalEnemyShowText");
  console.log(`figure: mission start to control in level 1 in ${Date.now() - tapped} ms`);
  const navigation = logLines.filter((line) => line.includes("Navigation"));
  assert.ok(
    navigation.some((line) => line.includes("Navigation mesh read from /data/navcache/")),
    `level 1 reads the navigation mesh the game ships: ${navigation.join(" | ")}`
  );
  assert.ok(
    !navigation.some((line) => line.includes("Navigation mesh built")),
    "and never builds one on the page's thread"
  );
});

test("a player who taps sees the on-screen controls in level 1", async () => {
  // Every way into the level was a tap: the controls are up from the start.
  assert.notEqual(await objectRect("Canvas/pnGamePlay/TouchControls/Fire"), null, "shown at once");
  // One more tap on free screen, as a player looks about.
  const { width, height } = page.viewport();
  await page.touchscreen.tap(width * 0.5, height * 0.3);
  const fire = await waitForObject("Canvas/pnGamePlay/TouchControls/Fire");
  assert.ok(fire.width > 40, "Fire is a thumb wide");
  // Still there a moment later: the tap's own mouse events do not count as the mouse played.
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.notEqual(await objectRect("Canvas/pnGamePlay/TouchControls/Fire"), null);
  const png = await page.screenshot({ encoding: "base64" });
  mkdirSync(kShots, { recursive: true });
  writeFileSync(join(kShots, "level1-touch.png"), Buffer.from(png, "base64"));
  // The round face's light rim is drawn where the control is.
  const box = {
    x: Math.round(fire.x),
    y: Math.round(fire.y),
    width: Math.round(fire.width),
    height: Math.round(fire.height),
  };
  assert.ok((await shareOfPixels(png, box, "r > 0.85 && g > 0.85 && b > 0.8")) > 0.03);
});

test("level 1 shows sky above, ground below and the hunt's tally", async () => {
  // A few seconds of play: a walk forward, then a look at what is drawn.
  await page.keyboard.down("KeyW");
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await page.keyboard.up("KeyW");
  const frames = await page.evaluate(() => Module._tallgrass_frame_count());
  const started = Date.now();
  await new Promise((resolve) => setTimeout(resolve, 3000));
  const stepped = (await page.evaluate(() => Module._tallgrass_frame_count())) - frames;
  console.log(`figure: ${((1000 * stepped) / (Date.now() - started)).toFixed(1)} frames per second`);
  assert.ok(stepped > 0, "the game steps frames");

  const png = await page.screenshot({ encoding: "base64" });
  mkdirSync(kShots, { recursive: true });
  writeFileSync(join(kShots, "level1.png"), Buffer.from(png, "base64"));
  const { width, height } = page.viewport();
  const skyish = "b > r + 0.05 && b > 0.5";
  const groundish = "g > b + 0.05";
  const top = { x: 0, y: 0, width, height: Math.floor(height / 6) };
  const bottom = { x: 0, y: Math.floor((height * 5) / 6), width, height: Math.floor(height / 6) };
  assert.ok((await shareOfPixels(png, top, skyish)) > 0.3, "sky above the horizon");
  assert.ok((await shareOfPixels(png, bottom, skyish)) < 0.05, "no sky at the bottom");
  assert.ok((await shareOfPixels(png, bottom, groundish)) > 0.5, "ground below it");
  const tally = await objectRect("finalEnemyShowText");
  const box = {
    x: Math.round(tally.x),
    y: Math.round(tally.y),
    width: Math.max(1, Math.round(tally.width)),
    height: Math.max(1, Math.round(tally.height)),
  };
  const light = "r > 0.8 && g > 0.8 && b > 0.8";
  assert.ok((await shareOfPixels(png, box, light)) > 0.02, "the tally's text is drawn");
});

test("Escape in the page pauses the hunt, and again resumes it", async () => {
  await page.keyboard.press("Escape");
  await waitForObject("pnPause");
  await page.keyboard.press("Escape");
  await waitUntilGone("pnPause");
});

test("the browser freeing the pointer pauses the hunt, as the Escape it keeps from the page", async () => {
  // Back from a pause the game may show an advert first.
  if (await objectRect("HouseAdClose")) {
    await tap("HouseAdClose");
    await waitUntilGone("HouseAdClose");
  }
  await waitForFrames(3);
  // A browser frees a locked pointer on Escape without passing the key on; it tells the page
  // that the lock is gone, as here.
  await page.evaluate(() => document.dispatchEvent(new Event("pointerlockchange")));
  await waitForObject("pnPause");
  await tap("btn_resume");
  await waitUntilGone("pnPause");
});

test("the canvas follows the page's size", async () => {
  for (const size of [
    { width: 720, height: 1280 },
    { width: 1280, height: 720 },
  ]) {
    await page.setViewport({ ...size, hasTouch: true });
    await page.waitForFunction(
      (wanted) => {
        const canvas = document.getElementById("canvas");
        return canvas.width === wanted.width && canvas.height === wanted.height;
      },
      { timeout: 30_000, polling: 100 },
      size
    );
  }
});

test("a reload keeps every stored value", async () => {
  await hideAndShow();
  await waitUntilDurable();
  const kept = await storedValues();
  assert.equal(kept.AcceptPrivacy, 1);
  await page.reload();
  await page.waitForFunction(() => window.tallgrassStarted === true, { timeout: kLongWait });
  await waitForScene("MainMenu");
  // The menu counts its visits in rateUs: the reload's visit is one more.
  assert.deepEqual(await storedValues(), { ...kept, rateUs: kept.rateUs + 1 });
  assert.equal(await objectRect("AcceptPrivacyPolicy"), null, "the notice stays accepted");
});

test("without WebGL 2 the page says so and loads nothing of the game", async () => {
  const bare = await browser.newPage();
  try {
    await bare.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
      };
    });
    const requested = [];
    bare.on("request", (request) => requested.push(new URL(request.url()).pathname));
    await bare.goto(server.url, { waitUntil: "networkidle0" });
    const message = await bare.$eval("#message", (box) => box.textContent);
    assert.match(message, /needs WebGL 2/);
    assert.deepEqual(requested, ["/"]);
  } finally {
    await bare.close();
  }
});

test("the page reported no console error and no uncaught exception", () => {
  assert.deepEqual(problems, []);
});
