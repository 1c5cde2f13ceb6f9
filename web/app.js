// The page: the window's controls over the core in WebAssembly.
import { loadCore, kSide, kBytes } from "./core.js";
import { texts } from "./texts.js";

// The few texts the page has beyond the window's own.
const pageTexts = {
  ja: { drawingHelp: "ここに描く。画像をドロップしても取り込めます。キーボードでは矢印キーでペンを動かし、スペースでペンを下ろす・上げる、Enter で FFT。", menuTitle: "メニュー", viewsLegend: "表示",
        penLegend: "線の太さ", polarityLabel: "取り込みの明暗", drawingLabel: "描く所 (128 x 128)",
        viewLabel: "スペクトルの表示",
        cannotRun: "このブラウザでは解析を動かせません。WebAssembly の SIMD に対応したブラウザで開いてください。" },
  en: { drawingHelp: "Draw here. A picture dropped here is imported. With the keyboard: the arrow keys move the pen, Space puts it down or lifts it, Enter is FFT.", menuTitle: "Menu", viewsLegend: "View",
        penLegend: "Pen width", polarityLabel: "Import's light and dark", drawingLabel: "Drawing (128 x 128)",
        viewLabel: "Spectrum view",
        cannotRun: "This browser cannot run the analysis: open the page in one with WebAssembly SIMD." },
};
const kPenWidths = [1, 2, 4, 8];
// Where a stroke may go on, in canvas pixels, as the window's pencil area.
const kPencilFirst = 2, kPencilLast = 125;
const kStorageKey = "zintara.set";

const language = (navigator.languages?.[0] ?? navigator.language ?? "ja").toLowerCase().startsWith("ja") ? "ja" : "en";
document.documentElement.lang = language;
const words = { ...texts[language], ...pageTexts[language] };

// The window's text given in Japanese, in the page's language.
function translated(japanese) {
  const key = Object.keys(texts.ja).find((k) => texts.ja[k] === japanese);
  return key ? say(key) : japanese;
}

// A text with NAME and %n filled in; plural forms chosen by n.
function say(key, { name, n } = {}) {
  let t = words[key] ?? key;
  if (Array.isArray(t)) t = n === 1 ? t[0] : t[1];
  if (name !== undefined) t = t.replace("NAME", name);
  if (n !== undefined) t = t.replace("%n", String(n));
  return t;
}

const $ = (id) => document.getElementById(id);
const drawing = $("drawing"), view = $("view");
const drawingContext = drawing.getContext("2d"), viewContext = view.getContext("2d");

const state = {
  viewMode: 0,
  difference: -1,     // the class the difference view compares with, or -1
  pen: 4,
  live: false,
  filtering: false,
  analysed: false,
  match: null,
  undo: [],
  redo: [],
  selfCheck: null,    // the leave-one-out line after the last teaching
  viewCleared: false, // Clear blanked the view until the next analysis
};

let core;

function message(text) { $("message").textContent = text; }

function title(k, set) {
  const c = set.classes[k];
  return c && c.builtIn >= 0 ? words.kBuiltInShapeTitles[c.builtIn] : c ? c.name : "";
}

// Pictures: grey bytes, or palette indices through colours, onto a canvas.
function paint(context, bytes, colour = (v) => [v, v, v], overlay = null) {
  const image = context.createImageData(kSide, kSide);
  for (let i = 0; i < kBytes; ++i) {
    let [r, g, b] = colour(bytes[i]);
    if (overlay && overlay[i] !== 255) {  // stopped cells dimmed to a quarter over dark blue
      const w = overlay[i] / 255;
      r = r * w + (r / 4) * (1 - w);
      g = g * w + (g / 4) * (1 - w);
      b = b * w + (b / 4 + 96) * (1 - w);
    }
    image.data.set([r, g, b, 255], i * 4);
  }
  context.putImageData(image, 0, 0);
}

function differenceColour(i) {
  const c = core.differenceColour(i);
  return [(c >> 16) & 255, (c >> 8) & 255, c & 255];
}

function showDrawing() {
  paint(drawingContext, core.pixels());
  if (keyPen.shown) {  // the keyboard's pen: a red square, filled while it is down
    drawingContext.strokeStyle = drawingContext.fillStyle = "#e22";
    if (keyPen.down) drawingContext.fillRect(keyPen.x - 1, keyPen.y - 1, 3, 3);
    else drawingContext.strokeRect(keyPen.x - 1.5, keyPen.y - 1.5, 4, 4);
  }
}

// The pen by keyboard on the focused canvas: arrows move it a pixel (8 with Shift),
// drawing while it is down; Space puts it down or lifts it; Enter is FFT.
const keyPen = { x: 64, y: 64, down: false, recorded: false, shown: false };
const kArrows = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
function keyDraw(event) {
  if (event.key === "Enter") {
    analyse();
    return;
  }
  if (event.key === " ") {
    keyPen.down = !keyPen.down;
    keyPen.recorded = false;
  } else if (kArrows[event.key]) {
    const [dx, dy] = kArrows[event.key].map((d) => d * (event.shiftKey ? 8 : 1));
    const to = { x: Math.min(kPencilLast, Math.max(kPencilFirst, keyPen.x + dx)),
                 y: Math.min(kPencilLast, Math.max(kPencilFirst, keyPen.y + dy)) };
    if (keyPen.down) {
      if (!keyPen.recorded) {
        recordChange();
        keyPen.recorded = true;
      }
      core.stroke(keyPen.x, keyPen.y, to.x, to.y, state.pen);
    }
    Object.assign(keyPen, to);
  } else {
    return;
  }
  event.preventDefault();
  keyPen.shown = true;
  showDrawing();
  if (keyPen.down && state.filtering) core.filterSource();
  if (keyPen.down && state.live) analyse();
}

function currentView() {
  if (!state.analysed || state.viewCleared) return null;
  const set = core.set();
  if (state.difference >= 0 && state.difference < set.classes.length && core.fillView(4, state.difference))
    return { bytes: core.view(), difference: true };
  core.fillView(state.viewMode, -1);
  return { bytes: core.view(), difference: false };
}

function showView() {
  const shown = currentView();
  const caption = $("view-caption");
  if (!shown) {
    viewContext.fillStyle = "#000";
    viewContext.fillRect(0, 0, kSide, kSide);
    caption.textContent = "";
    return;
  }
  const overlay = state.filtering ? core.filterOverlay(state.viewMode) : null;
  paint(viewContext, shown.bytes, shown.difference ? differenceColour : undefined, overlay);
  caption.textContent = shown.difference ? say("kDifferenceKeyCaption", { name: title(state.difference, core.set()) }) : "";
}

function showBars() {
  const set = core.set();
  const list = $("bars");
  list.replaceChildren();
  set.classes.forEach((c, k) => {
    const item = document.createElement("li");
    const score = state.match && k < state.match.scores.length ? state.match.scores[k] : null;
    if (state.match && k === state.match.best) item.classList.add("best");
    if (k === state.difference) item.classList.add("selected");
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = title(k, set);
    button.setAttribute("aria-pressed", String(k === state.difference));
    let label = title(k, set);
    if (score !== null) {
      label += `, ${say("kScoreLabel")} ${score.toFixed(1)}`;
      button.title = `${title(k, set)}\n${say("kScoreLabel")}: ${score.toFixed(1)}\n${say("kDistanceLabel")}: ${state.match.distances[k]}`;
    }
    const unsure = state.match && k === state.match.best && state.match.unsure;
    if (unsure) label += `, ${say("kUnsureText")}`;
    button.setAttribute("aria-label", label);
    button.addEventListener("click", () => {
      state.difference = state.difference === k ? -1 : k;
      showBars();
      showView();
    });
    const bar = document.createElement("div");
    bar.className = "bar";
    bar.style.width = `${score === null ? 0 : Math.max(0, Math.min(100, score))}%`;
    const track = document.createElement("div");
    track.append(bar);
    const figure = document.createElement("span");
    figure.className = "score";
    figure.textContent = score === null ? "" : score.toFixed(1);
    item.append(button, track, figure);
    if (unsure) {
      const note = document.createElement("span");
      note.className = "unsure";
      note.textContent = say("kUnsureText");
      item.append(note);
    }
    list.append(item);
  });
  showSetLines(set);
  showTeachButtons(set);
}

// Below the legend: a polar set's matcher and, after teaching it, how it recognises
// its own examples, each left out in turn (worked out once per teaching).
function checkOwnExamples() {
  state.selfCheck = null;
  if (!core.set().polar) return;
  const check = core.leaveOneOut();
  if (check.total === 0) {
    state.selfCheck = say("kSelfCheckTooFewText");
    return;
  }
  const nb = "\u00a0";
  const figures = `${check.correct}${nb}/${nb}${check.total}${nb}(${(100 * check.correct / check.total).toFixed(1)}${nb}%)`;
  state.selfCheck = say("kSelfCheckText", { name: figures });
}

function showSetLines(set) {
  const lines = [];
  if (set.polar) lines.push(say("kPolarMatchingText", { n: set.window }));
  if (set.polar && state.selfCheck) lines.push(state.selfCheck);
  $("set-lines").textContent = lines.join(" — ");
}

function showTeachButtons(set) {
  const box = $("teach-classes");
  box.replaceChildren();
  set.classes.forEach((c, k) => {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = say("kTeachAsText", { name: title(k, set) });
    button.addEventListener("click", () => teach(c.name));
    box.append(button);
  });
  $("take-back").disabled = set.lastTaught < 0;
  $("teach-new").disabled = set.classes.length >= 8;
}

function analyse() {
  if (!core.analyze()) {
    message(say("kOutOfMemoryMessage"));
    return;
  }
  state.analysed = true;
  state.viewCleared = false;
  state.match = core.match();
  showBars();
  showView();
  // For screen readers, the best class once a stroke is over (not at every move).
  if (!stroke && state.match.names.length) {
    const set = core.set(), best = state.match.best;
    $("result").textContent = `${title(best, set)} ${state.match.scores[best].toFixed(1)}` +
                              (state.match.unsure ? `, ${say("kUnsureText")}` : "");
  }
}

// Undo and redo keep whole canvases.
function recordChange() {
  state.undo.push(core.pixels().slice());
  if (state.undo.length > 50) state.undo.shift();  // the window's 50 steps
  state.redo = [];
}

function canvasChanged() {
  showDrawing();
  if (state.filtering) core.filterSource();
  if (state.live || state.filtering) analyse();
}

function step(from, to) {
  if (!from.length) return;
  to.push(core.pixels().slice());
  core.setPixels(from.pop());
  canvasChanged();
}

// Drawing with the pen: pointer events, the window's rules (a stroke goes on only
// inside the pencil area, from the last point it reached).
let stroke = null;
const liveDelays = [];  // ms from a stroke's move to the scores that follow it

function canvasPoint(element, event) {
  const r = element.getBoundingClientRect();
  const x = Math.floor((event.clientX - r.left - element.clientLeft) * kSide / element.clientWidth);
  const y = Math.floor((event.clientY - r.top - element.clientTop) * kSide / element.clientHeight);
  return { x, y };
}

drawing.addEventListener("pointerdown", (event) => {
  if (!core || event.button !== 0) return;
  drawing.setPointerCapture(event.pointerId);
  stroke = { last: canvasPoint(drawing, event), recorded: false };
  event.preventDefault();
});
drawing.addEventListener("pointermove", (event) => {
  if (!stroke) return;
  const events = event.getCoalescedEvents ? event.getCoalescedEvents() : [event];
  for (const e of events.length ? events : [event]) {
    const p = canvasPoint(drawing, e);
    if (p.x < kPencilFirst || p.x > kPencilLast || p.y < kPencilFirst || p.y > kPencilLast) continue;
    if (!stroke.recorded) {
      recordChange();
      stroke.recorded = true;
    }
    core.stroke(stroke.last.x, stroke.last.y, p.x, p.y, state.pen);
    stroke.last = p;
  }
  showDrawing();
  // Chromium and Firefox deliver moves once per frame: the scores are brought up to
  // date with the stroke before the frame that shows it.
  if (state.live) {
    analyse();
    liveDelays.push(performance.now() - event.timeStamp);
  }
});
function endStroke() {
  if (!stroke) return;
  const changed = stroke.recorded;
  stroke = null;
  if (changed && state.filtering) core.filterSource();
  if (changed && state.live) analyse();  // once more, for the stroke's end to be announced
}
drawing.addEventListener("pointerup", endStroke);
drawing.addEventListener("pointercancel", endStroke);

// The filter's brush on the view: stop, or pass with Shift.
let brush = false;
view.addEventListener("pointerdown", (event) => {
  if (!core || !state.filtering || event.button !== 0) return;
  view.setPointerCapture(event.pointerId);
  brush = true;
  recordChange();
  const p = canvasPoint(view, event);
  core.filterStroke(state.viewMode, p.x, p.y, event.shiftKey, true);
  applyFilter();
  event.preventDefault();
});
view.addEventListener("pointermove", (event) => {
  if (!brush) return;
  const p = canvasPoint(view, event);
  core.filterStroke(state.viewMode, p.x, p.y, event.shiftKey, false);
  applyFilter();
});
function endBrush() {
  if (!brush) return;
  brush = false;
  core.filterEndStroke();
}
view.addEventListener("pointerup", endBrush);
view.addEventListener("pointercancel", endBrush);

function applyFilter() {
  if (core.filterTake()) showDrawing();
  analyse();
}

// Pictures: a 128 x 128 8-bit BMP as Open takes it, anything else the browser
// decodes through the core's fit.
async function takePicture(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const before = core.pixels().slice();
  if (core.openBmp(bytes)) {
    state.undo.push(before);
    state.redo = [];
    canvasChanged();
    return;
  }
  const refuse = (reason, words = say("kLoadFailedMessage")) => message(`${words} (${file.name}: ${reason})`);
  let bitmap;
  try {
    bitmap = await createImageBitmap(file, { colorSpaceConversion: "none", premultiplyAlpha: "none" });
  } catch {
    refuse("not a picture the browser reads");
    return;
  }
  if (!core.pictureSizeTaken(bitmap.width, bitmap.height)) {
    refuse(core.error(), translated(core.refusalMessage()));
    return;
  }
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const context = canvas.getContext("2d", { colorSpace: "srgb" });
  context.drawImage(bitmap, 0, 0);
  const rgba = context.getImageData(0, 0, bitmap.width, bitmap.height, { colorSpace: "srgb" }).data;
  if (!core.fit(rgba, bitmap.width, bitmap.height, Number($("polarity").value))) {
    refuse(core.error(), translated(core.refusalMessage()));
    return;
  }
  state.undo.push(before);
  state.redo = [];
  canvasChanged();
}

function choose(input) {
  return new Promise((resolve) => {
    input.value = "";
    input.onchange = () => resolve(input.files[0] ?? null);
    input.click();
  });
}

function pngOf(bytes, colour) {
  const canvas = document.createElement("canvas");
  canvas.width = canvas.height = kSide;
  paint(canvas.getContext("2d"), bytes, colour);
  return new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
}

async function savePicture(bytes, colour, name) { download(await pngOf(bytes, colour), name); }

// To the clipboard as PNG, where the browser lets the page write pictures there.
async function copyPicture(bytes, colour) {
  try {
    await navigator.clipboard.write([new ClipboardItem({ "image/png": pngOf(bytes, colour) })]);
  } catch (e) {
    message(String(e.message ?? e));
  }
}

function download(blob, name) {
  const a = document.createElement("a");
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

// Template sets: teaching, taking back, the sets that come with the core, files and
// the browser's storage.
function remember() {
  try { localStorage.setItem(kStorageKey, core.rememberedSet()); } catch { /* storage refused: kept for this visit */ }
}

function setChanged() {
  state.difference = -1;
  if (state.analysed) analyse(); else showBars();
  remember();
}

function teach(name) {
  analyse();
  const k = core.teach(name);
  if (k < 0) {
    message(say(k === -1 ? "kBadClassNameMessage" : k === -2 ? "kTooManyClassesMessage" : "kTooManyExamplesMessage"));
    return;
  }
  const set = core.set();
  checkOwnExamples();
  setChanged();
  message(say("kTaughtMessage", { name: title(k, set), n: set.classes[k].examples }));
}

function takeBack() {
  const set = core.set();
  if (set.lastTaught < 0) {
    message(say("kNothingToRemoveMessage"));
    return;
  }
  const name = title(set.lastTaught, set);
  core.takeBack();
  checkOwnExamples();
  setChanged();
  message(say("kRemovedMessage", { name }));
}

function useNamed(name) {
  if (!core.useNamedSet(name)) {
    message(say("kSetOpenFailedMessage") + " " + core.error());
    return;
  }
  state.selfCheck = null;
  setChanged();
}

async function openSet() {
  const file = await choose($("set-file"));
  if (!file) return;
  if (file.size > 8 << 20) {
    message(say("kSetOpenFailedMessage") + " (larger than 8 MiB: not a template set)");
    return;
  }
  if (!core.recallSet(await file.text())) {
    message(say("kSetOpenFailedMessage") + " (" + core.error() + ")");
    return;
  }
  state.selfCheck = null;
  setChanged();
}

function setFilterMode(on) {
  if (on && !core.filterBegin()) {
    message(say("kOutOfMemoryMessage"));
    $("filter-mode").checked = false;
    return;
  }
  if (!on) core.filterEnd();
  state.filtering = on;
  $("filter-commands").hidden = !on;
  if (on) analyse(); else showView();
}

function usePreset(which) {
  recordChange();
  core.filterPreset(which, $("filter-smooth").checked);
  applyFilter();
}

function fillTexts() {
  for (const element of document.querySelectorAll("[data-text]")) {
    const { text, n, outer } = element.dataset;
    const filled = say(text, n === undefined ? {} : { n: Number(n) });
    element.textContent = outer === undefined ? filled : filled.replace("OUTER", outer);
  }
  drawing.setAttribute("aria-label", say("drawingLabel"));
  view.setAttribute("aria-label", say("viewLabel"));
  $("teach-new").textContent = say("kTeachNewText");
  const polarity = $("polarity");
  words.kImportPolarityTexts.forEach((t, i) => polarity.append(new Option(t, String(i))));
  const pens = $("pens");
  for (const width of kPenWidths) {
    const label = document.createElement("label");
    const input = document.createElement("input");
    Object.assign(input, { type: "radio", name: "pen", value: String(width), checked: width === state.pen });
    input.addEventListener("change", () => { state.pen = width; });
    label.append(input, " ", say("kPenWidthText", { n: width }));
    pens.append(label);
  }
}

function wire() {
  $("fft").addEventListener("click", analyse);
  // As the window's Clear: the canvas, the view and the scores blanked, the whole
  // spectrum chosen again.
  $("clear").addEventListener("click", () => {
    recordChange();
    core.setPixels(new Uint8Array(kBytes));
    state.match = null;
    state.viewCleared = true;
    state.difference = -1;
    state.viewMode = 0;
    document.querySelector('input[name="view"][value="0"]').checked = true;
    showBars();
    canvasChanged();
    showView();
  });
  $("undo").addEventListener("click", () => step(state.undo, state.redo));
  $("redo").addEventListener("click", () => step(state.redo, state.undo));
  const open = async () => { const f = await choose($("picture-file")); if (f) await takePicture(f); };
  $("open").addEventListener("click", open);
  $("import").addEventListener("click", open);
  $("save-spectrum").addEventListener("click", () => state.analysed && savePicture(core.spectrum(), undefined, "spectrum.png"));
  $("save-drawing").addEventListener("click", () => download(new Blob([core.drawingBmp()], { type: "image/bmp" }), "drawing.bmp"));
  $("copy-view").addEventListener("click", () => {
    const shown = currentView();
    if (shown) copyPicture(shown.bytes, shown.difference ? differenceColour : undefined);
  });
  $("copy-spectrum").addEventListener("click", () => state.analysed && copyPicture(core.spectrum()));
  $("copy-drawing").addEventListener("click", () => copyPicture(core.pixels()));
  $("save-view").addEventListener("click", () => {
    const shown = currentView();
    if (shown) savePicture(shown.bytes, shown.difference ? differenceColour : undefined, "view.png");
  });
  for (const radio of document.querySelectorAll('input[name="view"]'))
    radio.addEventListener("change", () => {
      state.viewMode = Number(radio.value);
      state.difference = -1;
      showBars();
      showView();
    });
  $("teach-new").addEventListener("click", () => {
    const name = $("new-class").value.trim();
    if (!name) { $("new-class").focus(); return; }
    teach(name);
  });
  $("new-class").addEventListener("keydown", (e) => { if (e.key === "Enter") $("teach-new").click(); });
  $("take-back").addEventListener("click", takeBack);
  $("use-built-in").addEventListener("click", () => useNamed(""));
  $("use-drawn").addEventListener("click", () => useNamed(":drawn"));
  $("open-set").addEventListener("click", openSet);
  $("save-set").addEventListener("click", () =>
    download(new Blob([core.setText()], { type: "application/json" }), "templates.json"));
  $("live").addEventListener("change", (e) => { state.live = e.target.checked; if (state.live) analyse(); });
  $("filter-mode").addEventListener("change", (e) => setFilterMode(e.target.checked));
  $("filter-low").addEventListener("click", () => usePreset(1));
  $("filter-high").addEventListener("click", () => usePreset(2));
  $("filter-band").addEventListener("click", () => usePreset(3));
  $("filter-clear").addEventListener("click", () => usePreset(0));
  // Keys: undo and redo anywhere but in the name field; Enter on the drawing is FFT.
  document.addEventListener("keydown", (e) => {
    if (e.target instanceof HTMLInputElement && e.target.type === "text") return;
    const key = e.key.toLowerCase();
    if ((e.ctrlKey || e.metaKey) && key === "z") { e.preventDefault(); $(e.shiftKey ? "redo" : "undo").click(); }
    else if ((e.ctrlKey || e.metaKey) && key === "y") { e.preventDefault(); $("redo").click(); }
  });
  drawing.addEventListener("keydown", keyDraw);
  drawing.addEventListener("blur", () => {
    keyPen.shown = keyPen.down = false;
    showDrawing();
  });
  // A picture dropped on the canvas is taken as Open takes it.
  for (const target of [drawing, document.body]) {
    target.addEventListener("dragover", (e) => { e.preventDefault(); drawing.classList.add("dropping"); });
    target.addEventListener("dragleave", () => drawing.classList.remove("dropping"));
    target.addEventListener("drop", (e) => {
      e.preventDefault();
      drawing.classList.remove("dropping");
      const file = e.dataTransfer?.files?.[0];
      if (file) takePicture(file);
    });
  }
}

// What the tests ask of the page: the canvas, the last analysis, its scores and
// classes (null before the first), the view's bytes, and the analysis's time.
window.zintaraTest = {
  state() {
    if (!core) return null;
    const pixels = Array.from(core.pixels());
    if (!state.analysed) return { pixels, spectrum: null, scores: null, classes: null };
    // After Clear the scores are gone, as in the window; the spectrum stays.
    return { pixels, spectrum: Array.from(core.spectrum()), scores: state.match?.scores ?? null,
             classes: state.match?.names ?? null };
  },
  view() { const shown = currentView(); return shown ? Array.from(shown.bytes) : null; },
  setText() { return core.setText(); },
  // The median time from a move of the pen to the live analysis's scores, in ms.
  liveDelay() {
    const sorted = [...liveDelays].sort((a, b) => a - b);
    return sorted.length ? sorted[Math.floor(sorted.length / 2)] : null;
  },
  // One analysis of the canvas in ms: the median over `batches` batches of the mean
  // of `runs` runs each (the clock is coarse in a page).
  timeAnalysis(batches = 15, runs = 40) {
    const means = [];
    for (let b = 0; b < batches; ++b) {
      const start = performance.now();
      for (let i = 0; i < runs; ++i) core.analyze();
      means.push((performance.now() - start) / runs);
    }
    means.sort((a, b) => a - b);
    return means[Math.floor(batches / 2)];
  },
};

async function start() {
  fillTexts();
  try {
    core = await loadCore();
  } catch (e) {
    // A browser without WebAssembly's SIMD instructions, or the module not served.
    message(`${say("cannotRun")} (${e.message ?? e})`);
    $("window").setAttribute("aria-busy", "false");
    return;
  }
  wire();
  let remembered = null;
  try { remembered = localStorage.getItem(kStorageKey); } catch { /* no storage */ }
  if (remembered && !core.recallSet(remembered)) message(say("kRememberedSetRefusedMessage"));
  showDrawing();
  showView();
  showBars();
  $("window").setAttribute("aria-busy", "false");
  window.zintaraTest.ready = true;
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});
}

start();
