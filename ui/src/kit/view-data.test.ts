import assert from 'node:assert/strict';
import { test } from 'node:test';

import { keyedCache } from './view-data.tsx';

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
