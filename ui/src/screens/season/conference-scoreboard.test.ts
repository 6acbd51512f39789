import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { NationalGame } from '../../api/season_views.ts';
import { dayOptions, gamesInView, memberGames, paneFinal } from './conference-scoreboard.ts';

function game(id: number, day: number, home: number, away: number, played = true, conference = false): NationalGame {
  const weekday = (['Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat', 'Sun'] as const)[day % 7]!;
  return {
    id, day, week: 1, weekday, home_id: home, away_id: away, home: `S${home}`, away: `S${away}`,
    home_pts: played ? 70 : null, away_pts: played ? 60 : null, conference, neutral: false, overtimes: 0, rival: false,
  };
}

describe('conference scoreboard', () => {
  const games = [game(1, 5, 1, 9), game(2, 3, 8, 9), game(3, 3, 9, 2, false, true), game(4, 5, 1, 2, true, true), game(5, 6, 7, 8)];
  const members = new Set([1, 2]);

  test('member games on either side, days in day order', () => {
    const mine = memberGames(games, members);
    assert.deepEqual(mine.map((g) => g.id), [1, 3, 4]);
    assert.deepEqual(dayOptions(mine), [{ value: 3, label: 'Thursday' }, { value: 5, label: 'Saturday' }]);
  });

  test('filters by day and conference games', () => {
    const mine = memberGames(games, members);
    assert.deepEqual(gamesInView(mine, 5, false).map((g) => g.id), [1, 4]);
    assert.deepEqual(gamesInView(mine, null, true).map((g) => g.id), [3, 4]);
    assert.deepEqual(gamesInView(mine, 6, false), []);
  });

  test('the pane: chosen final, then the user’s, then the first final', () => {
    const mine = memberGames(games, members);
    assert.equal(paneFinal(mine, 4, 1)?.id, 4);
    assert.equal(paneFinal(mine, 3, 2)?.id, 4, 'an unplayed choice falls to the user’s final');
    assert.equal(paneFinal(mine, null, 77)?.id, 1);
    assert.equal(paneFinal([game(3, 3, 9, 2, false)], null, 2), null);
  });
});
