import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { ConferenceStandings, StandingsRow } from '../../api/index.ts';
import type { ScheduleGame } from '../../api/season_views.ts';
import type { SeasonLine } from '../../api/team.ts';
import {
  conferenceName,
  findStanding,
  leaders,
  locationText,
  nextUp,
  paneGame,
  reboundingLine,
  recentResults,
  resultLine,
  rosterRows,
  scoringLine,
} from './program-model.ts';

function game(id: number, pf: number | null = null, pa: number | null = null): ScheduleGame {
  return {
    id,
    day: id,
    week: Math.ceil(id / 2),
    weekday: 'Sat',
    stage: 'regular',
    home: id % 2 === 0,
    neutral: false,
    conference: false,
    opponent_id: 100 + id,
    opponent: `Opp ${id}`,
    points_for: pf,
    points_against: pa,
    managed: false,
    rival: false,
  };
}

function line(id: number, g: number, pts: number, reb = 0): SeasonLine {
  return { player_id: id, name: `P${id}`, g, pts, orb: 0, drb: reb, ast: g, blk: 0 } as SeasonLine;
}

describe('program page model', () => {
  test('location leaves out missing parts', () => {
    assert.equal(locationText('Springfield', 'IL'), 'Springfield, IL');
    assert.equal(locationText('', 'IL'), 'IL');
    assert.equal(locationText(null, undefined), '');
  });

  test('recent results newest first, at most five; next up the first four unplayed', () => {
    const schedule = [game(1, 70, 60), game(2, 55, 66), game(3, 80, 70), game(4, 61, 60), game(5, 50, 52), game(6, 90, 60), game(7), game(8), game(9), game(10), game(11)];
    assert.deepEqual(recentResults(schedule).map((g) => g.id), [6, 5, 4, 3, 2]);
    assert.deepEqual(nextUp(schedule).map((g) => g.id), [7, 8, 9, 10]);
    assert.deepEqual(recentResults([game(1), game(2)]), []);
    assert.equal(resultLine(recentResults(schedule)[1]!).text, 'L 50-52');
  });

  test('the pane keeps a chosen played game, else the latest played one', () => {
    const schedule = [game(1, 70, 60), game(2, 55, 66), game(3)];
    assert.equal(paneGame(schedule, 1)?.id, 1);
    assert.equal(paneGame(schedule, 3)?.id, 2, 'an unplayed choice');
    assert.equal(paneGame(schedule, null)?.id, 2);
    assert.equal(paneGame([game(1)], null), null);
  });

  test('leaders rank per game, leave out players without games', () => {
    const lines = [line(1, 10, 100), line(2, 2, 40), line(3, 0, 0), line(4, 5, 50, 60), line(5, 1, 1), line(6, 4, 4), line(7, 3, 3)];
    assert.deepEqual(leaders(lines, (l) => l.pts).map((l) => l.player_id), [2, 1, 4, 5, 6], 'ties keep the answer order');
    assert.deepEqual(leaders(lines, (l) => l.orb + l.drb).map((l) => l.player_id)[0], 4);
    assert.equal(scoringLine(line(2, 2, 41)), '20.5 PPG · 1.0 APG');
    assert.equal(scoringLine(line(3, 0, 0)), '--- PPG · --- APG');
    assert.equal(reboundingLine(line(4, 5, 50, 61)), '12.2 RPG · 0.0 BPG');
  });

  test('standing and conference name', () => {
    const row = (id: number) => ({ program_id: id }) as StandingsRow;
    const standings = [
      { abbrev: 'E', name: 'East League', rows: [row(1), row(2)] },
      { abbrev: 'W', name: 'West League', rows: [row(3), row(4), row(5)] },
    ] as ConferenceStandings[];
    const s = findStanding(standings, 4);
    assert.equal(s?.entry.abbrev, 'W');
    assert.equal(s?.place, 2);
    assert.equal(findStanding(standings, 9), null);
    assert.equal(conferenceName(standings, 'E'), 'East League');
    assert.equal(conferenceName(standings, 'X'), 'X');
  });

  test('roster rows carry games and points, zero without a line', () => {
    const players = [{ id: 1 }, { id: 2 }] as unknown as Parameters<typeof rosterRows>[0];
    const rows = rosterRows(players, [{ player_id: 2, g: 3, pts: 30 }]);
    assert.deepEqual(rows.map((r) => [r.id, r.g, r.pts]), [[1, 0, 0], [2, 3, 30]]);
  });
});
