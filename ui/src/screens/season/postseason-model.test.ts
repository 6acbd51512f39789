import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { BracketStage, BracketView } from '../../api/index.ts';
import { buildNational } from './bracket-tree.ts';
import { bracketTip, conferenceTip, nationalTip } from './postseason-texts.ts';
import { conferencePicker, defaultBracketChoice, shownBracketChoice, shownConference, teamsLeft, yourRun } from './postseason-model.ts';

let nextId = 1;
function bracket(stage: BracketStage, number: number, name: string, teams: ReadonlyArray<readonly [number, number, number]>, extra: Partial<BracketView> = {}): BracketView {
  return {
    id: nextId++,
    stage,
    number,
    name,
    format: 'knockout',
    champion_id: null,
    seed_line: null,
    teams: teams.map(([program_id, w, l], i) => ({ seed: i + 1, program_id, school: `S${program_id}`, w, l })),
    games: [],
    ...extra,
  };
}

const USER = 7;
const confA = bracket('conference', 3, 'ACC Tournament', [[1, 2, 0], [USER, 1, 1], [3, 0, 1]], { champion_id: 1 });
const confB = bracket('conference', 4, 'BIG Tournament', [[4, 0, 0], [5, 0, 1]]);
const confC = bracket('conference', 5, 'ZED Tournament', [[6, 1, 0]]);
const playIn = bracket('first_four', 211, 'Opening Round · West 11', [[USER, 1, 0], [9, 0, 1]], { seed_line: 11, champion_id: USER });
const regions = [1, 2, 3, 4].map((n) => bracket('region', n, `R${n} Region`, n === 2 ? [[10, 0, 0], [USER, 0, 0]] : [[20 + n, 0, 0], [30 + n, 0, 0]]));
const semis = bracket('final_four', 1, 'National Semifinals', [[21, 0, 0], [USER, 0, 0], [23, 0, 0], [24, 0, 0]]);

test('where the national view opens, and a remembered choice that is gone', () => {
  const all = [confA, playIn, ...regions];
  const cases: ReadonlyArray<readonly [BracketView[], string | null, string]> = [
    [all, 'alive', 'region:2'],
    [[confA, playIn], 'alive', 'region:2'], // the play-in's region
    [[...all, semis], 'alive', 'semis'],
    [[...all, semis], 'champion', 'semis'],
    [all, 'champion', 'region:2'], // no semifinals drawn yet
    [all, 'out', 'full'],
    [[confA], null, 'full'],
  ];
  for (const [brackets, standing, want] of cases) assert.equal(defaultBracketChoice(brackets, USER, standing), want, `${standing} of ${brackets.length}`);
  const tree = buildNational(all)!;
  assert.equal(shownBracketChoice('semis', 'region:2', tree), 'full', 'no semifinals in this tree');
  assert.equal(shownBracketChoice(null, 'region:2', tree), 'region:2');
  assert.equal(shownBracketChoice('region:4', 'region:2', tree), 'region:4');
});

test('the conference picker and the bracket shown', () => {
  const conf = [confC, confB, confA];
  assert.deepEqual(conferencePicker(conf, 'BIG').map((b) => b.name), ['BIG Tournament', 'ACC Tournament', 'ZED Tournament']);
  assert.equal(shownConference(conf, confC.id, USER, 'BIG'), confC, 'the chosen one');
  assert.equal(shownConference(conf, null, USER, 'BIG'), confB, "the user's conference");
  assert.equal(shownConference(conf, null, USER, null), confA, 'else one holding him');
  assert.equal(shownConference(conf, null, 99, null), confC, 'else the first still undecided');
  assert.equal(shownConference([confA], null, 99, null), confA);
  assert.equal(teamsLeft(confB), 1);
});

test("the user's run: his brackets in order, each won, out or live", () => {
  const run = yourRun([semis, ...regions, playIn, confA], USER).map((e) => [e.bracket.name, e.text]);
  assert.deepEqual(run, [
    ['ACC Tournament', '1-1 · Out'],
    ['Opening Round · West 11', '1-0 · Won'],
    ['R2 Region', '0-0 · Live'],
    ['National Semifinals', '0-0 · Live'],
  ]);
});

test('rule cards follow the rules', () => {
  const rules = { field: 68, automatic_bids: true, conference_tournaments: 'all' as const };
  assert.deepEqual(conferenceTip({ ...rules, conference_tournaments: 'none', automatic_bids: false }), {
    title: 'Conference tournaments',
    format: ['No conference tournament.'],
    stakes: ['Regular-season winner takes the automatic bid.', 'No automatic bids; the field is chosen by NET.'],
  });
  const n68 = nationalTip(rules);
  assert.equal(n68.format[0], 'A field of 68: four regions of 16, seeded 1\u201316, on neutral floors.');
  assert.equal(n68.format.length, 4, 'the play-in line for fields over 64');
  assert.equal(nationalTip({ ...rules, field: 32 }).format.length, 3);
  assert.equal(nationalTip({ ...rules, field: 32 }).format[0], 'A field of 32: four regions of 8, seeded 1\u20138, on neutral floors.');
  assert.deepEqual(bracketTip(playIn, rules).stakes, ['Winner is a 11 seed in the first round.']);
  assert.deepEqual(bracketTip(confA, { ...rules, conference_tournaments: 'top_eight' }).format, [
    'The top eight in the standings, seeded by finish.',
    "Single elimination: lose once and you're out.",
  ]);
});
