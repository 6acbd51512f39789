import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { ScheduleGame } from '../../api/index.ts';
import { resultText, scheduleRows, shownGameId, weekText } from './schedule-model.ts';

function game(id: number, pf: number | null, pa: number | null, over: Partial<ScheduleGame> = {}): ScheduleGame {
  return {
    id,
    day: id,
    week: Math.ceil(id / 2),
    weekday: 'Sat',
    stage: 'regular',
    home: true,
    neutral: false,
    conference: false,
    opponent_id: 100 + id,
    opponent: `Opp ${id}`,
    points_for: pf,
    points_against: pa,
    managed: false,
    rival: false,
    ...over,
  };
}

describe('the running record', () => {
  test('a season of 30 games with 12 played: records on the first 12 rows, none below', () => {
    const played = [1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1];
    const games = Array.from({ length: 30 }, (_, i) =>
      i < played.length ? game(i + 1, played[i] ? 80 : 60, 70) : game(i + 1, null, null),
    );
    const rows = scheduleRows(games);
    assert.deepEqual(
      rows.slice(0, 12).map((r) => r.record),
      ['1-0', '2-0', '2-1', '3-1', '3-2', '3-3', '4-3', '5-3', '6-3', '6-4', '7-4', '8-4'],
    );
    assert.ok(rows.slice(12).every((r) => r.record === '' && r.won === null));
  });

  test('a game still to play between played ones keeps the count going past it', () => {
    const rows = scheduleRows([game(1, 70, 60), game(2, null, null), game(3, 50, 52)]);
    assert.deepEqual(
      rows.map((r) => [r.won, r.record]),
      [
        [true, '1-0'],
        [null, ''],
        [false, '1-1'],
      ],
    );
  });

  test('result and week texts', () => {
    const [w, l, open] = scheduleRows([game(1, 81, 74), game(2, 60, 72), game(3, null, null)]);
    assert.equal(resultText(w!), 'W 81-74');
    assert.equal(resultText(l!), 'L 60-72');
    assert.equal(resultText(open!), '');
    assert.equal(weekText({ stage: 'regular', week: 9 }), '9');
    assert.equal(weekText({ stage: 'conference', week: 16 }), 'Conference Tournament');
  });
});

describe('the game in the pane', () => {
  const rows = scheduleRows([game(1, 70, 60), game(2, 61, 66), game(3, null, null), game(4, null, null)]);
  const cases: Array<[string, number | null, number | null]> = [
    ['nothing picked: the last game played', null, 2],
    ['a played game picked', 1, 1],
    ['an unplayed game never takes the pane', 3, 2],
    ['a game no longer listed', 99, 2],
  ];
  for (const [name, picked, want] of cases) test(name, () => assert.equal(shownGameId(rows, picked), want));
  test('no game played: none', () => assert.equal(shownGameId(scheduleRows([game(1, null, null)]), null), null));
});
