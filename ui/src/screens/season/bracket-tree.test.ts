import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { BracketGameLine, BracketStage, BracketView } from '../../api/index.ts';
import { bracketSeedOrder, bracketSize } from '../../kit/bracket.ts';
import {
  allCards,
  buildNational,
  buildTree,
  conferenceRoundLabels,
  firstRound,
  liveRound,
  regionRoundLabels,
  roundCards,
  shortRoundLabel,
  shortSchool,
  upsetTag,
  userPath,
  type Card,
  type Place,
} from './bracket-tree.ts';

let nextId = 1;

// A bracket of teams whose program ids are `base + seed`; games as [slot, home, away, home pts, away pts].
function bracket(
  stage: BracketStage,
  number: number,
  ids: readonly number[],
  games: ReadonlyArray<readonly [number, number, number, number?, number?]> = [],
  extra: Partial<BracketView> = {},
): BracketView {
  const id = nextId++;
  return {
    id,
    stage,
    number,
    name: `B${id}`,
    format: 'knockout',
    champion_id: null,
    seed_line: null,
    teams: ids.map((pid, i) => ({ seed: i + 1, program_id: pid, school: `S${pid}`, w: 0, l: 0 })),
    games: games.map(([slot, home, away, hp, ap], k): BracketGameLine => ({
      id: id * 100 + k,
      slot,
      round: 0,
      day: 0,
      home_id: home,
      away_id: away,
      home_pts: hp ?? null,
      away_pts: ap ?? null,
    })),
    ...extra,
  };
}

const seeds = (places: readonly Place[]) => places.map((p) => (p.kind === 'empty' ? '-' : p.kind === 'playin' ? `p${p.seed}` : p.seed));
const range = (from: number, n: number) => Array.from({ length: n }, (_, i) => from + i);

test('seed order: the fixed order of sixteen, doubling otherwise, sizes as powers of two', () => {
  assert.deepEqual(bracketSeedOrder(2), [1, 2]);
  assert.deepEqual(bracketSeedOrder(4), [1, 4, 2, 3]);
  assert.deepEqual(bracketSeedOrder(8), [1, 8, 4, 5, 2, 7, 3, 6]);
  assert.deepEqual(bracketSeedOrder(16), [1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15]);
  const order32 = bracketSeedOrder(32);
  assert.deepEqual(order32.slice(0, 4), [1, 32, 16, 17]);
  assert.deepEqual([...order32].sort((a, b) => a - b), range(1, 32));
  assert.deepEqual([0, 1, 2, 3, 5, 8, 9, 17, 64, 65].map(bracketSize), [2, 2, 2, 4, 8, 8, 16, 32, 64, 128]);
});

describe('one bracket tree', () => {
  test('a conference of ten: sixteen places, six byes, slots 1-8 then 9-12', () => {
    const b = bracket('conference', 7, range(101, 10), [
      [2, 108, 109, 60, 70], // 9 over 8
      [7, 107, 110],
      [9, 101, 109],
    ]);
    const root = buildTree(b);
    const first = roundCards(root, 0);
    assert.deepEqual(first.map((c) => c.slot), range(1, 8));
    assert.deepEqual(first.map((c) => seeds(c.rows)), [[1, '-'], [8, 9], [5, '-'], [4, '-'], [6, '-'], [3, '-'], [7, 10], [2, '-']]);
    assert.equal(first.filter((c) => c.bye).length, 6);
    const second = roundCards(root, 1);
    assert.deepEqual(second.map((c) => c.slot), [9, 10, 11, 12]);
    assert.deepEqual(second.map((c) => seeds(c.rows)), [[1, 9], [5, 4], [6, 3], ['-', 2]]);
    assert.equal(second[0]!.game?.slot, 9, 'the card takes the game of its slot');
    assert.equal(second[3]!.bye, false, 'a place waiting on an unplayed game is not settled');
    assert.deepEqual(roundCards(root, 2).map((c) => c.slot), [13, 14]);
    assert.equal(root.slot, 15);
    assert.equal(root.closes, b);
    assert.equal(root.key, `${b.id}:15`);
    assert.equal(first[1]!.parent, second[0]);
  });

  test('the winner moves on; two empty places move an empty, settled place', () => {
    const b = bracket('conference', 1, range(201, 3), [
      [2, 202, 203, 50, 61],
      [3, 201, 203, 55, 54],
    ]);
    const root = buildTree(b);
    assert.deepEqual(seeds(root.rows), [1, 3]);
    assert.equal(root.settled, true);
    assert.deepEqual(seeds([root.out]), [1]);
  });
});

describe('the national tournament', () => {
  // Four regions of four; region 1's 4 line is played in between 14 (who holds it) and 99.
  function field(playInDone: boolean) {
    const regions = [1, 2, 3, 4].map((n) => bracket('region', n, range(n * 10 + 1, 4)));
    const playIn = bracket('first_four', 104, [14, 99], playInDone ? [[1, 14, 99, 50, 60]] : [], {
      seed_line: 4,
      champion_id: playInDone ? 99 : null,
    });
    if (playInDone) regions[0]!.teams[3] = { seed: 4, program_id: 99, school: 'S99', w: 0, l: 0 };
    return { regions, playIn };
  }

  test('an open play-in is an open place on its seed line, hung under the card it feeds', () => {
    const { regions, playIn } = field(false);
    const tree = buildNational([playIn, ...regions])!;
    assert.equal(tree.depth, 2);
    const r1 = tree.regions[0]!;
    const first = firstRound(r1.root);
    assert.deepEqual(first.map((c) => seeds(c.rows)), [[1, 'p4'], [2, 3]]);
    assert.equal(first[0]!.playIn?.card.bracket, playIn);
    assert.equal(first[0]!.playIn?.row, 1);
    assert.equal(first[0]!.bye, false);
    const playInCard = tree.playIns[0]!;
    assert.equal(playInCard.round, 0);
    assert.equal(playInCard.parent, first[0]);
    assert.deepEqual(seeds(playInCard.rows), [4, 4], 'play-in teams show the seed line');
    assert.equal(first[0]!.round, 1, 'regions start at round 1');
  });

  test('a decided play-in seats its winner; the semifinals pair regions 1-4 and 2-3, then the title game', () => {
    const { regions, playIn } = field(true);
    for (const [k, r] of regions.entries()) {
      const base = (k + 1) * 10;
      // 1 beats 4, 2 beats 3 except in region 3 where the 3 seed wins, then the final.
      const low = k === 0 ? 99 : base + 4;
      const three = k === 2;
      r.games.push(
        { id: r.id * 100 + 1, slot: 1, round: 0, day: 0, home_id: base + 1, away_id: low, home_pts: 70, away_pts: 60 },
        { id: r.id * 100 + 2, slot: 2, round: 0, day: 0, home_id: base + 2, away_id: base + 3, home_pts: three ? 50 : 70, away_pts: 60 },
        { id: r.id * 100 + 3, slot: 3, round: 1, day: 0, home_id: base + 1, away_id: three ? base + 3 : base + 2, home_pts: three ? 50 : 80, away_pts: 70 },
      );
      r.champion_id = three ? base + 3 : base + 1;
    }
    const ff = bracket('final_four', 1, [11, 21, 33, 41], [
      [1, 11, 41, 70, 80],
      [2, 21, 33],
    ]);
    const tree = buildNational([ff, ...regions, playIn])!;
    assert.deepEqual(seeds(firstRound(tree.regions[0]!.root)[0]!.rows), [1, 4]);
    assert.equal((firstRound(tree.regions[0]!.root)[0]!.rows[1] as { id: number }).id, 99);
    const [s1, s2] = tree.semis!;
    const ids = (c: Card) => c.rows.map((r) => (r.kind === 'team' ? r.id : null));
    assert.deepEqual(ids(s1), [11, 41]);
    assert.deepEqual(ids(s2), [21, 33]);
    assert.deepEqual(seeds(s2.rows), [1, 3], 'region seeds, not final-four seeds');
    assert.equal(s1.slot, 1);
    assert.equal(s1.round, 3);
    assert.equal(tree.title!.slot, 3);
    assert.equal(tree.title!.round, 4);
    assert.deepEqual(ids(tree.title!), [41, null]);
    assert.equal(tree.title!.closes, ff);

    const cards = [...tree.playIns, ...tree.regions.flatMap((r) => allCards(r.root)), s1, s2, tree.title!];
    assert.equal(liveRound(cards), 3, 'the second semifinal is the lowest undecided game');
    // Region 3's 3 seed: his undecided semifinal, then the title game.
    assert.deepEqual([...userPath(cards, 33)], [s2.key, tree.title!.key]);
    assert.deepEqual([...userPath(cards, 41)], [tree.title!.key], 'waiting in the title game');
    assert.equal(userPath(cards, 11).size, 0, 'out: no road');
  });

  test('no regions and no play-ins: nothing national', () => {
    assert.equal(buildNational([bracket('conference', 3, [1, 2])]), null);
  });
});

test('upset tags from a gap of four seed lines', () => {
  const cases: ReadonlyArray<readonly [number, number, string | null]> = [
    [12, 5, '12>5'],
    [11, 8, null],
    [13, 9, '13>9'],
    [5, 12, null],
    [16, 1, '16>1'],
  ];
  for (const [w, l, tag] of cases) assert.equal(upsetTag(w, l)?.tag ?? null, tag, `${w} over ${l}`);
  assert.equal(upsetTag(12, 5)!.text, ' · 12 over 5');
});

test('round labels, short rail labels and short school names', () => {
  assert.deepEqual(regionRoundLabels(16), ['First Round', 'Second Round', 'Regional Semifinals', 'Regional Finals']);
  assert.deepEqual(regionRoundLabels(8), ['Second Round', 'Regional Semifinals', 'Regional Finals']);
  assert.deepEqual(conferenceRoundLabels(4), ['Round 1', 'Quarterfinals', 'Semifinals', 'Final']);
  assert.deepEqual(conferenceRoundLabels(1), ['Final']);
  assert.deepEqual(
    ['Regional Semifinals', 'National Semifinals', 'National Championship', 'First Round', 'Roundhouse'].map(shortRoundLabel),
    ['Reg. Semis', "Nat'l Semis", "Nat'l Title", 'First Rd', 'Roundhouse'],
  );
  assert.deepEqual(
    ['Cedar University', 'University of Elm', 'Fir College', 'College of Ash', 'Universityville'].map(shortSchool),
    ['Cedar', 'Elm', 'Fir', 'College of Ash', 'Universityville'],
  );
});
