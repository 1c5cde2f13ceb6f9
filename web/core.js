// The core in WebAssembly (zintara-core.js), wrapped: pictures go in and out as
// Uint8Arrays of 128 x 128 bytes, top row first.
import createZintaraCore from "./zintara-core.js";

export const kSide = 128;
export const kBytes = kSide * kSide;

export async function loadCore() {
  const m = await createZintaraCore();
  const buffer = (which) => new Uint8Array(m.HEAPU8.buffer, m._zc_buffer(which), kBytes);
  const decoder = new TextDecoder();
  const encoder = new TextEncoder();
  const text = (pointer) => {
    const heap = m.HEAPU8;
    let end = pointer;
    while (heap[end]) ++end;
    return decoder.decode(heap.subarray(pointer, end));
  };
  // A string into the module's memory for the length of one call.
  const withText = (s, call) => {
    const bytes = encoder.encode(s);
    const p = m._malloc(bytes.length + 1);
    m.HEAPU8.set(bytes, p);
    m.HEAPU8[p + bytes.length] = 0;
    try { return call(p); } finally { m._free(p); }
  };
  return {
    pixels: () => buffer(0),
    setPixels(bytes) { buffer(0).set(bytes); },
    spectrum: () => buffer(1).slice(),
    view: () => buffer(2).slice(),
    overlay: () => buffer(3).slice(),
    stroke: (ax, ay, bx, by, width) => m._zc_stroke(ax, ay, bx, by, width),
    analyze: () => m._zc_analyze() === 1,
    match() {
      const count = m._zc_class_count();
      const names = [], scores = [];
      const distances = [];
      for (let k = 0; k < count; ++k) {
        names.push(text(m._zc_class_name(k)));
        scores.push(m._zc_score(k));
        distances.push(m._zc_distance(k));
      }
      return { names, scores, distances, best: m._zc_best(), unsure: m._zc_unsure() === 1 };
    },
    fillView: (mode, k) => m._zc_view(mode, k) === 1,
    fit(rgba, width, height, polarity) {
      const p = m._malloc(rgba.length);
      m.HEAPU8.set(rgba, p);
      try { return m._zc_fit(p, width, height, 4, polarity); } finally { m._free(p); }
    },
    drawingBmp: () => new Uint8Array(m.HEAPU8.buffer, m._zc_drawing_bmp(), m._zc_bmp_size()).slice(),
    openBmp(bytes) {
      const p = m._malloc(bytes.length);
      m.HEAPU8.set(bytes, p);
      try { return m._zc_open_bmp(p, bytes.length) === 1; } finally { m._free(p); }
    },
    pictureSizeTaken: (width, height) => m._zc_picture_size_taken(width, height) === 1,
    differenceColour: (i) => m._zc_difference_colour(i) >>> 0,
    filterBegin: () => m._zc_filter_begin() === 1,
    filterEnd: () => m._zc_filter_end(),
    filterSource: () => m._zc_filter_source() === 1,
    filterStroke: (mode, x, y, pass, begin) => m._zc_filter_stroke(mode, x, y, pass ? 1 : 0, begin ? 1 : 0),
    filterEndStroke: () => m._zc_filter_end_stroke(),
    filterPreset: (which, smooth) => m._zc_filter_preset(which, smooth ? 1 : 0),
    filterTake: () => m._zc_filter_take() === 1,
    filterOverlay(mode) { m._zc_filter_overlay(mode); return buffer(3).slice(); },
    set() {
      const classes = [];
      for (let k = 0; k < m._zc_set_class_count(); ++k)
        classes.push({ name: text(m._zc_set_class_name(k)), examples: m._zc_set_class_examples(k),
                       builtIn: m._zc_set_class_builtin(k) });
      return { classes, polar: m._zc_set_is_polar() === 1, window: m._zc_set_window(),
               lastTaught: m._zc_last_taught(), unsaved: m._zc_unsaved() === 1 };
    },
    teach: (name) => withText(name, (p) => m._zc_teach(p)),
    takeBack: () => m._zc_take_back(),
    setText: () => text(m._zc_set_text()),
    rememberedSet: () => text(m._zc_remembered_set()),
    recallSet: (t) => withText(t, (p) => m._zc_recall_set(p)) === 1,
    useNamedSet: (name) => withText(name, (p) => m._zc_use_named_set(p)) === 1,
    error: () => text(m._zc_error()),
    refusalMessage: () => text(m._zc_refusal_message()),
    leaveOneOut() {
      const [correct, total, skipped] = text(m._zc_leave_one_out()).split(" ").map(Number);
      return { correct, total, skipped };
    },
  };
}
