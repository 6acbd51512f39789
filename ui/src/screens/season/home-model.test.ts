import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { NetMove, ScheduleGame } from '../../api/index.ts';
import {
  boxLineText,
  conferenceWindow,
  diffBars,
  formOf,
  gameLabel,
  mandateFill,
  netList,
  rankBar,
  recordLine,
  sparkline,
  standouts,
  starterLine,
  venueRecord,
  weekEyebrow,
  type WindowEntry,
} from './home-model.ts';

function game(week: number, pf: number | null, pa: number | null, extra: Partial<ScheduleGame> = {}): ScheduleGame {
  return {
    id: week,
    day: week * 7,
    week,
    weekday: 'Sat',
    stage: 'regular',
    home: true,
    neutral: false,
    conference: false,
    opponent_id: 50 + week,
    opponent: `Opp ${week}`,
    points_for: pf,
    points_against: pa,
    managed: false,
    rival: false,
    ...extra,
  };
}

const places = (w: WindowEntry[]) => w.map((e) => ('gap' in e ? '···' : String(e.index + 1))).join(' ');

describe('the conference window', () => {
  test('small tables and a missing user show every row; else the top four and five around him', () => {
    const cases: ReadonlyArray<[number, number, string]> = [
      [12, 8, '1 2 3 4 ··· 7 8 9 10 11'],
      [12, 2, '1 2 3 4 5'],
      [12, 0, '1 2 3 4 5'],
      [12, 5, '1 2 3 4 5 6 7 8'],
      [12, 11, '1 2 3 4 ··· 8 9 10 11 12'],
      [12, 6, '1 2 3 4 5 6 7 8 9'],
      [12, -1, '1 2 3 4 5 6 7 8 9 10 11 12'],
      [9, 8, '1 2 3 4 5 6 7 8 9'],
      [10, 9, '1 2 3 4 ··· 6 7 8 9 10'],
    ];
    for (const [size, user, shown] of cases) assert.equal(places(conferenceWindow(size, user)), shown, `${size} rows, user at ${user + 1}`);
  });
});

describe('the NET lists', () => {
  const move = (id: number, rank: number, prior: number): NetMove => ({ program_id: id, school: `S${id}`, w: 0, l: 0, rank, prior });
  const moves = [move(1, 1, 1), move(2, 5, 9), move(3, 3, 7), move(4, 20, 12), move(5, 30, 22), move(6, 8, 7), move(7, 2, 3)];
  const ids = (list: NetMove[]) => list.map((m) => m.program_id);

  test('top ranks, the largest gains with the better rank first, the largest drops with the worse rank first', () => {
    assert.deepEqual(ids(netList(moves, 'top')), [1, 7, 3, 2, 6, 4, 5]);
    assert.deepEqual(ids(netList(moves, 'risers')), [3, 2, 7]);
    assert.deepEqual(ids(netList(moves, 'fallers')), [5, 4, 6]);
    const many = Array.from({ length: 14 }, (_, i) => move(i + 1, i + 1, i + 3));
    assert.equal(netList(many, 'top').length, 10);
    assert.equal(netList(many, 'risers').length, 5);
  });
});

describe('the NET sparkline and the mandate track', () => {
  test('points span the box with the best rank on top; one week is a single dot', () => {
    assert.deepEqual(sparkline([40]), [[115, 22]]);
    assert.deepEqual(sparkline([30, 30]), [
      [5, 22],
      [115, 22],
    ]);
    assert.deepEqual(sparkline([40, 10, 20]), [
      [5, 39],
      [60, 5],
      [115, 5 + (10 / 30) * 34],
    ]);
    assert.deepEqual(sparkline([]), []);
  });

  test('the fill is log-scaled over the league, clamped, and empty without a rank', () => {
    assert.equal(mandateFill(1, 365), 100);
    assert.equal(mandateFill(365, 365), 0);
    assert.ok(Math.abs(mandateFill(19, 361) - 50) < 1e-9);
    assert.equal(mandateFill(500, 365), 0);
    assert.equal(mandateFill(null, 365), 0);
    assert.equal(mandateFill(0, 365), 0);
    assert.equal(mandateFill(1, 1), 100);
  });

  test('a national-rank bar: the last ranked team gets 4 %', () => {
    assert.equal(rankBar(1, 365), 100);
    assert.equal(rankBar(365, 365), 4);
    assert.equal(rankBar(183, 365), 50);
    assert.equal(rankBar(10, 10), 10);
  });
});

describe('the record tile', () => {
  test('no form before a game; the last ten and the current streak after', () => {
    assert.equal(formOf([game(1, null, null)]), null);
    const games = [
      ...Array.from({ length: 5 }, (_, i) => game(i + 1, 50, 60)),
      ...Array.from({ length: 4 }, (_, i) => game(i + 6, 70, 60)),
      game(10, 60, 61),
      game(11, 80, 70),
      game(12, 81, 70),
      game(13, null, null),
    ];
    assert.deepEqual(formOf(games), { last: '6-4 in last 10', streak: 2 });
    assert.deepEqual(formOf(games.slice(0, 3)), { last: '0-3 in last 3', streak: -3 });
  });

  test('differential bars scale to the largest margin with an 8 % floor', () => {
    const { bars, total } = diffBars([game(1, 80, 60), game(2, 60, 61, { home: false }), game(3, null, null), game(4, 70, 80, { stage: 'conference', weekday: 'Thu' })]);
    assert.equal(total, 9);
    assert.deepEqual(
      bars.map((b) => [b.height, b.up]),
      [
        [100, true],
        [8, false],
        [50, false],
      ],
    );
    assert.equal(bars[1]!.title, 'Wk 2 · Sat at Opp 2: 60-61');
    assert.equal(bars[2]!.title, 'Conference Tournament · Thu vs Opp 4: 70-80');
  });

  test('record lines carry what the program has', () => {
    assert.equal(recordLine(undefined), '0-0');
    assert.equal(recordLine({ w: 3, l: 1, conf_w: 0, conf_l: 0, net_rank: null }), '3-1');
    assert.equal(recordLine({ w: 12, l: 4, conf_w: 5, conf_l: 1, net_rank: 18 }), '12-4 · 5-1 conf · NET 18');
  });

  test('the home and road records count regular-season played games only', () => {
    const games = [
      game(1, 70, 60),
      game(2, 60, 70),
      game(3, 70, 60, { home: false }),
      game(4, 70, 60, { neutral: true, home: false }),
      game(5, 70, 60, { stage: 'conference' }),
      game(6, null, null),
    ];
    assert.equal(venueRecord(games, true), '1-1');
    assert.equal(venueRecord(games, false), '1-0');
  });
});

describe('labels of the week', () => {
  test('game labels and the band eyebrow', () => {
    assert.equal(gameLabel({ week: 6, weekday: 'Tue', stage: 'regular' }), 'Wk 6 · Tue');
    assert.equal(gameLabel({ week: 15, weekday: 'Fri', stage: 'region' }), 'National Tournament · Fri');
    assert.equal(weekEyebrow({ week: 6, stage: 'regular', conference: true }, 2), 'Week 6 · 2 games · Conference');
    assert.equal(weekEyebrow({ week: 6, stage: 'regular', conference: false }, 1), 'Week 6 · 1 game');
    assert.equal(weekEyebrow({ week: 15, stage: 'conference', conference: true }, 1), 'Conference Tournament · Conference');
  });

  test('per-game lines of a starter', () => {
    assert.equal(starterLine({ g: 0, pts: 0, reb: 0, ast: 0 }), '—');
    assert.equal(starterLine({ g: 4, pts: 50, reb: 21, ast: 7 }), '12.5 / 5.3 / 1.8');
  });
});

describe('the last game', () => {
  const line = (player_id: number, s: Partial<Record<'pts' | 'orb' | 'drb' | 'ast' | 'stl' | 'blk' | 'tov' | 'fga' | 'fgm', number>>) => ({
    player_id,
    pts: 0,
    orb: 0,
    drb: 0,
    ast: 0,
    stl: 0,
    blk: 0,
    tov: 0,
    fga: 0,
    fgm: 0,
    ...s,
  });

  test('the star by the weighted line, the defender among the others, the first found on ties', () => {
    const lines = [
      line(1, { pts: 20, fga: 16, fgm: 8 }), // 20 − 5.6 = 14.4
      line(2, { pts: 10, drb: 5, stl: 1 }), // 10 + 6 + 2 = 18: the star
      line(3, { pts: 6, stl: 2, blk: 1, drb: 1 }), // defense 7
      line(4, { drb: 7 }), // defense 7, found later
    ];
    const { star, defense } = standouts(lines);
    assert.equal(star?.player_id, 2);
    assert.equal(defense?.player_id, 3);
    assert.equal(standouts([line(9, {})]).defense, undefined);
  });

  test('a box line leaves out zero counts after field goals', () => {
    assert.equal(boxLineText({ pts: 0, fgm: 0, fga: 0, orb: 0, drb: 0, ast: 0, stl: 0, blk: 0 }), '0 PTS, 0-0 FG');
    assert.equal(boxLineText({ pts: 22, fgm: 8, fga: 15, orb: 2, drb: 5, ast: 0, stl: 3, blk: 1 }), '22 PTS, 8-15 FG, 7 REB, 3 STL, 1 BLK');
  });
});
