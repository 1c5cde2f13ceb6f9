// The page in headless Chromium (Debian's), with real pointer input, against the
// native analyzer: a drawn shape's spectrum and scores, every view, a dropped PNG's
// import, a set taught on the page and saved, both languages, a phone's viewport.
//   node page_test.mjs SITE_DIR ANALYZER [SHOTS_DIR]
// Chromium is found on PATH (chromium, chromium-browser) or in ZINTARA_CHROMIUM.
import { spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, extname, join } from "node:path";
import { deflateSync, gzipSync } from "node:zlib";
import { chromium } from "playwright-core";

const [site, analyzer, shots] = process.argv.slice(2);
const side = 128, bytes = side * side;
const work = mkdtempSync(join(tmpdir(), "zintara-web-"));
let passed = 0, failed = 0;

function check(ok, what) {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
}

function findChromium() {
  if (process.env.ZINTARA_CHROMIUM) return process.env.ZINTARA_CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(delimiter))
    for (const name of ["chromium", "chromium-browser"]) if (existsSync(join(dir, name))) return join(dir, name);
  throw new Error("no chromium on PATH (or set ZINTARA_CHROMIUM)");
}

// The page's folder on the loopback address.
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
                ".json": "application/json", ".webmanifest": "application/manifest+json" };
// /bench/ serves the benchmark's module beside the page's folder, which the page
// itself never loads.
const loaded = new Set();
function serve() {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const bench = path.startsWith("/bench/");
    const file = bench ? join(site, "..", path.slice(7)) : join(site, path === "/" ? "index.html" : path);
    if (!bench) loaded.add(file);
    if (path.includes("..") || !existsSync(file)) { response.writeHead(404).end(); return; }
    response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// An 8-bit BMP of 128 x 128 grey pixels given top row first, and the pixels of one.
function writeBmp(path, pixels) {
  const data = 1078 + bytes, b = Buffer.alloc(data);
  b.write("BM", 0); b.writeUInt32LE(data, 2); b.writeUInt32LE(1078, 10);
  b.writeUInt32LE(40, 14); b.writeInt32LE(side, 18); b.writeInt32LE(side, 22);
  b.writeUInt16LE(1, 26); b.writeUInt16LE(8, 28); b.writeUInt32LE(bytes, 34); b.writeUInt32LE(256, 46);
  for (let i = 0; i < 256; ++i) b.writeUInt32LE(i * 0x010101, 54 + 4 * i);
  for (let row = 0; row < side; ++row)
    for (let x = 0; x < side; ++x) b[1078 + row * side + x] = pixels[(side - 1 - row) * side + x];
  writeFileSync(path, b);
}
function readBmp(path) {
  const b = readFileSync(path), offset = b.readUInt32LE(10), out = new Array(bytes);
  for (let row = 0; row < side; ++row)
    for (let x = 0; x < side; ++x) out[(side - 1 - row) * side + x] = b[offset + row * side + x];
  return out;
}

// A PNG of RGB pixels, made here: a dark ring and a bar on white paper, 190 x 140,
// or the paper alone.
function ringPng(drawn = true) {
  const w = 190, h = 140, raw = Buffer.alloc((w * 3 + 1) * h);
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x) {
      const d = Math.hypot(x - 80, y - 70);
      const ink = drawn && ((d > 38 && d < 46) || (x > 130 && x < 176 && y > 60 && y < 72));
      const o = y * (w * 3 + 1) + 1 + x * 3;
      raw[o] = ink ? 30 : 245; raw[o + 1] = ink ? 40 : 240; raw[o + 2] = ink ? 90 : 230;
    }
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => { let c = 0xffffffff; for (const v of buf) c = crcTable[(c ^ v) & 255] ^ (c >>> 8); return (c ^ 0xffffffff) >>> 0; };
  const chunk = (type, data) => {
    const length = Buffer.alloc(4); length.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type), data]);
    const sum = Buffer.alloc(4); sum.writeUInt32BE(crc(body));
    return Buffer.concat([length, body, sum]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0); ihdr.writeUInt32BE(h, 4); ihdr[8] = 8; ihdr[9] = 2;
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", ihdr),
                        chunk("IDAT", deflateSync(raw)), chunk("IEND", Buffer.alloc(0))]);
}

function analyze(args) {
  const run = spawnSync(analyzer, args, { encoding: "utf8" });
  if (run.status !== 0) throw new Error(`${analyzer} ${args.join(" ")}: ${run.stderr}`);
  const first = run.stdout.trim().split("\n")[0];
  return first.startsWith("{") ? JSON.parse(first) : null;
}

const same = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);

// Strokes through real pointer events, in canvas pixels.
async function draw(page, strokes) {
  await page.locator("#drawing").scrollIntoViewIfNeeded();
  const box = await page.locator("#drawing").boundingBox();
  const at = (x, y) => [box.x + (x + 0.5) * box.width / side, box.y + (y + 0.5) * box.height / side];
  for (const points of strokes) {
    await page.mouse.move(...at(...points[0]));
    await page.mouse.down();
    for (const p of points.slice(1)) await page.mouse.move(...at(...p), { steps: 4 });
    await page.mouse.up();
  }
}
const ring = (cx, cy, r, n = 24) => Array.from({ length: n + 1 }, (_, i) =>
  [Math.round(cx + r * Math.cos(2 * Math.PI * i / n)), Math.round(cy + r * Math.sin(2 * Math.PI * i / n))]);

// The page's analysis of its canvas against the analyzer's of the same pixels.
async function matchesAnalyzer(page, what, extra = []) {
  const s = await page.evaluate(() => window.zintaraTest.state());
  const file = join(work, "drawn.bmp"), spectrum = join(work, "spectrum.bmp");
  writeBmp(file, s.pixels);
  const line = analyze(["--json", ...extra, "--spectrum-out", spectrum, file]);
  check(same(s.spectrum, readBmp(spectrum)), `${what}: the spectrum's 16,384 bytes are the analyzer's`);
  check(same(s.scores, line.scores.map(Math.fround)) && s.classes.length === line.scores.length,
        `${what}: the scores are the analyzer's (${s.scores.map((v) => v.toFixed(2)).join(", ")})`);
  return { s, file };
}

async function main() {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: findChromium(), args });
  const errors = [];
  const open = async (locale, viewport = { width: 360, height: 640 }, serviceWorkers = "block") => {
    const context = await browser.newContext({ locale, viewport, acceptDownloads: true, serviceWorkers });
    const page = await context.newPage();
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.goto(url);
    await page.waitForFunction(() => window.zintaraTest?.ready === true);
    return page;
  };
  try {
    const page = await open("en-US");
    const before = await page.evaluate(() => window.zintaraTest.state());
    check(before.spectrum === null && before.scores === null && before.pixels.every((v) => v === 0),
          "before the first FFT: a blank canvas and no analysis");

    // A circle with the default pen, then FFT.
    await draw(page, [ring(64, 62, 34)]);
    await page.getByRole("button", { name: "FFT", exact: true }).click();
    const { s, file } = await matchesAnalyzer(page, "a drawn circle");
    check(s.pixels.filter((v) => v === 255).length > 300 && s.pixels.every((v) => v === 0 || v === 255),
          "the stroke is drawn in the canvas's pixels");
    check(s.classes[0] === "circle" && s.scores[0] === 100, "it is taken for a circle");
    const circleTime = await page.evaluate(() => window.zintaraTest.timeAnalysis() * 1000);

    // Each view against --view-out, the difference view against the best class too.
    const views = [["0", "whole"], ["1", "zoom2"], ["2", "zoom4"], ["3", "means"]];
    for (const [value, name] of views) {
      await page.locator(`input[name="view"][value="${value}"]`).check();
      const shown = await page.evaluate(() => window.zintaraTest.view());
      const out = join(work, `${name}.bmp`);
      analyze(["--view", name, "--view-out", out, file]);
      check(same(shown, readBmp(out)), `the ${name} view is the analyzer's --view-out`);
    }
    await page.locator("#bars li button").first().click();
    const difference = await page.evaluate(() => window.zintaraTest.view());
    analyze(["--view", "difference:circle", "--view-out", join(work, "difference.bmp"), file]);
    check(same(difference, readBmp(join(work, "difference.bmp"))), "the difference view is the analyzer's");
    if (shots) await page.screenshot({ path: join(shots, "en-360.png"), fullPage: true });
    const drawingSaved = page.waitForEvent("download");
    await page.getByRole("button", { name: "Save drawing..." }).click();
    await (await drawingSaved).saveAs(join(work, "saved.bmp"));
    check(same(readBmp(join(work, "saved.bmp")), s.pixels) &&
          JSON.stringify(analyze(["--json", join(work, "saved.bmp")]).scores) === JSON.stringify(analyze(["--json", file]).scores),
          "the drawing saved from the page reads in the analyzer");

    // Undo takes the circle away, redo brings it back; a square with the widest pen.
    await page.getByRole("button", { name: "Undo" }).click();
    check((await page.evaluate(() => window.zintaraTest.state().pixels)).every((v) => v === 0), "undo clears the stroke");
    await page.keyboard.press("Control+Y");
    check(same(await page.evaluate(() => window.zintaraTest.state().pixels), s.pixels), "Ctrl+Y redoes it");
    // The keyboard's pen: Space puts it down, the arrows draw, Enter is FFT.
    await page.getByRole("button", { name: "Clear", exact: true }).click();
    await page.locator("#drawing").focus();
    await page.keyboard.press("Space");
    for (const key of ["ArrowRight", "ArrowRight", "ArrowDown", "ArrowDown", "ArrowLeft", "ArrowLeft", "ArrowUp", "ArrowUp"])
      await page.keyboard.press(`Shift+${key}`);
    await page.keyboard.press("Enter");
    const keyed = await matchesAnalyzer(page, "a square drawn with the keyboard");
    check(keyed.s.pixels.filter((v) => v === 255).length > 200, "the keyboard's pen draws on the canvas");

    await page.getByRole("button", { name: "Clear", exact: true }).click();
    await page.getByLabel("Pen width 8 px").check();
    await draw(page, [[[30, 30], [98, 30], [98, 98], [30, 98], [30, 30]]]);
    await page.getByRole("button", { name: "FFT", exact: true }).click();
    await matchesAnalyzer(page, "a square drawn 8 px wide");

    // Live analysis follows the stroke.
    await page.getByLabel("Analyse while drawing").check();
    await page.getByRole("button", { name: "Clear", exact: true }).click();
    await draw(page, [[[20, 100], [64, 20], [108, 100], [20, 100]]]);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await matchesAnalyzer(page, "a triangle analysed live");
    const liveDelay = await page.evaluate(() => window.zintaraTest.liveDelay());
    console.log(`live analysis: the scores follow a move of the pen after ${liveDelay.toFixed(1)} ms (median)`);
    await page.getByLabel("Analyse while drawing").uncheck();

    // A PNG dropped on the canvas: the analyzer's --import image.
    const png = ringPng();
    writeFileSync(join(work, "ring.png"), png);
    await page.evaluate(async (data) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(data)], "ring.png", { type: "image/png" }));
      document.getElementById("drawing").dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, [...png]);
    await page.waitForFunction(() => window.zintaraTest.state().pixels.some((v) => v !== 0));
    const imported = (await page.evaluate(() => window.zintaraTest.state())).pixels;
    analyze(["--import", "--import-out", join(work, "imported.bmp"), join(work, "ring.png")]);
    check(same(imported, readBmp(join(work, "imported.bmp"))), "a dropped PNG is fitted as the analyzer's --import");
    // A file that is no picture, and paper with no drawing, are refused with the
    // window's words; the canvas stays.
    const refusals = [["cut.png", [1, 2, 3, 4, 5], "The image could not be read."],
                      ["paper.png", [...ringPng(false)], "no drawing found"]];
    for (const [name, data, words] of refusals) {
      await page.evaluate(([name, data]) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(data)], name, { type: "image/png" }));
        document.getElementById("drawing").dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }, [name, data]);
      await page.waitForFunction((name) => document.getElementById("message").textContent.includes(name), name);
      const said = await page.locator("#message").textContent();
      check(said.includes(words) && same((await page.evaluate(() => window.zintaraTest.state())).pixels, imported),
            `${name} is refused (${said}) and the canvas stays`);
    }

    // Teaching: two new classes, two drawings each, then the set saved from the page.
    await page.getByRole("button", { name: "Use the drawn templates (:drawn)" }).click();
    const teachNew = async (name) => {
      await page.getByLabel("Name of the new shape:").fill(name);
      await page.getByRole("button", { name: "Teach this drawing as a new shape..." }).click();
    };
    const teachAs = (name) => page.getByRole("button", { name: `Teach this drawing as “${name}”` }).click();
    const shapes = [
      ["wave", [[[10, 64], [30, 40], [50, 88], [70, 40], [90, 88], [110, 40]]]],
      ["wave", [[[12, 70], [34, 44], [56, 92], [78, 46], [100, 90], [118, 50]]]],
      ["bolt", [[[70, 10], [40, 66], [80, 62], [50, 118]]]],
      ["bolt", [[[74, 14], [44, 62], [84, 66], [52, 114]]]],
    ];
    for (const [name, strokes] of shapes) {
      await page.getByRole("button", { name: "Clear", exact: true }).click();
      await draw(page, strokes);
      if (await page.getByRole("button", { name: `Teach this drawing as “${name}”` }).count()) await teachAs(name);
      else await teachNew(name);
    }
    check((await page.locator("#message").textContent()).includes("bolt"), "teaching says what it did");
    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: "Save templates..." }).click();
    const saved = join(work, "taught.json");
    await (await download).saveAs(saved);
    await page.getByRole("button", { name: "Clear", exact: true }).click();
    await draw(page, [[[66, 12], [42, 64], [82, 64], [48, 116]]]);
    await page.getByRole("button", { name: "FFT", exact: true }).click();
    const taught = await matchesAnalyzer(page, "a drawing against the set taught on the page", ["--templates", saved]);
    check(taught.s.classes.includes("bolt") && taught.s.classes.includes("wave"), "the saved set holds the taught classes");
    const lines = await page.locator("#set-lines").textContent();
    check(/left out in turn|2 or more/.test(lines), `the leave-one-out line is shown (${lines})`);
    // A set file that does not read is refused; the set in use stays.
    const setBefore = await page.evaluate(() => window.zintaraTest.setText());
    const chooser = page.waitForEvent("filechooser");
    await page.getByRole("button", { name: "Open templates..." }).click();
    await (await chooser).setFiles({ name: "broken.json", mimeType: "application/json", buffer: Buffer.from('{"classes": [') });
    await page.waitForFunction(() => document.getElementById("message").textContent.startsWith("The templates could not be read."));
    check(await page.evaluate(() => window.zintaraTest.setText()) === setBefore, "a set file that does not read is refused and the set stays");
    await page.getByRole("button", { name: "Take back the last example taught" }).click();
    check((await page.locator("#message").textContent()).startsWith("Took back"), "take back says what it did");
    const kept = await page.evaluate(() => localStorage.getItem("zintara.set"));
    check(kept !== null && kept.includes("bolt"), "the set is kept in the browser's storage");

    // Filtering: a low-pass preset changes the canvas as the analyzer's filter does.
    await page.getByRole("button", { name: "Clear", exact: true }).click();
    await draw(page, [ring(64, 64, 30)]);
    const unfiltered = (await page.evaluate(() => window.zintaraTest.state())).pixels;
    writeBmp(join(work, "to-filter.bmp"), unfiltered);
    await page.getByLabel("Filter by painting on the spectrum").check();
    await page.getByRole("button", { name: "Filter: low-pass (radius 8)" }).click();
    const filtered = (await page.evaluate(() => window.zintaraTest.state())).pixels;
    analyze(["--filter", "lowpass:8", "--filtered-out", join(work, "filtered.bmp"), join(work, "to-filter.bmp")]);
    check(same(filtered, readBmp(join(work, "filtered.bmp"))), "the low-pass filter gives the analyzer's --filter image");
    await page.locator("#view").scrollIntoViewIfNeeded();
    const viewBox = await page.locator("#view").boundingBox();
    await page.mouse.move(viewBox.x + viewBox.width * 0.47, viewBox.y + viewBox.height * 0.5);
    await page.mouse.down();
    await page.mouse.move(viewBox.x + viewBox.width * 0.53, viewBox.y + viewBox.height * 0.5, { steps: 5 });
    await page.mouse.up();
    const painted = (await page.evaluate(() => window.zintaraTest.state())).pixels;
    check(!same(painted, filtered), "painting on the spectrum filters the drawing again");
    await page.getByLabel("Filter by painting on the spectrum").uncheck();

    // Every file the page loaded, each compressed with gzip -9: under 1 MB in all.
    let total = 0;
    for (const file of loaded) if (existsSync(file)) total += gzipSync(readFileSync(file), { level: 9 }).length;
    check(total < 1 << 20, `the page's ${loaded.size} files are ${(total / 1024).toFixed(0)} KiB compressed with gzip -9`);

    // Speed (reported, not judged): BM_Analysis's work, the benchmark's corpus through
    // the analyzer's analysis, and the page's own with the whole spectrum, timed in the
    // page with performance.now() (medians of 15 batches of two rounds of the corpus).
    const speed = await page.evaluate(async () => {
      const { default: create } = await import("/bench/zintara-bench.js");
      const m = await create();
      const n = m._zb_corpus_size();
      const time = (whole) => {
        m._zb_analyse(0, n, whole);
        const means = [];
        for (let b = 0; b < 15; ++b) {
          const start = performance.now();
          m._zb_analyse(0, 2 * n, whole);
          means.push((performance.now() - start) * 1000 / (2 * n));
        }
        return means.sort((a, b) => a - b)[7];
      };
      return { band: time(0), whole: time(1) };
    });
    console.log(`speed in the page: BM_Analysis's work ${speed.band.toFixed(1)} us per image, ` +
                `with the whole spectrum ${speed.whole.toFixed(1)} us, the page's analysis of the drawn circle ${circleTime.toFixed(1)} us`);
    await page.context().close();

    // Japanese, as the browser asks; the window's texts.
    const ja = await open("ja-JP");
    check(await ja.getByRole("button", { name: "FFT", exact: true }).isVisible() &&
          await ja.getByText("全体表示").isVisible() && await ja.getByRole("button", { name: "元に戻す" }).isVisible(),
          "in Japanese: the window's texts");
    await draw(ja, [ring(60, 66, 26)]);
    await ja.getByRole("button", { name: "FFT", exact: true }).click();
    const width = await ja.evaluate(() => document.documentElement.scrollWidth);
    check(width <= 360, `nothing wider than the 360 px screen (${width} px)`);
    check((await ja.locator("#bars li").first().textContent()).startsWith("円"), "the bars name the shapes in Japanese");
    if (shots) await ja.screenshot({ path: join(shots, "ja-360.png"), fullPage: true });
    await ja.context().close();

    // Offline after the first visit: the service worker keeps the page.
    const first = await open("en-US", undefined, "allow");
    await first.evaluate(() => navigator.serviceWorker.ready);
    await first.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await first.context().setOffline(true);
    await first.reload();
    await first.waitForFunction(() => window.zintaraTest?.ready === true);
    await draw(first, [ring(64, 64, 20)]);
    await first.getByRole("button", { name: "FFT", exact: true }).click();
    check((await first.evaluate(() => window.zintaraTest.state().spectrum)) !== null, "offline, the page still loads and analyses");
    check(await first.evaluate(() => fetch("never-kept.txt").then(() => false, () => true)), "offline, nothing reaches the server");
    await first.context().close();

    // Without the module (a browser that cannot compile it, a folder half served) the
    // page says so instead of staying blank.
    const context = await browser.newContext({ locale: "en-US", serviceWorkers: "block" });
    const broken = await context.newPage();
    await broken.route("**/zintara-core.wasm", (route) => route.fulfill({ status: 404, body: "" }));
    await broken.goto(url);
    await broken.waitForFunction(() => document.getElementById("message").textContent !== "");
    check((await broken.locator("#message").textContent()).startsWith("This browser cannot run the analysis") &&
          await broken.getByRole("button", { name: "FFT", exact: true }).isVisible(),
          "without its module the page says it cannot run");
    await context.close();

    check(errors.length === 0, `no errors on the page${errors.length ? ": " + errors.join("; ") : ""}`);
  } finally {
    await browser.close();
    server.close();
    rmSync(work, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((e) => {
  console.error(e);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exitCode = 1;
});
