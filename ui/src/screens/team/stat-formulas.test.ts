import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { SeasonLine } from '../../api/team.ts';
import { sortRows } from '../../kit/DataTable.tsx';
import { perGameCell, rateCell, ratioCell, STAT_SPECS, tenthsCell, type StatCell, type StatGroup } from './stat-formulas.ts';

function line(over: Partial<SeasonLine> = {}): SeasonLine {
  return {
    player_id: 1,
    name: 'Sam Reed',
    position: 'PG',
    g: 10,
    gs: 8,
    min: 300,
    fgm: 40,
    fga: 100,
    tpm: 10,
    tpa: 30,
    ftm: 20,
    fta: 25,
    orb: 12,
    drb: 38,
    ast: 45,
    stl: 9,
    blk: 3,
    tov: 20,
    pf: 22,
    pts: 110,
    pm: -14,
    dfga: 80,
    dfgm: 36,
    dsaved: 4.25,
    ws: 1.234,
    ows: 0.9,
    dws: 0.334,
    obpm: 2.26,
    dbpm: -0.04,
    bpm: 2.22,
    ...over,
  };
}

function cell(group: StatGroup, key: string, l: SeasonLine): StatCell {
  const s = STAT_SPECS[group].find((c) => c.key === key);
  assert.ok(s, `${group}.${key}`);
  return s.cell(l);
}

function texts(group: StatGroup, l: SeasonLine): Record<string, string> {
  return Object.fromEntries(STAT_SPECS[group].map((s) => [s.label, s.cell(l).text]));
}

describe('cells', () => {
  test('ratio, per game, rate and tenths cells with their empty cases', () => {
    const cases: ReadonlyArray<[string, StatCell, string, number]> = [
      ['ratio', ratioCell(40, 100), '.400', 0.4],
      ['ratio of all made', ratioCell(5, 5), '1.000', 1],
      ['ratio without attempts', ratioCell(0, 0), '---', -1],
      ['per game', perGameCell(45, 10), '4.5', 4.5],
      ['per game without games', perGameCell(0, 0), '---', 0],
      ['avg', rateCell(1, 3, 'avg'), '.333', 1 / 3],
      ['avg above one', rateCell(3, 2, 'avg'), '1.500', 1.5],
      ['pct100', rateCell(100 * 7, 33, 'pct100'), '21.2', 700 / 33],
      ['per40', rateCell(40 * 11, 30, 'per40'), '14.7', 440 / 30],
      ['decimal', rateCell(9, 4, 'decimal'), '2.25', 2.25],
      ['negative decimal', rateCell(-1, 4, 'decimal'), '\u22120.25', -0.25],
      ['negative decimal that rounds to zero', rateCell(-0.001, 1, 'decimal'), '0.00', -0.001],
      ['rate over zero', rateCell(3, 0, 'avg'), '---', -Infinity],
      ['rate over a negative divisor', rateCell(3, -1, 'per40'), '---', -Infinity],
      ['rate of an unknown figure', rateCell(null, 10, 'decimal'), '---', -Infinity],
      ['tenths', tenthsCell(2.26), '2.3', 2.26],
      ['tenths near zero, below', tenthsCell(-0.04), '0.0', -0.04],
      ['tenths near zero, above', tenthsCell(0.049), '0.0', 0.049],
      ['tenths at the edge', tenthsCell(-0.05), '\u22120.1', -0.05],
      ['tenths unknown', tenthsCell(null), '---', -Infinity],
    ];
    for (const [name, got, text, sort] of cases) {
      assert.equal(got.text, text, name);
      assert.equal(got.sort, sort, name);
    }
  });
});

describe('column sets', () => {
  test('the per game row of a regular player', () => {
    assert.deepEqual(texts('per_game', line()), {
      G: '10',
      GS: '8',
      MIN: '30.0',
      PTS: '11.0',
      REB: '5.0',
      AST: '4.5',
      STL: '0.9',
      BLK: '0.3',
      TOV: '2.0',
      FGM: '4.0',
      FGA: '10.0',
      'FG%': '.400',
      '3PM': '1.0',
      '3PA': '3.0',
      '3P%': '.333',
      FTM: '2.0',
      FTA: '2.5',
      'FT%': '.800',
      PF: '2.2',
    });
  });

  test('the totals row: rounded minutes, summed rebounds, signed plus-minus', () => {
    const t = texts('totals', line({ min: 300.6 }));
    assert.equal(t.MIN, '301');
    assert.equal(t.REB, '50');
    assert.equal(t['+/\u2212'], '\u221214');
    assert.equal(texts('totals', line({ pm: 7 }))['+/\u2212'], '+7');
    assert.equal(texts('totals', line({ pm: 0 }))['+/\u2212'], '0');
    assert.deepEqual(
      STAT_SPECS.totals.map((s) => s.label),
      ['G', 'GS', 'MIN', 'PTS', 'FGM', 'FGA', 'FG%', '3PM', '3PA', '3P%', 'FTM', 'FTA', 'FT%', 'ORB', 'DRB', 'REB', 'AST', 'STL', 'BLK', 'TOV', 'PF', '+/\u2212'],
    );
  });

  test('the advanced row', () => {
    assert.deepEqual(texts('advanced', line()), {
      G: '10',
      MIN: '300',
      'TS%': '.495', // 110 / (2 * 111)
      'eFG%': '.450',
      '3PAr': '.300',
      FTr: '.250',
      'AST/TO': '2.25',
      'TOV%': '15.3', // 100 * 20 / 131
      'PTS/40': '14.7',
      'REB/40': '6.7',
      'AST/40': '6.0',
      'STL/40': '1.2',
      'BLK/40': '0.4',
      'WS/40': '0.16',
      'Opp FG%': '.450',
      DPS: '4.3',
      OWS: '0.9',
      DWS: '0.3',
      WS: '1.2',
      OBPM: '2.3',
      DBPM: '0.0',
      BPM: '2.2',
    });
  });

  test('a player with minutes but no shots, and one who never played', () => {
    const noShots = line({ fgm: 0, fga: 0, tpm: 0, tpa: 0, ftm: 0, fta: 0, pts: 0, tov: 0, dfga: 0, dfgm: 0 });
    const adv = texts('advanced', noShots);
    for (const k of ['TS%', 'eFG%', '3PAr', 'FTr', 'AST/TO', 'TOV%', 'Opp FG%']) assert.equal(adv[k], '---', k);
    assert.equal(adv['PTS/40'], '0.0');
    assert.equal(texts('per_game', noShots)['FG%'], '---');

    const never = line({ g: 0, gs: 0, min: 0, ws: 0, ows: 0, dws: 0, obpm: 0, dbpm: 0, bpm: 0 });
    const pg = texts('per_game', never);
    for (const k of ['MIN', 'PTS', 'REB', 'FGA', 'PF']) assert.equal(pg[k], '---', k);
    const adv0 = texts('advanced', never);
    for (const k of ['PTS/40', 'REB/40', 'WS/40']) assert.equal(adv0[k], '---', k);
    assert.equal(adv0.WS, '0.0');
  });

  test('empty cells sort below every figure, a made-nothing shooter included', () => {
    const shooter = { ...line(), player_id: 1 };
    const cold = { ...line({ fgm: 0, fga: 20 }), player_id: 2 };
    const none = { ...line({ fgm: 0, fga: 0, tpm: 0, tpa: 0, ftm: 0, fta: 0 }), player_id: 3 };
    const rows = [none, shooter, cold];
    for (const [group, key] of [
      ['per_game', 'fg_pct'],
      ['advanced', 'efg'],
      ['advanced', 'tpar'],
      ['advanced', 'ftr'],
      ['advanced', 'ts'],
    ] as const) {
      const value = (l: SeasonLine) => cell(group, key, l).sort;
      assert.equal(sortRows(rows, value, true).at(-1)?.player_id, 3, `${group}.${key} highest first`);
      assert.equal(sortRows(rows, value, false)[0]?.player_id, 3, `${group}.${key} lowest first`);
    }
    // Per-game figures without games sort as 0, with the players who averaged nothing.
    assert.equal(cell('per_game', 'pts', line({ g: 0 })).sort, 0);
  });

  test('every figure column has a tooltip, and the keys are unique within a set', () => {
    for (const [group, specs] of Object.entries(STAT_SPECS)) {
      assert.equal(new Set(specs.map((s) => s.key)).size, specs.length, group);
      for (const s of specs) assert.ok(s.title.length > 0, `${group}.${s.key}`);
    }
    const titles = (g: StatGroup) => Object.fromEntries(STAT_SPECS[g].map((s) => [s.label, s.title]));
    assert.deepEqual(titles('advanced'), {
      G: 'Games',
      MIN: 'Minutes',
      'TS%': 'True shooting: points per two shot attempts, free throws at 0.44',
      'eFG%': 'Effective field goal percentage: threes count 1.5',
      '3PAr': 'Share of field goal attempts from three',
      FTr: 'Free throw attempts per field goal attempt',
      'AST/TO': 'Assists per turnover',
      'TOV%': 'Turnovers per 100 plays (shots, free throws and turnovers)',
      'PTS/40': 'Points per 40 minutes',
      'REB/40': 'Rebounds per 40 minutes',
      'AST/40': 'Assists per 40 minutes',
      'STL/40': 'Steals per 40 minutes',
      'BLK/40': 'Blocks per 40 minutes',
      'WS/40': 'Win shares per 40 minutes',
      'Opp FG%': "Opponents' field goal pct on shots he guarded",
      DPS: 'Points saved against an average defender',
      OWS: 'Offensive win shares',
      DWS: 'Defensive win shares',
      WS: 'Win shares: OWS + DWS',
      OBPM: 'Offensive box plus/minus: points per 100 possessions over average',
      DBPM: 'Defensive box plus/minus: points per 100 possessions over average',
      BPM: 'Box plus/minus: OBPM + DBPM',
    });
    assert.deepEqual(titles('per_game'), {
      G: 'Games',
      GS: 'Games started',
      MIN: 'Minutes per game',
      PTS: 'Points per game',
      REB: 'Rebounds per game',
      AST: 'Assists per game',
      STL: 'Steals per game',
      BLK: 'Blocks per game',
      TOV: 'Turnovers per game',
      FGM: 'Field goals made per game',
      FGA: 'Field goals attempted per game',
      'FG%': 'Field goal pct',
      '3PM': 'Threes made per game',
      '3PA': 'Threes attempted per game',
      '3P%': 'Three-point pct',
      FTM: 'Free throws made per game',
      FTA: 'Free throws attempted per game',
      'FT%': 'Free throw pct',
      PF: 'Personal fouls per game',
    });
    assert.deepEqual(
      STAT_SPECS.totals.map((s) => s.title),
      [
        'Games',
        'Games started',
        'Minutes',
        'Points',
        'Field goals made',
        'Field goals attempted',
        'Field goal pct',
        'Threes made',
        'Threes attempted',
        'Three-point pct',
        'Free throws made',
        'Free throws attempted',
        'Free throw pct',
        'Offensive rebounds',
        'Defensive rebounds',
        'Rebounds',
        'Assists',
        'Steals',
        'Blocks',
        'Turnovers',
        'Personal fouls',
        'Plus-minus',
      ],
    );
  });
});
