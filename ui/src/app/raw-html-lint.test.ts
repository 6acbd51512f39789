// The lint that keeps saved and imported text off the raw-HTML paths: each way of writing
// markup into the page is refused, and the text-node forms pass.
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';

import { ESLint } from 'eslint';

const cwd = fileURLToPath(new URL('../..', import.meta.url));

async function problems(code: string): Promise<string[]> {
  const eslint = new ESLint({ cwd });
  const [result] = await eslint.lintText(code, { filePath: 'src/screens/lint-fixture.tsx' });
  return (result?.messages ?? []).filter((m) => m.ruleId === 'no-restricted-syntax').map((m) => m.message);
}

test('raw HTML is refused by the lint, text is not', async () => {
  const cases: Array<[string, string, boolean]> = [
    ['the React escape hatch', 'export const A = (p: { s: string }) => <div dangerouslySetInnerHTML={{ __html: p.s }} />;', true],
    ['innerHTML', 'export function f(el: HTMLElement, s: string) { el.innerHTML = s; }', true],
    ['outerHTML', 'export function f(el: HTMLElement, s: string) { el.outerHTML = s; }', true],
    ['insertAdjacentHTML', "export function f(el: HTMLElement, s: string) { el.insertAdjacentHTML('beforeend', s); }", true],
    ['document.write', 'export function f(s: string) { document.write(s); }', true],
    ['a text node', 'export const A = (p: { s: string }) => <div title={p.s}>{p.s}</div>;', false],
    ['textContent', 'export function f(el: HTMLElement, s: string) { el.textContent = s; }', false],
  ];
  for (const [label, code, refused] of cases) {
    const found = await problems(code);
    assert.equal(found.length > 0, refused, `${label}: ${found.join('; ')}`);
  }
});
