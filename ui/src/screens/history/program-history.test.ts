import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { SeasonRow } from '../../api/odds.ts';
import { applyNaming } from '../../kit/index.ts';
import { historyTotals, honorText, leftText, netDomain, netTicks, pointsPerGame, trophyCase, winsDomain } from './program-history.ts';

test('history totals count each finish once where it belongs', () => {
  const season = (w: number, l: number, finish: SeasonRow['finish'], conf_rank: number) => ({ w, l, finish, conf_rank });
  const totals = historyTotals([
    season(20, 10, 'none', 3),
    season(25, 8, 'conference', 1),
    season(28, 6, 'first_round', 2),
    season(30, 5, 'final_four', 1),
    season(33, 3, 'champion', 1),
    season(27, 7, 'finals', 4),
  ]);
  assert.deepEqual(totals, { w: 163, l: 39, tournaments: 4, semifinals: 3, confTitles: 3, titles: 1 });
  assert.deepEqual(historyTotals([]), { w: 0, l: 0, tournaments: 0, semifinals: 0, confTitles: 0, titles: 0 });
});

test('points per game need games', () => {
  assert.equal(pointsPerGame(700, { w: 6, l: 4 }), 70);
  assert.equal(pointsPerGame(0, { w: 0, l: 0 }), null);
});

test('a drafted player left after his season in school, or as a senior', () => {
  const cases: [boolean, number, string][] = [
    [true, 1, 'After freshman season'],
    [true, 2, 'After sophomore season'],
    [true, 3, 'After junior season'],
    [true, 5, 'After senior season'],
    [false, 4, 'Senior'],
    [false, 2, 'Senior'],
  ];
  for (const [early, seasons, text] of cases) assert.equal(leftText({ early, seasons }), text, `${early} ${seasons}`);
});

test('honours read with their conference, National or their team', () => {
  const h = (kind: Parameters<typeof honorText>[0]['kind'], conference: string | null, team = 1) => ({
    kind,
    conference,
    conference_id: conference === null ? null : 1,
    team,
  });
  const cases: [ReturnType<typeof h>, string][] = [
    [h('all_american', null, 2), 'All-American, second team'],
    [h('all_conference', 'LAK'), 'LAK All-Conference'],
    [h('all_defense', null), 'National All-Defense'],
    [h('all_defense', 'LAK'), 'LAK All-Defense'],
    [h('position_award', null), 'National Position Award'],
    [h('player_of_year', null), 'Player of the Year'],
    [h('sixth_man', 'PLN'), 'PLN Sixth Man of the Year'],
  ];
  // Award names follow the save's naming, as every label does.
  for (const [entry, text] of cases) assert.equal(honorText(entry), applyNaming(text));
});

test('the trophy case counts national and conference honours apart', () => {
  const trophies = trophyCase([
    { kind: 'player_of_year', conference_id: null },
    { kind: 'player_of_year', conference_id: 2 },
    { kind: 'player_of_year', conference_id: 2 },
    { kind: 'all_conference', conference_id: 2 },
  ]);
  assert.equal(trophies.length, 12);
  const count = (label: string) => trophies.find((t) => t.label === applyNaming(label))?.count;
  assert.equal(count('National POY'), 1);
  assert.equal(count('Conference POY'), 2);
  assert.equal(count('All-Conference'), 1);
  assert.equal(count('All-American'), 0);
});

test('trend scales: wins to the next ten, at least 10; NET ranks to the next fifty, at least 50', () => {
  assert.deepEqual(winsDomain([{ w: 4 }]), [0, 10]);
  assert.deepEqual(winsDomain([{ w: 27 }, { w: 30 }]), [0, 30]);
  assert.deepEqual(netDomain([{ net_rank: null }, { net_rank: 12 }]), [1, 50]);
  assert.deepEqual(netDomain([{ net_rank: 180 }]), [1, 200]);
  assert.deepEqual(netTicks(200), [1, 50, 100, 150, 200]);
});
