import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { ScheduleGame, StandingsRow } from '../../api/index.ts';
import {
  cutPlace,
  diffBar,
  gamesBehind,
  gamesBehindText,
  lastTen,
  netMove,
  netValueText,
  oddsChange,
  oddsText,
  powerText,
  remainingConferenceGames,
  rowMarks,
  selectedRow,
  streakText,
} from './standings-model.ts';

function row(id: number, extra: Partial<StandingsRow> = {}): StandingsRow {
  return {
    program_id: id,
    school: `School ${id}`,
    conf_w: 0,
    conf_l: 0,
    w: 0,
    l: 0,
    net_rank: null,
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
    power: null,
    ...extra,
  };
}

function game(week: number, opponent_id: number, extra: Partial<ScheduleGame> = {}): ScheduleGame {
  return {
    id: week * 100 + opponent_id,
    day: week * 7,
    week,
    weekday: 'Sat',
    stage: 'regular',
    home: true,
    neutral: false,
    conference: true,
    opponent_id,
    opponent: `School ${opponent_id}`,
    points_for: null,
    points_against: null,
    managed: false,
    rival: false,
    ...extra,
  };
}

describe('odds texts', () => {
  test('bounds at both ends, rounded percentages between', () => {
    const cases: ReadonlyArray<[number | null, string]> = [
      [null, '—'],
      [-0.1, '—'],
      [0, '—'],
      [0.0001, '<1%'],
      [0.004, '<1%'],
      [0.0049, '<1%'],
      [0.005, '1%'],
      [0.37, '37%'],
      [0.985, '99%'],
      [0.994, '99%'],
      [0.995, '>99%'],
      [0.996, '>99%'],
      [0.9999, '>99%'],
      [1, '100%'],
      [1.2, '100%'],
    ];
    for (const [value, text] of cases) assert.equal(oddsText(value), text, String(value));
  });

  test('the change against opening day is in shown whole points', () => {
    const cases: ReadonlyArray<[number | null, number | null, number]> = [
      [0.616, 1, -38],
      [1, 0.616, 38],
      [0.004, 0.006, -1],
      [0.5, 0.5, 0],
      [null, 0.2, -20],
    ];
    for (const [now, opening, change] of cases) assert.equal(oddsChange(now, opening), change, `${now} ${opening}`);
  });
});

describe('games behind the leader', () => {
  test('half a game per win or loss of difference; none shows a dash', () => {
    const leader = { conf_w: 10, conf_l: 2 };
    const cases: ReadonlyArray<[number, number, number, string]> = [
      [10, 2, 0, '—'],
      [8, 3, 1.5, '1.5'],
      [10, 3, 0.5, '0.5'],
      [9, 3, 1, '1'],
      [4, 8, 6, '6'],
      [11, 2, -0.5, '—'],
    ];
    for (const [w, l, gb, text] of cases) {
      const value = gamesBehind(leader, { conf_w: w, conf_l: l });
      assert.equal(value, gb, `${w}-${l}`);
      assert.equal(gamesBehindText(value), text, `${w}-${l}`);
    }
  });
});

describe('the race marks', () => {
  const rows = Array.from({ length: 8 }, (_, i) => row(i + 1));

  test('a cut only when some but not all rows make the tournament', () => {
    assert.equal(cutPlace({ berths: 6, rows }), 6);
    assert.equal(cutPlace({ berths: 8, rows }), 0);
    assert.equal(cutPlace({ berths: 10, rows }), 0);
    assert.equal(cutPlace({ berths: 0, rows }), 0);
  });

  test('the user, the eliminated, the cut place and the promotion and relegation zones', () => {
    const conf = { berths: 6, rows, up: 2, down: 2 };
    const marks = rows.map((r, i) => rowMarks(i + 1, rows.length, conf, i === 6 ? { ...r, berth: 'out' } : r, 3));
    assert.deepEqual(marks, [['up'], ['up'], ['mine'], [], [], ['cut'], ['out', 'down'], ['down']]);
    const plain = rows.map((r, i) => rowMarks(i + 1, rows.length, { berths: 8, rows, up: 0, down: 0 }, r, 99));
    assert.ok(plain.every((m) => m.length === 0));
  });
});

describe('row texts', () => {
  test('NET moves are prior minus rank', () => {
    assert.equal(netMove(9, 12), 3);
    assert.equal(netMove(12, 9), -3);
    assert.equal(netMove(9, null), 0);
    assert.equal(netMove(null, 4), 0);
  });

  test('streaks, NET values and computer ratings carry their signs', () => {
    assert.deepEqual(streakText(3), { text: 'W3', tone: 'good' });
    assert.deepEqual(streakText(-2), { text: 'L2', tone: 'bad' });
    assert.deepEqual(streakText(0), { text: '—' });
    assert.equal(netValueText(12.44, 9), '+12.4 · 9th');
    assert.equal(netValueText(-3.26, 201), '−3.3 · 201st');
    assert.equal(powerText(7.5, 22), '+7.50 · 22nd');
  });

  test('a differential bar grows from the middle to half the cell', () => {
    assert.deepEqual(diffBar(12, 24), { width: 25, side: 'right' });
    assert.deepEqual(diffBar(-24, 24), { width: 50, side: 'left' });
    assert.deepEqual(diffBar(0, 0), { width: 0, side: 'right' });
  });
});

describe('a program in the panel', () => {
  test('the remaining conference games merge meetings of one week, opponent and venue', () => {
    const games = [
      game(8, 4, { points_for: 70, points_against: 60 }),
      game(9, 5),
      game(9, 5),
      game(9, 5, { home: false }),
      game(10, 5),
      game(10, 6, { conference: false }),
      game(11, 7, { stage: 'conference' }),
    ];
    assert.deepEqual(
      remainingConferenceGames(games).map((l) => [l.week, l.home, l.opponent_id, l.games]),
      [
        [9, true, 5, 2],
        [9, false, 5, 1],
        [10, true, 5, 1],
      ],
    );
  });

  test('the form chips are the last ten played games, oldest first', () => {
    const played = Array.from({ length: 12 }, (_, i) =>
      game(i + 1, 2, { conference: false, home: i % 2 === 0, points_for: 60 + i, points_against: 65 }),
    );
    const chips = lastTen([...played, game(13, 3)]);
    assert.equal(chips.length, 10);
    assert.deepEqual(chips[0], { won: false, title: 'L 62-65 vs School 2' });
    assert.deepEqual(chips[9], { won: true, title: 'W 71-65 at School 2' });
    assert.deepEqual(lastTen([game(1, 2)]), []);
  });

  test('the selected row: the chosen one, else the user, else the first', () => {
    const rows = [row(1), row(2), row(3)];
    assert.equal(selectedRow(rows, 3, 2)?.program_id, 3);
    assert.equal(selectedRow(rows, 9, 2)?.program_id, 2);
    assert.equal(selectedRow(rows, null, 9)?.program_id, 1);
    assert.equal(selectedRow([], null, 9), undefined);
  });
});
