// The answer types against the back end's golden answers: every "ok" answer of the scripts in
// tests/golden/ is written as an object literal passed where its client method's answer type
// is expected, and the whole is compiled with strict null checks. A member the type lacks, one
// it does not have, or a null where the type takes none fails to compile, so the front end's
// types cannot drift from what the back end answers.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';

import { commandClient } from './client.ts';
import { defaultRules } from './rules.ts';

const here = dirname(fileURLToPath(import.meta.url));
const goldenDir = resolve(here, '../../../tests/golden');

interface Answer {
  command: string;
  json: string;
  where: string; // file:line of the answer
}

// The "ok" answers of every script, with the command that gave each.
function goldenAnswers(): Answer[] {
  const out: Answer[] = [];
  for (const file of readdirSync(goldenDir).filter((f) => f.endsWith('.cli')).sort()) {
    const lines = readFileSync(join(goldenDir, file), 'utf8').split('\n');
    let command: string | null = null;
    lines.forEach((line, i) => {
      if (line.startsWith('> ')) command = line.slice(2).split(/[ \t]/, 1)[0] ?? null;
      else if (line.startsWith('ok ') && command !== null) {
        out.push({ command, json: line.slice(3), where: `${file}:${i + 1}` });
      }
    });
  }
  return out;
}

const camel = (name: string) => name.replace(/_([a-z])/g, (_, c: string) => c.toUpperCase());

test('every golden answer has the type its client method declares', () => {
  const answers = goldenAnswers();
  assert.ok(answers.length > 0, 'the golden scripts give answers');
  const methods = new Set(Object.keys(commandClient));
  const clientPath = join(here, 'client.ts').replaceAll('\\', '/');
  const lines = [
    `import type { commandClient } from '${clientPath}';`,
    'type Client = typeof commandClient;',
    'type AnswerOf<K extends keyof Client> = Awaited<ReturnType<Client[K]>>;',
    'declare function answer<K extends keyof Client>(method: K, value: AnswerOf<K>): void;',
  ];
  const origin = new Map<number, string>(); // generated line -> golden line
  for (const a of answers) {
    const method = camel(a.command);
    assert.ok(methods.has(method), `${a.where}: no client method ${method} for command ${a.command}`);
    origin.set(lines.length, a.where);
    lines.push(`answer<'${method}'>('${method}', ${a.json});`);
  }

  const dir = mkdtempSync(join(tmpdir(), 'quill-golden-'));
  try {
    const file = join(dir, 'golden_check.ts');
    writeFileSync(file, lines.join('\n') + '\n');
    const program = ts.createProgram([file], {
      target: ts.ScriptTarget.ES2022,
      module: ts.ModuleKind.ESNext,
      moduleResolution: ts.ModuleResolutionKind.Bundler,
      strict: true,
      noEmit: true,
      allowImportingTsExtensions: true,
      skipLibCheck: true,
      types: [],
      lib: ['lib.es2023.d.ts', 'lib.dom.d.ts'],
    });
    const problems = ts.getPreEmitDiagnostics(program).map((d) => {
      const text = ts.flattenDiagnosticMessageText(d.messageText, '\n');
      if (d.file?.fileName !== file || d.start === undefined) return text;
      const line = d.file.getLineAndCharacterOfPosition(d.start).line;
      return `${origin.get(line) ?? `generated line ${line + 1}`}: ${text}`;
    });
    assert.deepEqual(problems, []);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('the rules a new game starts from are the back end defaults', () => {
  // The first league_rules answer of the golden scripts is a save with no stored rules.
  const first = goldenAnswers().find((a) => a.command === 'league_rules');
  assert.ok(first, 'a golden script answers league_rules');
  assert.deepEqual({ ...defaultRules }, JSON.parse(first.json));
});
