// Starts the system's Chromium (Debian's `chromium` on PATH, or the path in $CHROMIUM) headless
// with software WebGL, for the browser test.
import { accessSync, constants } from "node:fs";
import { delimiter, join } from "node:path";
import puppeteer from "puppeteer-core";

function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const folder of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error("no Chromium found: install Debian's chromium or set CHROMIUM to its path");
}

export function launchBrowser() {
  const args = [
    // WebGL 2 in software, as on a machine without a GPU.
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    // Nothing reaches out of the machine, and nothing asks to.
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--no-first-run",
    // Frames keep coming while the test is not the window in front.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--autoplay-policy=user-gesture-required",
  ];
  // Chromium refuses to start as root inside its sandbox; users run it unprivileged.
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
  }
  return puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    defaultViewport: { width: 1280, height: 720, hasTouch: true },
  });
}
