import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { ConferenceStandings, PollRow, StandingsRow } from '../../api/index.ts';
import {
  anyNetRank,
  computerTable,
  netTable,
  pollTable,
  rankingChoices,
  rankingRows,
  recordSort,
  selectedRanking,
  shownChoice,
  winPct,
} from './rankings-model.ts';

function row(program_id: number, school: string, net_rank: number | null, power: number | null = null): StandingsRow {
  return {
    program_id,
    school,
    conf_w: 0,
    conf_l: 0,
    w: 0,
    l: 0,
    net_rank,
    net_prior: null,
    points_for: 0,
    points_against: 0,
    quad1: [0, 0],
    conf_rem: 0,
    last10: [0, 0],
    streak: 0,
    berth: null,
    net: null,
    sos_rank: null,
    power: power === null ? null : { rank: power, rating: 0, off: 0, def: 0, sos: 0, sos_rank: 1, luck: 0 },
  };
}

function conference(conference_id: number, abbrev: string, rows: StandingsRow[]): ConferenceStandings {
  return { conference_id, name: abbrev, abbrev, berths: 0, tier: null, up: 0, down: 0, rows };
}

// Unranked schools in both conferences, one of them named so that only a numeric-aware order
// puts it right.
const STANDINGS = [
  conference(1, 'E', [row(1, 'North', 2, 3), row(2, 'School 10', null), row(3, 'Ash', 30, 1)]),
  conference(2, 'W', [row(4, 'West', 1, 2), row(5, 'School 9', null)]),
];

describe('ranking rows', () => {
  test('every conference in one NET order, unranked last by school, with conference and odds', () => {
    const odds = [{ program_id: 4, now: { conf_title: 0.5, field: 0.9, final_four: 0.1 }, opening: null }];
    const rows = rankingRows(STANDINGS, odds);
    assert.deepEqual(
      rows.map((r) => [r.school, r.conference, r.conference_id]),
      [['West', 'W', 2], ['North', 'E', 1], ['Ash', 'E', 1], ['School 9', 'W', 2], ['School 10', 'E', 1]],
    );
    assert.deepEqual(rows[0]!.odds, odds[0]!.now);
    assert.equal(rows[1]!.odds, null);
    assert.ok(rankingRows(STANDINGS, null).every((r) => r.odds === null));
  });

  test('top 25 keeps ranked rows only; the computer poll keeps rated rows by power rank', () => {
    const rows = rankingRows(STANDINGS, null);
    assert.deepEqual(netTable(rows, true).map((r) => r.school), ['West', 'North']);
    assert.equal(netTable(rows, false).length, 5);
    assert.deepEqual(computerTable(rows).map((r) => r.school), ['Ash', 'West', 'North']);
  });

  test('the preseason poll by rank, its top 25 the first 25', () => {
    const poll = Array.from({ length: 30 }, (_, i): PollRow => ({
      rank: 30 - i,
      program_id: i,
      school: `S${i}`,
      conference: 'E',
      prestige: 50,
      power: 50,
      units: [50, 50, 50, 50],
      last: null,
    }));
    const top = pollTable(poll, true);
    assert.equal(top.length, 25);
    assert.deepEqual([top[0]!.rank, top[24]!.rank], [1, 25]);
    assert.equal(pollTable(poll, false).length, 30);
  });
});

describe('rankings choice', () => {
  test('the preseason entries only with a poll; the poll opens before any NET', () => {
    assert.deepEqual(rankingChoices(0).map((c) => c.label), ['NET Top 25', 'NET, all programs', 'Computer Poll']);
    assert.deepEqual(rankingChoices(4).map((c) => c.label).slice(3), ['Preseason Top 25', 'Preseason, all programs']);
    const cases = [
      // chosen, any NET, poll rows, shown
      [null, false, 4, 'poll_top'],
      [null, true, 4, 'net_top'],
      [null, false, 0, 'net_top'],
      ['computer', false, 4, 'computer'],
      ['poll_all', true, 4, 'poll_all'],
      // A preseason entry chosen before the poll went away falls back.
      ['poll_all', true, 0, 'net_top'],
    ] as const;
    for (const [chosen, net, poll, want] of cases) assert.equal(shownChoice(chosen, net, poll), want, `${chosen} ${net} ${poll}`);
    assert.equal(anyNetRank(STANDINGS[0]!.rows), true);
    assert.equal(anyNetRank([row(9, 'X', null)]), false);
  });

  test('selection: the chosen program when listed, else the user, else the first row', () => {
    const rows = netTable(rankingRows(STANDINGS, null), true);
    assert.equal(selectedRanking(rows, 1, 4)?.school, 'North');
    assert.equal(selectedRanking(rows, 3, 1)?.school, 'North');
    assert.equal(selectedRanking(rows, 3, 2)?.school, 'West');
    assert.equal(selectedRanking([], null, 1), undefined);
  });

  test('win percentage counts a team without games as 0', () => {
    assert.equal(winPct(0, 0), 0);
    assert.equal(winPct(3, 1), 0.75);
    assert.equal(winPct(0, 2), 0);
    // Equal shares: more wins first; a better share always wins over more games.
    const order = [[11, 0], [12, 0], [0, 0], [20, 1], [1, 1]] as const;
    const sorted = [...order].sort((a, b) => recordSort(b[0], b[1]) - recordSort(a[0], a[1]));
    assert.deepEqual(sorted, [[12, 0], [11, 0], [20, 1], [1, 1], [0, 0]]);
    assert.equal(recordSort(0, 0), 0);
  });
});
