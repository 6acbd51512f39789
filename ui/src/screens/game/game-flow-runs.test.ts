import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { Play } from '../../api/game_day.ts';
import { currentRun, gameFlow, playPoints, runText } from './game-flow-runs.ts';
import { play } from './test-fixtures.ts';

// Scoring plays from a compact script: "H2" home two, "A3" away three, "H1" a home free throw.
function script(text: string): Play[] {
  const score: [number, number] = [0, 0];
  return text
    .split(' ')
    .filter(Boolean)
    .map((step) => {
      const team = step[0] === 'H' ? 1 : 0;
      const points = Number(step.slice(1));
      score[team] += points;
      const kind = points === 1 ? 'free_throw' : 'shot';
      return play({ kind, team, made: true, zone: points === 3 ? 'three' : 'rim', score: [score[0], score[1]] });
    });
}
const steps = (text: string) => script(text).map((p) => ({ side: p.team, points: playPoints(p) }));

test('points of plays', () => {
  const table: Array<[Partial<Play>, number]> = [
    [{ kind: 'shot', made: true, zone: 'three' }, 3],
    [{ kind: 'shot', made: true, zone: 'mid' }, 2],
    [{ kind: 'shot', made: true, zone: null }, 2],
    [{ kind: 'shot', made: false, zone: 'three' }, 0],
    [{ kind: 'free_throw', made: true }, 1],
    [{ kind: 'rebound', made: true }, 0],
  ];
  for (const [fields, points] of table) assert.equal(playPoints(play(fields)), points);
});

test('runs', () => {
  const table: Array<[string, string, string | null]> = [
    ['nothing yet', '', null],
    ['seven unanswered', 'A2 H2 H2 H3', 'H 7-0'],
    ['six is not enough', 'H2 H2 H2', null],
    // A naive walk stops at the first answer; the stretch goes on while the other side has at most 4.
    ['through an answer', 'H2 H2 H2 H2 A2 H2', 'H 10-2'],
    // The widest margin wins, not the longest stretch.
    ['widest, not longest', 'A3 A2 H2 H2 H2 H2 H2', 'H 10-0'],
    ['wider after an answer', 'A2 A2 H3 H3 H3 A2 H3 H3', 'H 15-2'],
    // Five points against end the stretch before the earlier scores count.
    ['five against stops it', 'H2 H2 H2 H2 A3 A2 H2 H3', null],
    ['the latest stretch alone', 'H2 H2 H2 H2 A3 A2 H2 H3 H2', 'H 7-0'],
    ['the other side scored last', 'H2 H2 H2 H2 A1', null],
    ['free throws count', 'H1 H1 H2 H1 H1 H1', 'H 7-0'],
    ['away runs too', 'H3 A3 A3 A1', 'A 7-0'],
  ];
  for (const [name, text, want] of table) {
    const run = currentRun(steps(text));
    assert.equal(run ? `${run.side ? 'H' : 'A'} ${run.for}-${run.against}` : null, want, name);
  }
  assert.equal(runText({ side: 1, for: 10, against: 2 }, ['North', 'South']), 'South on a 10-2 run');
});

test('ties, lead changes and largest leads', () => {
  const table: Array<[string, number, number, [number, number]]> = [
    ['', 0, 0, [0, 0]],
    ['A2 H2 H2 A3', 1, 1, [2, 2]],
    // A tie in between is no lead change.
    ['A2 H3 A2 H1 A3', 1, 2, [3, 1]],
    ['A2 H2 A2 H2 H2', 2, 0, [2, 2]],
    ['H3 H2 H2 A2 A3 A3 A3', 0, 1, [4, 7]],
  ];
  for (const [text, ties, changes, largest] of table) {
    const flow = gameFlow(script(text));
    assert.equal(flow.ties, ties, `${text} ties`);
    assert.equal(flow.leadChanges, changes, `${text} lead changes`);
    assert.deepEqual(flow.largest, largest, `${text} largest`);
  }
  // Misses and other plays count for nothing.
  const flow = gameFlow([play({ kind: 'shot', made: false, team: 1 }), ...script('H2'), play({ kind: 'rebound', team: 0 })]);
  assert.deepEqual([flow.ties, flow.largest], [0, [0, 2]]);
});
