// Lists the classes the stylesheets define that nothing renders, and the classes defined in two
// stylesheets, and exits 1 when there are any: a rule for a class no component sets is dead weight,
// and worse, it hides which sizes are in force; a class two folders' sheets both style has its look
// decided by the order the sheets load in, not by the folder that renders it.
//
// A class is defined by a sheet when a selector of the sheet names it alone or first among the
// classes of a compound (`.tab`, `tr.mine`, `:has(.frame)`). A class compounded onto an earlier one
// (`.tab.on`, `.row:not(.mine)`) is that class's state and defines nothing of its own, so modifiers
// like on, mine or up may recur in every sheet while each styles only its own blocks. Each folder
// of components has one sheet beside it, so a class one folder renders is styled in that folder's
// sheet; a class the kit shares on purpose, that screens may set in their own context, is listed in
// SHARED with its reason; any other class two sheets define fails.
//
// A class counts as rendered when its name is a whole token of any string the sources hold (a
// literal, a template's fixed parts, a JSX attribute), so a class joined from pieces or picked from
// a table still counts. A template part that ends a token at a substitution (`rating-band-${n}`,
// `${kind}-bar`) renders every class that starts (or ends) with that part.
//
//   node scripts/css-classes.mjs            the dead classes with the rules that name them
//   node scripts/css-classes.mjs --all      every class defined, rendered or not
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

import ts from 'typescript';

const root = fileURLToPath(new URL('..', import.meta.url));

// Classes that no source names but that are still set on the page, as [class, reason] pairs.
// None today: every class the stylesheets style is named by a source.
const EXCEPTIONS = new Map([]);

// Classes more than one stylesheet may name, each with its reason: the kit's, the frame's and the
// theme's classes that a screen's sheet restyles only inside a block of its own.
const KIT_RESTYLED = 'a kit component a screen restyles inside its own block';
const FRAME_PLACED = 'a frame block a screen places or restyles inside its own layout';
const THEME_TONE = 'a theme text tone a screen refines inside its own block';
const MOTION = "a motion class whose reduced-motion override stays after the rules it cancels in motion.css, that a screen places or stills inside its own block";
const sharing = (reason, names) => names.split(/\s+/).filter(Boolean).map((name) => [name, reason]);
const SHARED = new Map([
  ...sharing(
    KIT_RESTYLED,
    `
    btn btn-quiet modal modal-actions modal-close dt dt-wrap player-link portrait rating
    rating-tile-grid segmented search-input input slider-value spinner toast toggle tag
    skeleton-row minibar pip pips star stars icon info-tip-panel contrib contrib-caption
    contrib-value meter-head empty error grade stat tiles value chart chart-legend confirm
    trend-tip opt1 al-left al-right dot key line label
    `,
  ),
  ...sharing(
    FRAME_PLACED,
    `
    frame detail page-header page-header-actions page-scroll section-head actions count kv
    scale-control nickname
    `,
  ),
  ...sharing(
    THEME_TONE,
    `
    good bad faint muted num eyebrow
    `,
  ),
  ...sharing(
    MOTION,
    `
    anim-delta-tag anim-flash anim-float-up anim-signee-stamp anim-ws-in
    `,
  ),
]);

function walk(dir, keep) {
  const out = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) out.push(...walk(path, keep));
    else if (keep(entry.name)) out.push(path);
  }
  return out.sort();
}

// The selectors of a stylesheet with their line numbers: the text before every "{" that opens a
// rule (at-rules and keyframe steps are passed over, their rules inside are read).
function selectors(text) {
  const clean = text.replace(/\/\*[\s\S]*?\*\//g, (c) => c.replace(/[^\n]/g, ' ')).replace(/"[^"\n]*"|'[^'\n]*'/g, (s) => ' '.repeat(s.length));
  const out = [];
  let start = 0;
  let depth = 0;
  const keyframes = [];
  for (let i = 0; i < clean.length; i++) {
    const c = clean[i];
    if (c === '{') {
      const head = clean.slice(start, i).trim();
      const inKeyframes = keyframes.length > 0 && keyframes[keyframes.length - 1] === depth - 1;
      if (head.startsWith('@keyframes') || head.startsWith('@-webkit-keyframes')) keyframes.push(depth);
      else if (!head.startsWith('@') && !inKeyframes && head) out.push({ text: head, line: clean.slice(0, start).split('\n').length + (clean.slice(start, i).match(/^\s*/)[0].split('\n').length - 1) });
      depth++;
      start = i + 1;
    } else if (c === '}') {
      depth--;
      if (keyframes.length > 0 && keyframes[keyframes.length - 1] === depth) keyframes.pop();
      start = i + 1;
    } else if (c === ';') {
      start = i + 1;
    }
  }
  return out;
}

const classesOf = (selector) => [...selector.matchAll(/\.(-?[_a-zA-Z][\w-]*)/g)].map((m) => m[1]);

// The classes a selector defines: each class that stands alone or first among the classes of its
// compound. A class compounded onto an earlier one (`.tab.on`, `.row:not(.mine)`) is a state of
// that class, and the sheet that styles the first one owns it. A selector inside a pseudo-class's
// parentheses goes on the compound it stands in: `:has(.frame.nav-top)` defines frame only.
function definedBy(selector) {
  const out = [];
  const outer = [];
  let seen = false;
  for (let i = 0; i < selector.length; i++) {
    const c = selector[i];
    if (c === '(') {
      outer.push(seen);
    } else if (c === ')') {
      seen = outer.pop() ?? false;
    } else if (c === ',' || c === '>' || c === '+' || c === '~' || /\s/.test(c)) {
      seen = outer.length > 0 ? outer[outer.length - 1] : false;
    } else if (c === '[') {
      const end = selector.indexOf(']', i);
      if (end > i) i = end;
    } else if (c === '.') {
      const m = /^-?[_a-zA-Z][\w-]*/.exec(selector.slice(i + 1));
      if (!m) continue;
      if (!seen) out.push(m[0]);
      seen = true;
      i += m[0].length;
    }
  }
  return out;
}

// Every string the sources hold, split into class-like tokens, with the open ends of template parts.
function sourceTokens(files) {
  const tokens = new Set();
  const prefixes = new Set();
  const suffixes = new Set();
  const take = (text, openStart, openEnd) => {
    const parts = text.split(/[^\w-]+/);
    parts.forEach((p, i) => {
      if (!p) return;
      tokens.add(p);
      if (openEnd && i === parts.length - 1) prefixes.add(p);
      if (openStart && i === 0) suffixes.add(p);
    });
  };
  for (const file of files) {
    const kind = file.endsWith('.tsx') ? ts.ScriptKind.TSX : ts.ScriptKind.TS;
    const source = ts.createSourceFile(file, readFileSync(file, 'utf8'), ts.ScriptTarget.Latest, false, kind);
    const visit = (node) => {
      if (ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node) || ts.isJsxText(node)) take(node.text, false, false);
      else if (ts.isTemplateExpression(node)) {
        take(node.head.text, false, true);
        node.templateSpans.forEach((span, i) => take(span.literal.text, true, i < node.templateSpans.length - 1));
      }
      ts.forEachChild(node, visit);
    };
    visit(source);
  }
  return { tokens, prefixes, suffixes };
}

const rendersClass = ({ tokens, prefixes, suffixes }, name) =>
  tokens.has(name) ||
  // A part glued to a substitution: "rating-band-" renders rating-band-60 and "-bar" renders
  // good-bar. A part without the hyphen ("g" of `g${grade}`, "opt" of `opt${level}`) renders only
  // a short code after it, or a bare "h" would render nearly every class.
  [...prefixes].some((p) => name.startsWith(p) && (p.endsWith('-') || /^[A-Za-z0-9]{1,2}$/.test(name.slice(p.length)))) ||
  [...suffixes].some((s) => s.startsWith('-') && name.endsWith(s));

const sources = [...walk(join(root, 'src'), (n) => /\.tsx?$/.test(n) && !/\.test\.tsx?$/.test(n)), ...walk(join(root, 'kit'), (n) => /\.tsx?$/.test(n))];
const found = sourceTokens(sources);
const sheets = walk(join(root, 'src'), (n) => n.endsWith('.css'));

const defined = new Map();
const sheetsOf = new Map();
for (const sheet of sheets) {
  for (const { text, line } of selectors(readFileSync(sheet, 'utf8'))) {
    for (const name of classesOf(text)) {
      if (!defined.has(name)) defined.set(name, []);
      defined.get(name).push(`${relative(root, sheet)}:${line}  ${text.replace(/\s+/g, ' ')}`);
    }
    for (const name of definedBy(text)) {
      if (!sheetsOf.has(name)) sheetsOf.set(name, new Set());
      sheetsOf.get(name).add(relative(root, sheet));
    }
  }
}

if (process.argv.includes('--all')) {
  for (const name of [...defined.keys()].sort()) console.log(`${rendersClass(found, name) || EXCEPTIONS.has(name) ? ' ' : '-'} ${name}`);
  process.exit(0);
}

let failed = false;
const dead = [...defined.keys()].filter((name) => !rendersClass(found, name) && !EXCEPTIONS.has(name)).sort();
for (const name of dead) {
  console.log(`.${name}`);
  for (const where of defined.get(name)) console.log(`    ${where}`);
}
if (dead.length > 0) {
  console.error(`${dead.length} of ${defined.size} stylesheet classes are rendered by nothing: delete their rules, or list a class set from outside the sources with its reason`);
  failed = true;
} else console.log(`all ${defined.size} stylesheet classes are rendered`);

const shared = [...sheetsOf].filter(([name, where]) => where.size > 1 && !SHARED.has(name)).map(([name]) => name).sort();
for (const name of shared) {
  console.log(`.${name} is defined in ${[...sheetsOf.get(name)].join(', ')}`);
  for (const where of defined.get(name)) console.log(`    ${where}`);
}
if (shared.length > 0) {
  console.error(`${shared.length} classes are defined in more than one stylesheet: give each folder's its own name, or make it the kit's`);
  failed = true;
}
if (!failed) console.log(`no class is defined in two stylesheets but the ${SHARED.size} the kit, frame, theme and motion sheets share`);
if (failed) process.exit(1);
