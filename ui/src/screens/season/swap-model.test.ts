import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { SlateGame, SwapOption } from '../../api/index.ts';
import { matchingOptions, selectedGame, slateSummary, swapToast } from './swap-model.ts';

function game(id: number, o: Partial<SlateGame> & { power?: number | null; rank?: number | null } = {}): SlateGame {
  const { power = 40, rank = null, ...rest } = o;
  return {
    game_id: id,
    week: id,
    weekday: 'Thu',
    home: true,
    conference: false,
    neutral: false,
    opponent: { program_id: 100 + id, school: `S${id}`, conference: 'CST', rank, power, miles: 10 * id },
    ...rest,
  };
}

test('the summary counts non-conference games; neutral sites are not home games', () => {
  const slate = [
    game(1, { power: 41, rank: 3 }),
    game(2, { home: false, power: 50, rank: 25 }),
    game(3, { neutral: true, power: 30, rank: 26 }),
    game(4, { conference: true, power: 80, rank: 1 }),
  ];
  assert.deepEqual(slateSummary(slate), { games: 3, power: '59.3', top25: 2, home: 1 });
  assert.equal(slateSummary([game(1, { power: null }), game(2, { power: null })]).power, '—');
  assert.deepEqual(slateSummary([]), { games: 0, power: '—', top25: 0, home: 0 });
});

test('the selected game: the chosen one while swappable, else the first swappable one', () => {
  const slate = [game(1, { conference: true }), game(2, { neutral: true }), game(3), game(4)];
  assert.equal(selectedGame(slate, null)?.game_id, 3);
  assert.equal(selectedGame(slate, 4)?.game_id, 4);
  assert.equal(selectedGame(slate, 2)?.game_id, 3, 'a neutral game cannot be picked');
  assert.equal(selectedGame(slate, 1)?.game_id, 3, 'nor a conference game');
  assert.equal(selectedGame(slate.slice(0, 2), null), null);
});

test('options: search on school or conference, nearest first; the toast of a swap', () => {
  const opt = (school: string, conference: string, miles: number | null): SwapOption => ({
    program_id: miles ?? 0,
    school,
    conference,
    rank: null,
    power: null,
    miles,
    opponent_id: 9,
    opponent: 'Alder',
  });
  const options = [opt('Elm', 'PLN', 880), opt('Dogwood', 'PLN', 0), opt('Fir', 'CST', 409), opt('Ash', 'WST', null)];
  assert.deepEqual(matchingOptions(options, '').map((o) => o.school), ['Dogwood', 'Fir', 'Elm', 'Ash']);
  assert.deepEqual(matchingOptions(options, ' pln').map((o) => o.school), ['Dogwood', 'Elm']);
  assert.deepEqual(matchingOptions(options, 'FI').map((o) => o.school), ['Fir']);
  assert.deepEqual(matchingOptions(options, 'zz'), []);
  assert.deepEqual(swapToast(true, 'Cedar', options[0]!), { title: 'Now vs Elm', body: 'Cedar plays Alder' });
  assert.equal(swapToast(false, 'Cedar', options[0]!).title, 'Now at Elm');
});
