import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { ConferenceYear, TeamSeasonEntry, TimelineYear } from '../../api/history.ts';
import { conferenceTotals, timelineTotals } from './timeline-model.ts';

const team = (program_id: number, finish: TeamSeasonEntry['finish'] = 'champion'): TeamSeasonEntry => ({
  program_id,
  school: `School ${program_id}`,
  conference: 'LAK',
  w: 30,
  l: 3,
  conf_w: 17,
  conf_l: 1,
  net_rank: 1,
  finish,
});

// Newest first, as the league timeline answers.
const season = (year: number, champion: number | null): TimelineYear => ({
  year,
  champion: champion === null ? null : team(champion),
  runner_up: null,
  final_score: null,
  final_four: [],
  net_top: null,
  preseason_top: null,
  awards: [],
  stories: [],
});

test('a champion that won twice in a row counts one repeat title league-wide', () => {
  const t = timelineTotals([season(2030, 3), season(2029, 3), season(2028, 1)], 1);
  assert.deepEqual(t, { seasons: 3, champions: 2, most: { school: 'School 3', titles: 2 }, yours: 1, repeats: 1 });
});

test('three straight titles are two repeats; a season without a final breaks a run', () => {
  assert.equal(timelineTotals([season(2030, 3), season(2029, 3), season(2028, 3)], 1).repeats, 2);
  assert.equal(timelineTotals([season(2030, 3), season(2029, null), season(2028, 3)], 1).repeats, 0);
});

test('among equal title counts the most titles go to the program whose first title is listed first', () => {
  const t = timelineTotals([season(2030, 5), season(2029, 2), season(2028, 2), season(2027, 5)], 9);
  assert.deepEqual(t.most, { school: 'School 5', titles: 2 });
  assert.equal(t.yours, 0);
  assert.equal(timelineTotals([], 1).most, null);
});

test('a conference counts its bids, national titles and seasons with a semifinal run', () => {
  const year = (y: number, bids: number, deepest: TeamSeasonEntry['finish'] | null): ConferenceYear => ({
    year: y,
    regular: null,
    tournament: null,
    bids,
    deepest: deepest === null ? null : team(1, deepest),
  });
  const t = conferenceTotals([year(2030, 3, 'champion'), year(2029, 2, 'finals'), year(2028, 1, 'elite_eight'), year(2027, 0, null)]);
  assert.deepEqual(t, { seasons: 4, bids: 6, titles: 1, semifinals: 2 });
});
