import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { Finish, Goal, SeasonLine } from '../../api/index.ts';
import { mandateMet, perGameLine, prestigeChip, rankTone, reviewHeadline, standouts } from './team-review-model.ts';

test('the mandate met or missed by the kind of its goal', () => {
  const cases: Array<[Goal, Finish, number | null, boolean]> = [
    [{ kind: 'sweet_sixteen', net: 12 }, 'sweet_sixteen', 20, true],
    [{ kind: 'sweet_sixteen', net: 12 }, 'second_round', 5, false],
    [{ kind: 'sweet_sixteen', net: 12 }, 'champion', 3, true],
    [{ kind: 'tournament', net: 40 }, 'conference', 30, false],
    [{ kind: 'tournament', net: 40 }, 'none', 10, false],
    [{ kind: 'tournament', net: 40 }, 'first_four', 60, true],
    [{ kind: 'final_four', net: 4 }, 'elite_eight', 2, false],
    [{ kind: 'final_four', net: 4 }, 'final_four', 9, true],
    [{ kind: 'final_four', net: 4 }, 'finals', 9, true],
    // A NET goal looks at the rank alone, and a season without a rank misses it.
    [{ kind: 'net', net: 50 }, 'none', 50, true],
    [{ kind: 'net', net: 50 }, 'champion', 51, false],
    [{ kind: 'net', net: 50 }, 'champion', null, false],
  ];
  for (const [goal, finish, net, met] of cases) assert.equal(mandateMet(goal, finish, net), met, `${goal.kind} ${finish} ${net}`);
});

test('ranks of 68 teams: 1-17 good, 18-51 plain, 52-68 bad', () => {
  for (let r = 1; r <= 68; r++) {
    const want = r <= 17 ? 'good' : r <= 51 ? undefined : 'bad';
    assert.equal(rankTone(r, 68), want, String(r));
  }
  // A conference of 10: the top three and the bottom three.
  assert.deepEqual(
    Array.from({ length: 10 }, (_, i) => rankTone(i + 1, 10)),
    ['good', 'good', 'good', undefined, undefined, undefined, undefined, 'bad', 'bad', 'bad'],
  );
});

test('the headline, the prestige chip and the per-game line', () => {
  assert.equal(reviewHeadline('champion'), 'National Champions');
  assert.equal(reviewHeadline('none'), 'No Postseason');
  assert.equal(reviewHeadline('sweet_sixteen'), 'Regional Semifinals');
  assert.equal(reviewHeadline('finals'), 'National Championship');
  assert.deepEqual(prestigeChip(61, 61), { text: 'No change', tone: undefined });
  assert.deepEqual(prestigeChip(61, 64), { text: '+3', tone: 'good' });
  assert.deepEqual(prestigeChip(61, 59), { text: '−2', tone: 'bad' });
  assert.equal(perGameLine({ g: 30, pts: 450, orb: 30, drb: 120, ast: 61 }), '15.0 PPG · 5.0 RPG · 2.0 APG');
  assert.equal(perGameLine({ g: 0, pts: 0, orb: 0, drb: 0, ast: 0 }), '0.0 PPG · 0.0 RPG · 0.0 APG');
});

test('the standouts: the six with the most win shares, a missing figure last', () => {
  const line = (id: number, ws: number | null) => ({ player_id: id, ws }) as SeasonLine;
  const players = [line(1, 0.5), line(2, null), line(3, 4.1), line(4, 2.2), line(5, -0.3), line(6, 3.0), line(7, 1.0), line(8, 2.2)];
  assert.deepEqual(
    standouts(players).map((p) => p.player_id),
    [3, 6, 4, 8, 7, 1],
  );
  assert.deepEqual(
    standouts(players.slice(0, 3)).map((p) => p.player_id),
    [3, 1, 2],
  );
});
