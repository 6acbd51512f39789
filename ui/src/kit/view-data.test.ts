import assert from 'node:assert/strict';
import { test } from 'node:test';

import { createElement } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';

import { Skeleton } from './basics.tsx';
import { keyedCache, Loaded } from './view-data.tsx';

test('a keyed cache shares one request per key and forgets failures', async () => {
  const asked: number[] = [];
  let fail = true;
  const cache = keyedCache(async (id: number) => {
    asked.push(id);
    if (id === 2 && fail) throw new Error('busy');
    return `player ${id}`;
  });

  const [a, b] = [cache.get(1), cache.get(1)];
  assert.equal(a, b, 'a second hover while the first is pending gets the same request');
  assert.equal(await a, 'player 1');
  assert.equal(await cache.get(1), 'player 1');
  assert.deepEqual(asked, [1], 'a settled answer is kept');

  await assert.rejects(cache.get(2), /busy/);
  fail = false;
  assert.equal(await cache.get(2), 'player 2', 'the next hover after a failure asks again');
  assert.deepEqual(asked, [1, 2, 2]);

  cache.clear();
  await cache.get(1);
  assert.deepEqual(asked, [1, 2, 2, 1], 'a cleared cache asks afresh');
});

test('Loaded shows the Skeleton, the failure or the content, and a later failure as asked', () => {
  type Shown = Omit<Parameters<typeof Loaded<string>>[0], 'children'>;
  const show = (props: Shown) =>
    renderToStaticMarkup(createElement(Loaded<string>, { ...props, children: (data: string) => createElement('b', null, data) }));
  const skeleton = renderToStaticMarkup(createElement(Skeleton, { rows: 2 }));
  const retry = (error: unknown) => createElement('i', null, `retry ${String(error)}`);
  const cases: Array<[string, Shown, string]> = [
    ['first load', { state: { data: undefined, error: undefined }, rows: 2 }, skeleton],
    ['first load failed', { state: { data: undefined, error: 'down' }, rows: 2 }, '<p class="error">down</p>'],
    ['first load failed, drawn by the view', { state: { data: undefined, error: 'down' }, failed: retry, laterError: 'none' }, '<i>retry down</i>'],
    ['failed with nothing to draw', { state: { data: undefined, error: 'down' }, failed: () => null }, ''],
    ['answer', { state: { data: 'box', error: undefined }, laterError: 'instead' }, '<b>box</b>'],
    ['later failure above the answer', { state: { data: 'box', error: 'down' } }, '<p class="error">down</p><b>box</b>'],
    ['later failure instead of the answer', { state: { data: 'box', error: 'down' }, failed: retry, laterError: 'instead' }, '<i>retry down</i>'],
    ['later failure left to the view', { state: { data: 'box', error: 'down' }, laterError: 'none' }, '<b>box</b>'],
  ];
  for (const [name, props, markup] of cases) assert.equal(show(props), markup, name);
});
