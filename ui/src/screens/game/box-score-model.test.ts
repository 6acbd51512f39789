import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { BoxScore } from '../../api/season_views.ts';
import {
  BOX_COLUMNS,
  boxEyebrow,
  firstSide,
  loserSide,
  periodCount,
  periodLabel,
  scoreLabel,
  shownSide,
  sumBoxLines,
  TOTALS_ID,
  type BoxRow,
} from './box-score-model.ts';

function line(over: Partial<BoxRow> = {}): BoxRow {
  return {
    player_id: 1,
    name: 'A. Guard',
    position: 'PG',
    started: true,
    sec: 0,
    fgm: 0,
    fga: 0,
    tpm: 0,
    tpa: 0,
    ftm: 0,
    fta: 0,
    orb: 0,
    drb: 0,
    ast: 0,
    stl: 0,
    blk: 0,
    tov: 0,
    pf: 0,
    pts: 0,
    pm: 0,
    ...over,
  };
}

const cells = (row: BoxRow, total: boolean) => Object.fromEntries(BOX_COLUMNS.map((c) => [c.label, c.text(row, total)]));

function box(stage: BoxScore['stage'], periods: number[][], week = 5): Pick<BoxScore, 'stage' | 'week' | 'weekday' | 'teams'> {
  return {
    stage,
    week,
    weekday: 'Sat',
    teams: periods.map((p, i) => ({
      program_id: i + 1,
      school: i ? 'Home U' : 'Away St',
      nickname: '',
      points: p.reduce((a, b) => a + b, 0),
      possessions: 70,
      periods: p,
      players: [],
      totals: line(),
    })),
  };
}

describe('box score header and line score', () => {
  test('period columns: at least two, then OT and numbered overtimes', () => {
    assert.deepEqual([0, 1, 2, 3, 4].map(periodLabel), ['1', '2', 'OT', '2OT', '3OT']);
    assert.equal(periodCount([{ periods: [] }, { periods: [30] }]), 2);
    assert.equal(periodCount([{ periods: [30, 30, 8, 9] }, { periods: [31, 29, 8, 5] }]), 4);
  });

  test('eyebrow: the week or the stage, the weekday, Final and its overtimes', () => {
    const cases: [ReturnType<typeof box>, string][] = [
      [box('regular', [[30, 35], [33, 37]], 2), 'Week 2 · Sat · Final'],
      [box('regular', [[30, 34, 8], [30, 34, 6]]), 'Week 5 · Sat · Final / OT'],
      [box('conference', [[30, 34, 8, 7], [30, 34, 8, 2]]), 'Conference Tournament · Sat · Final / 2OT'],
      [box('final_four', [[30, 34], [30, 33]]), 'National Semifinals · Sat · Final'],
      [box('first_four', [[1, 1, 1, 1, 3], [1, 1, 1, 1, 1]]), 'Opening Round · Sat · Final / 3OT'],
    ];
    for (const [b, text] of cases) assert.equal(boxEyebrow(b), text);
  });

  test('the score: loser, label', () => {
    const b = box('regular', [[30, 35], [33, 37]]);
    assert.equal(loserSide(b.teams), 0);
    assert.equal(loserSide([{ points: 70 }, { points: 64 }]), 1);
    assert.equal(loserSide([{ points: 70 }, { points: 70 }]), null);
    assert.equal(scoreLabel(b.teams), 'Away St 65, Home U 70');
  });
});

describe('team shown first', () => {
  const teams = [{ program_id: 7 }, { program_id: 9 }];
  test('home only when it is the given program; otherwise the away team', () => {
    assert.equal(firstSide(teams, 9), 1);
    assert.equal(firstSide(teams, 7), 0);
    assert.equal(firstSide(teams, 3), 0);
    assert.equal(firstSide(teams, null), 0);
  });
  test("the user's pick wins while that program plays in the game", () => {
    assert.equal(shownSide(teams, 7, 9), 0);
    assert.equal(shownSide(teams, 9, 7), 1);
    // A pick from another game falls back to the first side.
    assert.equal(shownSide(teams, 4, 9), 1);
    assert.equal(shownSide(teams, null, 9), 1);
  });
});

describe('box lines', () => {
  test('totals sum every counted member and keep plus-minus at 0', () => {
    const a = line({ sec: 1500, fgm: 5, fga: 11, tpm: 2, tpa: 5, ftm: 3, fta: 4, orb: 1, drb: 4, ast: 6, stl: 2, blk: 1, tov: 3, pf: 2, pts: 15, pm: 9 });
    const b = line({ player_id: 2, started: false, sec: 900, fgm: 1, fga: 3, ftm: 1, fta: 2, drb: 2, pf: 4, pts: 3, pm: -4 });
    const t = sumBoxLines([a, b]);
    assert.deepEqual(
      { ...t },
      { ...line({ player_id: TOTALS_ID, name: 'Totals', position: '', started: false }), sec: 2400, fgm: 6, fga: 14, tpm: 2, tpa: 5, ftm: 4, fta: 6, orb: 1, drb: 6, ast: 6, stl: 2, blk: 1, tov: 3, pf: 6, pts: 18, pm: 0 },
    );
    assert.equal(sumBoxLines([]).pts, 0);
  });

  test('cells: minutes rounded, ratios, rebounds, signed plus-minus', () => {
    const c = cells(line({ sec: 1530, fgm: 5, fga: 11, tpm: 2, tpa: 5, ftm: 3, fta: 3, orb: 1, drb: 4, pts: 15, pm: -7 }), false);
    assert.equal(c.MIN, '26');
    assert.equal(c['FG%'], '.455');
    assert.equal(c['3P%'], '.400');
    assert.equal(c['FT%'], '1.000');
    assert.equal(c.REB, '5');
    assert.equal(c['+/\u2212'], '\u22127');
    assert.equal(cells(line({ pm: 4 }), false)['+/\u2212'], '+4');
  });

  test('no attempts read --- in all three percentages', () => {
    const c = cells(line({ sec: 60 }), false);
    assert.deepEqual([c['FG%'], c['3P%'], c['FT%']], ['---', '---', '---']);
  });

  test('the totals row leaves minutes and plus-minus empty', () => {
    const c = cells(line({ sec: 12000, pm: 0, pts: 70 }), true);
    assert.equal(c.MIN, '');
    assert.equal(c['+/\u2212'], '');
    assert.equal(c.PTS, '70');
  });
});
