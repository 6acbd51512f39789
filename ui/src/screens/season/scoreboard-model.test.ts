import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { NationalGame } from '../../api/index.ts';
import { ALL, cardHead, countText, dayChoices, filterGames, paneGame, winnerId } from './scoreboard-model.ts';

let nextId = 1;
function game(over: Partial<NationalGame>): NationalGame {
  return {
    id: nextId++,
    day: 0,
    week: 2,
    weekday: 'Mon',
    home_id: 1,
    home: 'North',
    away_id: 2,
    away: 'South',
    home_pts: null,
    away_pts: null,
    conference: false,
    neutral: false,
    overtimes: 0,
    rival: false,
    ...over,
  };
}

describe('score card head', () => {
  const cases: Array<[Partial<NationalGame>, string]> = [
    [{ home_pts: 70, away_pts: 65 }, 'Final'],
    [{ home_pts: 80, away_pts: 81, overtimes: 1 }, 'Final/OT'],
    [{ home_pts: 92, away_pts: 90, overtimes: 2 }, 'Final/2OT'],
    [{ home_pts: 101, away_pts: 99, overtimes: 4 }, 'Final/4OT'],
    [{ weekday: 'Sat' }, 'Sat'],
    // A score on one side only is not a final.
    [{ weekday: 'Thu', home_pts: 50 }, 'Thu'],
  ];
  for (const [over, want] of cases) test(want, () => assert.equal(cardHead(game(over)), want));

  test('the winner is the side with more points, none before the game', () => {
    assert.equal(winnerId(game({ home_pts: 70, away_pts: 65 })), 1);
    assert.equal(winnerId(game({ home_pts: 60, away_pts: 72 })), 2);
    assert.equal(winnerId(game({})), null);
  });
});

describe('scoreboard filters', () => {
  const conferenceOf = new Map([
    [1, 10],
    [2, 10],
    [3, 20],
    [4, 30],
  ]);
  const week = [
    game({ id: 101, day: 12, weekday: 'Sat', home_id: 1, home: 'North', away_id: 3, away: 'East' }),
    game({ id: 102, day: 10, weekday: 'Thu', home_id: 4, home: 'West', away_id: 3, away: 'East Tech' }),
    game({ id: 103, day: 12, weekday: 'Sat', home_id: 2, home: 'South', away_id: 4, away: 'West' }),
    game({ id: 104, day: 11, weekday: 'Fri', home_id: 3, home: 'East', away_id: 4, away: 'West' }),
  ];
  const ids = (gs: NationalGame[]) => gs.map((g) => g.id);

  test('the day choices are All and the days with games, in day order', () => {
    assert.deepEqual(dayChoices(week), [ALL, 'Thu', 'Fri', 'Sat']);
    assert.deepEqual(dayChoices([]), [ALL]);
  });

  const cases: Array<[string, Parameters<typeof filterGames>[1], number[]]> = [
    ['no filter', { day: ALL, conference: null, search: '' }, [101, 102, 103, 104]],
    ['a day', { day: 'Sat', conference: null, search: '' }, [101, 103]],
    ['a conference on either side', { day: ALL, conference: 20, search: '' }, [101, 102, 104]],
    ['a conference and a day', { day: 'Fri', conference: 10, search: '' }, []],
    ['a search on either school, any case', { day: ALL, conference: null, search: '  eAsT ' }, [101, 102, 104]],
    ['a search matching part of a name', { day: ALL, conference: null, search: 'tech' }, [102]],
  ];
  for (const [name, f, want] of cases) test(name, () => assert.deepEqual(ids(filterGames(week, f, conferenceOf)), want));
});

describe('the final in the pane', () => {
  const a = game({ id: 1, home_id: 5, away_id: 6, home_pts: 60, away_pts: 50 });
  const b = game({ id: 2, home_id: 7, away_id: 9, home_pts: 60, away_pts: 70 });
  const c = game({ id: 3, home_id: 9, away_id: 8 });
  const cases: Array<[string, NationalGame[], number | null, number | null]> = [
    ['the chosen final', [a, b, c], 1, 1],
    ['else a final of the user', [a, b, c], null, 2],
    ['a chosen game filtered away gives way to the user', [a, b], 77, 2],
    ['an unplayed game of the user does not count', [a, c], null, 1],
    ['else the first final', [c, a], null, 1],
    ['none without finals', [c], null, null],
  ];
  for (const [name, shown, chosen, want] of cases) test(name, () => assert.equal(paneGame(shown, chosen, 9)?.id ?? null, want));

  test('the game count', () => {
    assert.equal(countText(1), '1 game');
    assert.equal(countText(0), '0 games');
    assert.equal(countText(12), '12 games');
  });
});
