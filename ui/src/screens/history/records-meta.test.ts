import assert from 'node:assert/strict';
import { test } from 'node:test';

import { conferenceIdByAbbrev, scopeKey, scopeOfKey, seasonItems, shownSeason } from './records-meta.ts';

test('seasons oldest to newest, the newest by default and when the chosen one is gone', () => {
  assert.deepEqual(seasonItems([2028, 2026, 2027]), [2026, 2027, 2028]);
  assert.equal(shownSeason(null, [2028, 2027]), 2028);
  assert.equal(shownSeason(2027, [2028, 2027]), 2027);
  assert.equal(shownSeason(2020, [2028, 2027]), 2028);
  assert.equal(shownSeason(null, []), null);
});

test('the user conference by abbreviation', () => {
  const meta = { conferences: [{ id: 4, name: 'East', abbrev: 'E' }] };
  assert.equal(conferenceIdByAbbrev(meta, 'E'), 4);
  assert.equal(conferenceIdByAbbrev(meta, 'X'), null);
  assert.equal(conferenceIdByAbbrev(meta, null), null);
});

test('scopes travel as key texts and back', () => {
  const cases = [
    [{ kind: 'national' }, 'n'],
    [{ kind: 'conference', id: 7 }, 'c:7'],
    [{ kind: 'program', id: 212 }, 'p:212'],
  ] as const;
  for (const [scope, key] of cases) {
    assert.equal(scopeKey(scope), key);
    assert.deepEqual(scopeOfKey(key), scope);
  }
  assert.deepEqual(scopeOfKey('c:x'), { kind: 'national' });
});
