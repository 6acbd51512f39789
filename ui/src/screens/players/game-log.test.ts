import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { GameLogEntry } from '../../api/players.ts';
import { gameLogRows, shownLog, type GameLogRow } from './game-log.ts';

const game = (i: number, pf: number, pa: number, pts = i): GameLogEntry => ({
  game_id: 100 + i,
  week: i,
  weekday: 'Sat',
  stage: 'regular',
  home: i % 2 === 0,
  neutral: false,
  opponent: `Opp ${i}`,
  opponent_id: 10 + i,
  points_for: pf,
  points_against: pa,
  line: {
    player_id: 7, name: '', position: 'PG', started: true,
    sec: 1800 + i, fgm: 1, fga: 2, tpm: 0, tpa: 1, ftm: 2, fta: 2, orb: 1, drb: 3, ast: 2, stl: 1, blk: 0, tov: 1, pf: 2,
    pts, pm: i % 2 === 0 ? 3 : -5,
  },
});

const games = (n: number) => Array.from({ length: n }, (_, i) => game(i + 1, i % 3 === 0 ? 60 : 70, 65));
const labels = (rows: GameLogRow[]) => rows.map((r) => (r.kind === 'game' ? `G${r.number}` : `Season ${r.record}`));

describe('game log', () => {
  test('games numbered from the first, newest first, then the season row with record and sums', () => {
    const rows = gameLogRows([game(1, 78, 71), game(2, 66, 80), game(3, 64, 59)]);
    assert.deepEqual(labels(rows), ['G3', 'G2', 'G1', 'Season 2-1']);
    assert.equal(rows[0]!.kind === 'game' && rows[0]!.game.game_id, 103);
    const season = rows[3]!;
    assert.equal(season.kind, 'season');
    assert.deepEqual(
      [season.line.sec, season.line.pts, season.line.fgm, season.line.fga, season.line.orb, season.line.drb, season.line.pm],
      [5406, 6, 3, 6, 3, 9, -7],
    );
  });

  test('a tie on points is no win', () => {
    assert.deepEqual(labels(gameLogRows([game(1, 70, 70)])), ['G1', 'Season 0-1']);
  });

  test('up to 8 games show whole; from 9 the six newest and the season row until shown all', () => {
    const cases: ReadonlyArray<readonly [number, boolean, string[], string | null]> = [
      [1, false, ['G1', 'Season 0-1'], null],
      [8, false, ['G8', 'G7', 'G6', 'G5', 'G4', 'G3', 'G2', 'G1', 'Season 5-3'], null],
      [9, false, ['G9', 'G8', 'G7', 'G6', 'G5', 'G4', 'Season 6-3'], 'Show all 9 games'],
      [9, true, ['G9', 'G8', 'G7', 'G6', 'G5', 'G4', 'G3', 'G2', 'G1', 'Season 6-3'], 'Show latest only'],
      [12, false, ['G12', 'G11', 'G10', 'G9', 'G8', 'G7', 'Season 8-4'], 'Show all 12 games'],
    ];
    for (const [n, all, expected, toggle] of cases) {
      const shown = shownLog(gameLogRows(games(n)), all);
      assert.deepEqual(labels(shown.rows), expected, `${n} games, all ${all}`);
      assert.equal(shown.toggle, toggle, `${n} games, all ${all}`);
    }
  });

  test('the season row of a shortened log still sums every game', () => {
    const shown = shownLog(gameLogRows(games(9)), false);
    const season = shown.rows[shown.rows.length - 1]!;
    assert.equal(season.kind === 'season' && season.line.pts, 45);
  });
});
