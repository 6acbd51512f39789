import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { Play } from '../../api/game_day.ts';
import { fmix32, narratePlay, playHash, SALT, type Players } from './narration.ts';
import { person, play, playWhere } from './test-fixtures.ts';

const players: Players = {
  '1': person('Al Guard', 60),
  '2': person('Bo Wing', 40),
  '3': person('Cy Post', 52),
  '4': person('Di Stopper'),
  '5': person('Ed Helper'),
};
const schools = ['North', 'South'] as const;
const say = (p: Play, before: Play[] = []) => narratePlay([...before, p], before.length, players, schools);
const hash = (salt: number) => (p: Play) => playHash(p, salt);

test('the finaliser and the play hash match the 32-bit reference values', () => {
  const mix: Array<[number, number]> = [
    [0, 0],
    [1, 1364076727],
    [0xffffffff, 65265267],
    [123456789, 251325904],
  ];
  for (const [input, out] of mix) assert.equal(fmix32(input), out, `fmix32(${input})`);
  const plays: Array<[Partial<Play>, number, number]> = [
    [{ period: 1, clock: 1200, player: null, score: [0, 0] }, 1, 920132235],
    [{ period: 1, clock: 1181.5853, player: 301, score: [0, 2] }, 1, 2127387740],
    [{ period: 2, clock: 0.4, player: 300, score: [61, 70] }, 3, 2147707770],
    [{ period: 4, clock: 299.95, player: 999999, score: [88, 90] }, 9, 2153030090],
    // The sum passes 2^32 and wraps.
    [{ period: 1, clock: 1200, player: 100000000, score: [0, 0] }, 0, 3977588320],
    [{ period: 3, clock: 12.25, player: 77, score: [50, 51] }, 5, 2847644716],
  ];
  for (const [fields, salt, out] of plays) assert.equal(playHash(play(fields), salt), out, JSON.stringify(fields));
});

test('the same play always reads the same', () => {
  const p = play({ kind: 'shot', zone: 'three', player: 1, made: true, spot: [10, 20], clock: 431.7 });
  assert.equal(say(p), say({ ...p }));
  assert.notEqual(say(p), '');
});

test('plain kinds', () => {
  const table: Array<[Partial<Play>, string]> = [
    [{ kind: 'jump', player: 3 }, 'Cy Post wins the tip'],
    // The engine's jump ball names no player: the side that won it is named instead.
    [{ kind: 'jump', team: 0, player: null }, 'North wins the tip'],
    [{ kind: 'jump', team: 1, player: null }, 'South wins the tip'],
    [{ kind: 'sub', player: 2, other: 9 }, 'Bo Wing checks in for Player'],
    [{ kind: 'timeout', team: 1 }, 'South timeout'],
    [{ kind: 'media_timeout' }, 'Media timeout'],
    [{ kind: 'period_end', period: 1 }, 'End of 1st half'],
    [{ kind: 'period_end', period: 2 }, 'End of 2nd half'],
    [{ kind: 'period_end', period: 3 }, 'End of OT'],
    [{ kind: 'period_end', period: 4 }, 'End of OT 2'],
    [{ kind: 'rebound', player: 4, offensive: false }, 'Rebound Di Stopper'],
    [{ kind: 'turnover', player: 1, other: 4, turnover: 'bad_pass' }, "Di Stopper picks off Al Guard's pass"],
    [{ kind: 'turnover', player: 1, other: 4, turnover: 'lost_ball' }, 'Di Stopper strips Al Guard'],
    [{ kind: 'turnover', player: 1, turnover: 'travel' }, 'Al Guard · Traveling'],
    [{ kind: 'turnover', player: 1, turnover: 'bad_pass' }, 'Al Guard throws it away'],
    [{ kind: 'turnover', player: 1, turnover: 'lost_ball' }, 'Al Guard loses the ball out of bounds'],
    [{ kind: 'turnover', team: 1, player: null, turnover: 'shot_clock' }, 'South · Shot clock violation'],
    [{ kind: 'turnover', player: 3, turnover: 'three_seconds' }, 'Cy Post · Three seconds'],
    [{ kind: 'turnover', player: 3, turnover: 'offensive_foul' }, 'Cy Post · Turnover'],
    [{ kind: 'foul', player: 4, other: 1, foul: 'shooting' }, 'Di Stopper fouls Al Guard on the shot'],
    [{ kind: 'foul', player: 4, other: 1, foul: 'intentional' }, 'Di Stopper fouls Al Guard to stop the clock'],
    [{ kind: 'foul', player: 4, other: 1, foul: 'common' }, 'Di Stopper fouls Al Guard'],
  ];
  for (const [fields, text] of table) assert.equal(say(play(fields)), text);
});

test('hash-picked words: offensive rebounds and offensive fouls', () => {
  const board = ['grabs the offensive board', 'crashes for the offensive rebound', 'keeps it alive'];
  for (const k of [0, 1, 2]) {
    const p = playWhere(play({ kind: 'rebound', player: 3, offensive: true }), (q) => hash(SALT.offensiveRebound)(q) % 3 === k);
    assert.equal(say(p), `Cy Post ${board[k]}`);
  }
  const charge = playWhere(play({ kind: 'foul', player: 3, foul: 'offensive' }), (q) => hash(SALT.offensiveFoul)(q) % 3 === 1);
  assert.equal(say(charge), 'Cy Post · Charge');
  const screen = playWhere(play({ kind: 'foul', player: 3, foul: 'offensive' }), (q) => hash(SALT.offensiveFoul)(q) % 3 === 2);
  assert.equal(say(screen), 'Cy Post · Illegal screen');
});

test('dunks need athleticism 52 and a hash not divisible by three', () => {
  const base = play({ kind: 'shot', zone: 'rim', set: 'roll', made: true, spot: [25, 6] });
  const dunkable = (q: Play) => hash(SALT.dunk)(q) % 3 !== 0;
  const table: Array<[number, boolean, string]> = [
    [1, true, 'Al Guard throws it down on the roll'],
    [1, false, 'Al Guard finishes the roll'],
    [3, true, 'Cy Post throws it down on the roll'], // exactly 52
    [2, true, 'Bo Wing finishes the roll'], // 40 never dunks
    [9, true, 'Player finishes the roll'], // unknown shooter counts as 40
  ];
  for (const [id, hashAllows, text] of table) {
    const p = playWhere({ ...base, player: id }, (q) => dunkable(q) === hashAllows);
    assert.equal(say(p), text);
  }
});

test('rim words by set', () => {
  const dunk = (q: Play) => hash(SALT.dunk)(q) % 3 !== 0;
  const at = (set: Play['set'], made: boolean, id: number, wantDunk: boolean, choice = 0, of = 1) =>
    say(
      playWhere(play({ kind: 'shot', zone: 'rim', set, made, player: id, spot: [24, 6] }), (q) => dunk(q) === wantDunk && hash(SALT.shotWords)(q) % of === choice),
    );
  const table: Array<[string, string]> = [
    [at('putback', true, 1, true), 'Al Guard slams home the putback'],
    [at('putback', true, 1, false, 0, 3), 'Al Guard puts it back'],
    [at('putback', true, 1, false, 1, 3), 'Al Guard tips it in'],
    [at('putback', true, 2, true, 2, 3), 'Bo Wing scores on the putback'],
    [at('putback', false, 1, true), 'Al Guard misses the putback'],
    [at('roll', false, 1, true), "Al Guard can't finish the roll"],
    [at('transition', true, 1, true), 'Al Guard throws down the breakaway dunk'],
    [at('transition', true, 2, true), 'Bo Wing lays it in on the break'],
    [at('transition', false, 1, true), 'Al Guard misses on the break'],
    [at('post_up', true, 1, true, 0, 3), 'Al Guard drops in a hook'],
    [at('post_up', true, 1, true, 1, 3), 'Al Guard scores over the top'],
    [at('post_up', true, 1, true, 2, 3), 'Al Guard spins for the layup'],
    [at('post_up', false, 1, true, 0, 2), 'Al Guard misses a hook'],
    [at('post_up', false, 1, true, 1, 2), 'Al Guard misses from the block'],
    [at('pick_and_roll', true, 1, true), 'Al Guard turns the corner and dunks'],
    [at('pick_and_roll', true, 1, false), 'Al Guard turns the corner for a layup'],
    [at('pick_and_roll', false, 1, true), 'Al Guard misses a layup off the screen'],
    [at('kick_out', true, 1, true), 'Al Guard attacks the closeout for a layup'],
    [at('kick_out', false, 1, true), 'Al Guard misses a layup off the closeout'],
    [at('isolation', true, 1, true), 'Al Guard drives and dunks'],
    [at('spot_up', true, 2, true, 0, 3), 'Bo Wing drives for a layup'],
    [at('spot_up', true, 2, true, 1, 3), 'Bo Wing scoops it in'],
    [at(null, true, 1, false, 2, 3), 'Al Guard finishes at the rim'],
    [at('isolation', false, 1, true, 0, 2), 'Al Guard misses a layup'],
    [at('isolation', false, 1, true, 1, 2), "Al Guard can't finish at the rim"],
  ];
  for (const [got, want] of table) assert.equal(got, want);
});

test('mid-range words: shot, distance and tail', () => {
  const verb = (k: number) => (q: Play) => hash(SALT.shotWords)(q) % 3 === k;
  const mid = (fields: Partial<Play>, k = 0) => say(playWhere(play({ kind: 'shot', zone: 'mid', player: 2, ...fields }), verb(k)));
  const table: Array<[string, string]> = [
    // (25, 20.25) is 15 feet out.
    [mid({ made: true, spot: [25, 20.25], set: 'spot_up' }, 0), 'Bo Wing hits a 15-foot jumper'],
    [mid({ made: true, spot: [25, 20.25], set: 'spot_up' }, 1), 'Bo Wing knocks down a 15-foot jumper'],
    [mid({ made: true, spot: [25, 20.25], set: 'spot_up' }, 2), 'Bo Wing sinks a 15-foot jumper'],
    [mid({ made: false, spot: null, set: 'spot_up' }), 'Bo Wing misses a jumper'],
    [mid({ made: false, spot: [30, 14], set: 'post_up' }), 'Bo Wing misses a 10-foot turnaround'],
    [mid({ made: false, spot: [37, 10], set: 'isolation' }), 'Bo Wing misses a 13-foot pull-up'],
    [mid({ made: false, spot: [37, 10], set: 'pick_and_roll' }), 'Bo Wing misses a 13-foot pull-up off the screen'],
    [mid({ made: false, spot: null, set: 'kick_out' }), 'Bo Wing misses a jumper off the kick-out'],
  ];
  for (const [got, want] of table) assert.equal(got, want);
});

test('three-point words: heave, corner, deep, plain and the tails', () => {
  const three = (fields: Partial<Play>, k: number, of: number) =>
    say(playWhere(play({ kind: 'shot', zone: 'three', player: 2, ...fields }), (q) => hash(SALT.shotWords)(q) % of === k));
  const table: Array<[string, string]> = [
    [three({ made: true, spot: [25, 35.25], set: 'isolation' }, 0, 4), 'Bo Wing drains a 30-foot heave'],
    [three({ made: true, spot: [25, 34.25], set: 'isolation' }, 1, 4), 'Bo Wing buries a deep three off the dribble'],
    [three({ made: true, spot: [47, 5.4], set: 'kick_out' }, 2, 4), 'Bo Wing knocks down a corner three off the kick-out'],
    // 21.4 from the middle counts as the corner; 10 feet out does not.
    [three({ made: true, spot: [3.6, 9.9], set: 'spot_up' }, 3, 4), 'Bo Wing hits a corner three'],
    [three({ made: true, spot: [3.6, 10], set: 'spot_up' }, 3, 4), 'Bo Wing hits a 22-footer'],
    [three({ made: false, spot: [25, 31.25], set: 'transition' }, 0, 3), 'Bo Wing misses a deep three in transition'],
    [three({ made: false, spot: [25, 30.25], set: 'pick_and_roll' }, 1, 3), 'Bo Wing misses a 25-footer off the screen'],
    [three({ made: false, spot: null, set: 'spot_up' }, 2, 3), 'Bo Wing comes up short on a three'],
    [three({ made: false, spot: [25, 45.25], set: 'transition' }, 2, 3), 'Bo Wing comes up short on a 40-foot heave in transition'],
  ];
  for (const [got, want] of table) assert.equal(got, want);
});

test('the article before a distance: "an" for 8, 11, 18 and the eighties', () => {
  const at = (zone: 'mid' | 'three', feet: number) =>
    say(playWhere(play({ kind: 'shot', zone, player: 2, made: false, spot: [25, 5.25 + feet], set: 'spot_up' }), (q) => hash(SALT.shotWords)(q) % 3 === 0));
  const table: Array<[string, string]> = [
    [at('mid', 7), 'Bo Wing misses a 7-foot jumper'],
    [at('mid', 8), 'Bo Wing misses an 8-foot jumper'],
    [at('mid', 10), 'Bo Wing misses a 10-foot jumper'],
    [at('mid', 11), 'Bo Wing misses an 11-foot jumper'],
    [at('mid', 17), 'Bo Wing misses a 17-foot jumper'],
    [at('mid', 18), 'Bo Wing misses an 18-foot jumper'],
    [at('three', 18), 'Bo Wing misses an 18-footer'],
    [at('three', 22), 'Bo Wing misses a 22-footer'],
    [at('three', 79), 'Bo Wing misses a 79-foot heave'],
    [at('three', 80), 'Bo Wing misses an 80-foot heave'],
    [at('three', 84), 'Bo Wing misses an 84-foot heave'],
    [at('three', 89), 'Bo Wing misses an 89-foot heave'],
    [at('three', 90), 'Bo Wing misses a 90-foot heave'],
  ];
  for (const [got, want] of table) assert.equal(got, want);
});

test('made shots: the defender beaten one time in three, the assist, the and-one; blocks', () => {
  const base = play({ kind: 'shot', zone: 'mid', set: 'spot_up', player: 2, made: true, defender: 4, clock: 500 });
  const over = playWhere(base, (q) => hash(SALT.over)(q) % 3 === 0 && hash(SALT.shotWords)(q) % 3 === 0);
  assert.equal(say(over), 'Bo Wing hits a jumper over Stopper');
  const notOver = playWhere(base, (q) => hash(SALT.over)(q) % 3 === 1 && hash(SALT.shotWords)(q) % 3 === 0);
  assert.equal(say(notOver), 'Bo Wing hits a jumper');
  // An assist takes the place of the defender.
  assert.equal(say({ ...over, other: 5 }), 'Bo Wing hits a jumper · Assist: Ed Helper');
  const foul = play({ kind: 'foul', foul: 'shooting', player: 4, other: 2, clock: over.clock });
  assert.equal(say({ ...over, other: 5 }, [foul]), 'Bo Wing hits a jumper · Assist: Ed Helper · And one');
  assert.equal(say(over, [foul]), 'Bo Wing hits a jumper over Stopper · And one');
  // A shooting foul on someone else is no and-one.
  assert.equal(say(notOver, [{ ...foul, other: 1 }]), 'Bo Wing hits a jumper');
  const missed = { ...notOver, made: false, other: 4 };
  assert.equal(say(missed), 'Bo Wing misses a jumper · Blocked by Di Stopper');
});

test('free throws: the three-point play only on the first, then first to next', () => {
  const shot = play({ kind: 'shot', zone: 'rim', set: 'roll', player: 1, made: true, clock: 300, score: [2, 0] });
  const foul = play({ kind: 'foul', foul: 'shooting', player: 4, other: 1, clock: 300, team: 1 });
  const ft = (made: boolean, clock = 300) => play({ kind: 'free_throw', player: 1, made, clock });
  const read = (list: Play[]) => narratePlay(list, list.length - 1, players, schools);
  const table: Array<[Play[], string]> = [
    [[shot, foul, ft(true)], 'Al Guard completes the three-point play'],
    [[shot, foul, ft(false)], 'Al Guard misses the and-one'],
    [[shot, foul, play({ kind: 'sub', player: 2, other: 3, clock: 300 }), ft(true)], 'Al Guard completes the three-point play'],
    // Four plays back is too far; another clock is another trip.
    [[shot, foul, play({ kind: 'sub' }), play({ kind: 'sub' }), ft(true)], 'Al Guard makes the first free throw'],
    [[shot, foul, ft(true, 299)], 'Al Guard makes the first free throw'],
    [[{ ...shot, made: false }, foul, ft(true)], 'Al Guard makes the first free throw'],
    [[shot, foul, ft(true), ft(true)], 'Al Guard makes the second free throw'],
    [[foul, ft(true), ft(false)], 'Al Guard misses the second free throw'],
    [[foul, ft(true), ft(false), ft(true)], 'Al Guard makes the third free throw'],
    [[foul, ft(true), ft(false), ft(true), ft(true)], 'Al Guard makes the next free throw'],
    // Another shooter's free throws do not count.
    [[foul, play({ kind: 'free_throw', player: 2, made: true }), ft(false)], 'Al Guard misses the first free throw'],
  ];
  for (const [list, text] of table) assert.equal(read(list), text);
});
