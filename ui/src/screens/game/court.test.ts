import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { Play } from '../../api/game_day.ts';
import { boardAfterPlay, boardOfView, stagingSteps } from './court-board.ts';
import { defenderMen, stagePlay } from './court-frames.ts';
import { attacksLeft, frameTimes, hoopOnFloor, labelSpot, offenceSide, toFloor, type Pt } from './court-spots.ts';
import { playHash, SALT } from './narration.ts';
import { play, playWhere, view } from './test-fixtures.ts';

const near = (got: Pt, want: Pt, what: string) => {
  assert.ok(Math.abs(got[0] - want[0]) < 1e-9 && Math.abs(got[1] - want[1]) < 1e-9, `${what}: ${got} != ${want}`);
};

test('the board after each kind of play', () => {
  const v = view();
  const b = { ...boardOfView(v), ball: 0 };
  const table: Array<[Partial<Play>, number]> = [
    [{ kind: 'jump', team: 1 }, 1],
    [{ kind: 'rebound', team: 1 }, 1],
    [{ kind: 'shot', team: 0, made: true }, 1],
    [{ kind: 'shot', team: 0, made: false }, 0],
    [{ kind: 'free_throw', team: 1, made: true }, 0],
    [{ kind: 'free_throw', team: 1, made: false }, 1],
    [{ kind: 'turnover', team: 0 }, 1],
    [{ kind: 'foul', team: 1 }, 0],
    [{ kind: 'timeout', team: 1 }, 0],
  ];
  for (const [fields, ball] of table) assert.equal(boardAfterPlay(b, play(fields)).ball, ball, JSON.stringify(fields));
  const after = boardAfterPlay(b, play({ kind: 'sub', team: 1, player: 305, other: 302, period: 2, clock: 611.5, score: [30, 33] }));
  assert.deepEqual(after.court[1].map((c) => `${c.id}${c.slot}`), ['300PG', '301SG', '305SF', '303PF', '304C']);
  assert.deepEqual([after.period, after.clock, after.score], [2, 611.5, [30, 33]]);
  // The board it came from is left alone.
  assert.equal(b.court[1][2]!.id, 302);
  // A substitution missing a player changes no one.
  assert.equal(boardAfterPlay(b, play({ kind: 'sub', team: 1, player: null, other: 302 })).court[1][2]!.id, 302);
});

test('staging steps chain the boards from the previous view', () => {
  const plays = [
    play({ kind: 'jump', team: 1, clock: 1200 }),
    play({ kind: 'shot', team: 1, made: true, zone: 'rim', clock: 1180, score: [0, 2] }),
    play({ kind: 'sub', team: 0, player: 105, other: 100, clock: 1180, score: [0, 2] }),
    play({ kind: 'shot', team: 0, made: false, zone: 'three', clock: 1160, score: [0, 2] }),
  ];
  const steps = stagingSteps(view({ plays: plays.slice(0, 1) }), view({ plays }));
  assert.deepEqual(steps.map((s) => s.index), [1, 2, 3]);
  assert.deepEqual(steps.map((s) => s.plays.length), [2, 3, 4]);
  assert.deepEqual(steps.map((s) => s.board.ball), [0, 0, 0]);
  assert.equal(steps[2]!.board.court[0][0]!.id, 105);
  assert.deepEqual(steps[2]!.board.score, [0, 2]);
});

test('ends, floor points and labels', () => {
  assert.deepEqual([attacksLeft(1, 0), attacksLeft(1, 1), attacksLeft(2, 0), attacksLeft(2, 1), attacksLeft(3, 1)], [true, false, false, true, true]);
  near(toFloor([25, 5.25], true), [52.5, 250], 'left hoop');
  near(toFloor([25, 5.25], false), [887.5, 250], 'right hoop');
  near(toFloor([10, 20], false), [740, 400], 'right end');
  const b = boardOfView(view());
  const offence: Array<[Partial<Play>, number]> = [
    [{ kind: 'rebound', team: 1, offensive: true }, 1],
    [{ kind: 'rebound', team: 1, offensive: false }, 0],
    [{ kind: 'foul', team: 0, offensive: true }, 0],
    [{ kind: 'foul', team: 0, offensive: false }, 1],
    [{ kind: 'foul', team: 0, offensive: false, foul: 'offensive' }, 0],
    [{ kind: 'jump', team: 1 }, 1],
    [{ kind: 'timeout', team: 1 }, 0],
  ];
  for (const [fields, side] of offence) assert.equal(offenceSide(play(fields), b), side, JSON.stringify(fields));
  const hoop = hoopOnFloor(true);
  near(labelSpot([152.5, 250], hoop, true), [180.5, 250], 'offence points away');
  near(labelSpot([152.5, 250], hoop, false), [124.5, 250], 'defence points in');
  near(labelSpot([70, 260], hoop, true), [70, 288], 'straight below near the hoop');
  near(labelSpot([20, 490], [200, 250], true), [35, 492], 'kept on the floor');
});

test('frame times share the duration', () => {
  assert.deepEqual(frameTimes(4, 800), { delays: [0, 200, 400, 600], transition: 180 });
  assert.deepEqual(frameTimes(3, 0), { delays: [0], transition: 0 });
  assert.deepEqual(frameTimes(1, 800), { delays: [0], transition: 0 });
});

test('defenders: guarding, the same-order fallbacks, man-to-man and zone spots', () => {
  const v = view({ guarding: [[302, 300, 301, 304, 303], [100, 101, 102, 103, 104]] });
  const b = boardOfView(v);
  assert.deepEqual(defenderMen(v, b, 1), [2, 0, 1, 4, 3]);
  // A man who left the court is replaced by the same order; a doubled man sends everyone home.
  // A man who left the court is replaced by the defender's own order (here the new man) ...
  const swapped = view({ guarding: [[301, 300, 302, 303, 304], [100, 101, 102, 103, 104]] });
  const sb = boardOfView(swapped);
  const gone = { ...sb, court: [sb.court[0], sb.court[1].map((c) => (c.id === 302 ? { ...c, id: 305 } : c))] as typeof sb.court };
  assert.deepEqual(defenderMen(swapped, gone, 1), [1, 0, 2, 3, 4]);
  // ... and when that leaves a man unguarded everyone takes his own order.
  const gone2 = { ...b, court: [b.court[0], b.court[1].map((c) => (c.id === 301 ? { ...c, id: 305 } : c))] as typeof b.court };
  assert.deepEqual(defenderMen(v, gone2, 1), [0, 1, 2, 3, 4]);
  const twice = view({ guarding: [[300, 300, 302, 303, 304], [100, 101, 102, 103, 104]] });
  assert.deepEqual(defenderMen(twice, boardOfView(twice), 1), [0, 1, 2, 3, 4]);

  // At rest the home side has the ball: man-to-man defenders step towards the hoop.
  const rest = stagePlay(view(), { ...b, ball: 1 }, null);
  assert.equal(rest.frames.length, 1);
  const frame = rest.frames[0]!;
  near(frame.players[1][0]!, [25, 28], 'first offence spot');
  // (25, 28) is 22.75 from the hoop: 5 / 22.75 of the way in.
  near(frame.players[0][0]!, [25, 28 - 22.75 * (5 / 22.75)], 'man defender');
  // (45.5, 5) is 20.5 across: the share is 5 / 20.5015...
  const d = Math.hypot(20.5, 0.25);
  near(frame.players[0][3]!, [45.5 - 20.5 * (5 / d), 5 + 0.25 * (5 / d)], 'corner defender');
  const zone = stagePlay(view({ defense: ['zone', 'man'] }), { ...b, ball: 1 }, null).frames[0]!;
  near(zone.players[0][4]!, [25, 6.5], 'zone middle');
});

test('free throws, rebounds, turnovers and fouls', () => {
  const v = view();
  const b = boardOfView(v);
  const ft = stagePlay(v, b, play({ kind: 'free_throw', team: 0, player: 102, made: true }));
  assert.equal(ft.offence, 0);
  const last = ft.frames[ft.frames.length - 1]!;
  near(last.players[0][2]!, [25, 19], 'shooter');
  near(last.players[0][0]!, [31.5, 11], 'first team-mate');
  near(last.players[1][4]!, [25, 25], 'last defender');
  assert.deepEqual(last.mark, { text: '+1', at: [14, 2.5], good: true });
  near(ft.frames[0]!.ball, [25, 18], 'ball in front of the shooter');

  const reb = playWhere(play({ kind: 'rebound', team: 1, player: 303, offensive: false }), (q) => playHash(q, SALT.reboundLanding) % 2 === 1 && playHash(q, SALT.reboundBounce) % 2 === 0);
  const r = stagePlay(v, b, reb);
  assert.equal(r.offence, 0);
  near(r.frames[0]!.ball, [22.5, 7.25], 'off the rim');
  near(r.frames[1]!.ball, [29, 9], 'landing');
  near(r.frames[1]!.players[1][3]!, [29, 9], 'defensive rebounder');
  // The offence crashes by 0.35 + 0.05 x order.
  near(r.frames[1]!.players[0][1]!, [7 + 18 * 0.4, 20 - 14.75 * 0.4], 'crash');

  const steal = stagePlay(v, b, play({ kind: 'turnover', team: 0, player: 101, other: 301, turnover: 'bad_pass' }));
  const s = steal.frames[1]!;
  near(s.players[1][1]!, [7 - 18 * 0.15, 20 + 14.75 * 0.15], 'stealer beyond the handler');
  assert.equal(s.mark?.text, 'STEAL');
  const away = stagePlay(v, b, play({ kind: 'turnover', team: 0, player: 102, turnover: 'lost_ball' })).frames[1]!;
  near(away.ball, [51.5, 20], 'out over the near sideline');
  assert.equal(away.mark?.text, 'TO');

  const foul = stagePlay(v, b, play({ kind: 'foul', team: 1, player: 303, other: 101, foul: 'common' }));
  assert.equal(foul.offence, 0);
  assert.equal(foul.frames[0]!.mark?.text, 'FOUL');
  near(foul.frames[0]!.ball, [7 + 1.6, 20 - 0.6], 'ball beside the fouled player');
  const charge = stagePlay(v, b, play({ kind: 'foul', team: 0, player: 104, other: 303, foul: 'offensive', offensive: true }));
  assert.equal(charge.offence, 0);
  near(charge.frames[0]!.ball, [17 + 1.6, 8 - 0.6], 'ball beside the fouler on an offensive foul');
});

test('shots: set moves, default targets, the result frame', () => {
  const v = view();
  const b = boardOfView(v);
  const table: Array<[Partial<Play>, number, Pt, string]> = [
    [{ set: 'spot_up', zone: 'three', spot: null, made: true }, 4, [25, 29], '+3'],
    [{ set: 'spot_up', zone: 'mid', spot: null, made: false }, 4, [25, 19], 'MISS'],
    [{ set: 'putback', zone: 'rim', spot: null, made: true }, 3, [25, 8], '+2'],
    [{ set: 'pick_and_roll', zone: 'mid', spot: [30, 15], made: true }, 5, [30, 15], '+2'],
    [{ set: 'transition', zone: 'rim', spot: [24, 6], made: true }, 4, [24, 6], '+2'],
  ];
  for (const [fields, count, target, mark] of table) {
    const st = stagePlay(v, b, play({ kind: 'shot', team: 0, player: 101, ...fields }));
    assert.equal(st.frames.length, count, JSON.stringify(fields));
    assert.equal(st.active, 101);
    const end = st.frames[count - 1]!;
    near(end.players[0][1]!, target, `${fields.set} shooter at the target`);
    assert.equal(end.mark?.text, mark);
    assert.equal(end.mark?.good, fields.made);
    assert.deepEqual(end.flight, [target, [25, 5.25]]);
  }
  const pr = stagePlay(v, b, play({ kind: 'shot', team: 0, player: 100, set: 'pick_and_roll', zone: 'mid', spot: [20, 18], made: false }));
  near(pr.frames[0]!.players[0][4]!, [25 - 2, 28 - 2.5], 'the screen (fifth player, left side)');
  near(pr.frames[1]!.players[0][4]!, [30, 10], 'the roll');
  near(pr.frames[1]!.players[0][0]!, [25 - 5 * 0.85, 28 - 10 * 0.85], 'the drive');

  const block = stagePlay(v, b, play({ kind: 'shot', team: 0, player: 101, other: 302, defender: 301, set: 'isolation', zone: 'mid', spot: [25, 15.25], made: false }));
  const end = block.frames[block.frames.length - 1]!;
  assert.equal(end.mark?.text, 'BLOCK');
  near(end.ball, [25, 15.25 - 10 * 0.2], 'blocked ball');
  near(end.players[1][2]!, [25, 15.25 - 10 * 0.15], 'blocker');
  near(end.players[1][1]!, [25, 15.25 - 10 * 0.22], 'contest');
});

test('painted lines of an end', async () => {
  const { COURT_END_MARKS, HALF_COURT_MARKS } = await import('./court-lines.ts');
  const paths = COURT_END_MARKS.filter((m) => m.kind === 'path').map((m) => (m.kind === 'path' ? m.d : ''));
  assert.equal(paths[0], 'M0 190L189 190L189 310L0 310');
  assert.equal(paths[2], 'M0 33.5L99 33.5A221.5 221.5 0 0 1 99 466.5L0 466.5');
  assert.ok(COURT_END_MARKS.some((m) => m.kind === 'rect' && m.x === 40 && m.y === 220 && m.w === 5 && m.h === 60));
  const half = HALF_COURT_MARKS.filter((m) => m.kind === 'path').map((m) => (m.kind === 'path' ? m.d : ''));
  assert.equal(half[2], 'M33.5 0L33.5 99A221.5 221.5 0 0 0 466.5 99L466.5 0');
  assert.equal(half[3], 'M250 60.5A8 8 0 1 0 250 44.5A8 8 0 1 0 250 60.5');
});
