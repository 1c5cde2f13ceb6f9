// Writes texts.js for the page from the window's own texts: the Japanese of
// res/window_texts.h, src/image/messages.h and the dialog's controls
// (res/resources.cpp), and their
// English from res/zintara_en.ts (plural forms as [one, other]).
//   node make-texts.mjs ROOT OUT
import { readFileSync, writeFileSync } from "node:fs";

const [root, out] = process.argv.slice(2);
const header = readFileSync(`${root}/res/window_texts.h`, "utf8") + readFileSync(`${root}/src/image/messages.h`, "utf8");
const resources = readFileSync(`${root}/res/resources.cpp`, "utf8");
const ts = readFileSync(`${root}/res/zintara_en.ts`, "utf8");

const unquote = (s) => JSON.parse(s);
const ja = {};
// inline constexpr const char kName[] = "..." "..."; and arrays of such strings.
for (const m of header.matchAll(/inline constexpr const char\*?\s+(k\w+)(\[\d*\])?\s*=\s*([\s\S]*?);/g)) {
  const strings = [...m[3].matchAll(/"(?:[^"\\]|\\.)*"/g)].map((q) => unquote(q[0]));
  ja[m[1]] = m[3].trim().startsWith("{") ? strings : strings.join("");
}
// The main dialog's controls come first: the about box's OK does not replace its Exit.
for (const m of resources.matchAll(/\{(kId\w+), ControlKind::\w+, ("(?:[^"\\]|\\.)*")/g))
  if (!(m[1] in ja)) ja[m[1]] = unquote(m[2]);

const unescapeXml = (s) =>
  s.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, '"').replace(/&apos;/g, "'").replace(/&amp;/g, "&");
const english = new Map();
for (const m of ts.matchAll(/<message( numerus="yes")?>\s*<source>([\s\S]*?)<\/source>\s*<translation>([\s\S]*?)<\/translation>/g)) {
  const source = unescapeXml(m[2]);
  const forms = [...m[3].matchAll(/<numerusform>([\s\S]*?)<\/numerusform>/g)].map((f) => unescapeXml(f[1]));
  english.set(source, m[1] ? forms : unescapeXml(m[3]));
}
const en = {};
const translate = (text) => (english.has(text) ? english.get(text) : text);
for (const [key, value] of Object.entries(ja)) en[key] = Array.isArray(value) ? value.map(translate) : translate(value);

writeFileSync(out, `// Made from res/ by make-texts.mjs.\nexport const texts = ${JSON.stringify({ ja, en }, null, 1)};\n`);
