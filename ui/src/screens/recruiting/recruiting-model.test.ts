import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { Position, RecruitingState, RecruitRow } from '../../api/index.ts';
import {
  boardCountText,
  buildBoard,
  DEFAULT_FILTERS,
  needLevel,
  nextTarget,
  passesFilters,
  pickSelection,
  potentialOrder,
  revealDirection,
  sortBoard,
  sortTargets,
  togglePosition,
  unusedActions,
  weekBar,
  weekRose,
  weeksTitle,
} from './recruiting-model.ts';
import { recruit } from './test-fixtures.ts';


describe('need levels and the potential order', () => {
  test('need thresholds at 0.7 and 0.35; an unknown need is low', () => {
    assert.deepEqual(
      [0.7, 0.69, 0.35, 0.34, null].map(needLevel),
      ['high', 'med', 'med', 'low', 'low'],
    );
  });
  test('A+ above A above A- above B+ …, an unknown grade below every grade', () => {
    const grades = ['D-', null, 'B', 'A-', 'A+', 'C+', 'A', 'B+'];
    const sorted = [...grades].sort((a, b) => potentialOrder(b) - potentialOrder(a));
    assert.deepEqual(sorted, ['A+', 'A', 'A-', 'B+', 'B', 'C+', 'D-', null]);
    assert.deepEqual([potentialOrder('A'), potentialOrder('B-'), potentialOrder(null)], [11, 7, -1]);
  });
});

describe('board filters', () => {
  test('pressing PG, SG, SF, PF and C one by one leaves the filter empty', () => {
    let set: Position[] = [];
    const seen: number[] = [];
    for (const p of ['PG', 'SG', 'SF', 'PF', 'C'] as const) {
      set = togglePosition(set, p);
      seen.push(set.length);
    }
    assert.deepEqual(seen, [1, 2, 3, 4, 0]);
    assert.deepEqual(togglePosition(['SG', 'PG'], 'SG'), ['PG']);
  });

  const cases: [string, Partial<typeof DEFAULT_FILTERS>, Partial<RecruitRow>, boolean][] = [
    ['high need keeps 0.7', { need: 'high' }, { need: 0.7 }, true],
    ['high need drops 0.69', { need: 'high' }, { need: 0.69 }, false],
    ['med need+ keeps 0.35', { need: 'med' }, { need: 0.35 }, true],
    ['med need+ drops 0.3', { need: 'med' }, { need: 0.3 }, false],
    ['search matches the hometown, any case', { search: '  dAyToN ' }, {}, true],
    ['search matches first and last together', { search: 'first7 last7' }, {}, true],
    ['search misses', { search: 'zanesville' }, {}, false],
    ['stars', { stars: '4' }, { stars: 3 }, false],
    ['rank limit', { rank: 3 }, { rank: 4 }, false],
    ['distance limit', { miles: 250 }, { miles: 250 }, true],
    ['position set', { positions: ['C'] }, { position: 'PG' }, false],
  ];
  for (const [name, filters, row, passes] of cases) {
    test(name, () => assert.equal(passesFilters(recruit(7, row), { ...DEFAULT_FILTERS, ...filters }, 2), passes));
  }

  test('on Signing Day the rank limit reads the place in line, and no line is far away', () => {
    const f = { ...DEFAULT_FILTERS, rank: 3 };
    assert.equal(passesFilters(recruit(1, { rank: 50, line: { place: 2, out: 0, ahead: [], next: null } }), f, 5), true);
    assert.equal(passesFilters(recruit(1, { rank: 1, line: null }), f, 5), false);
  });

  test('412 passing rows read "Top 400 of 412"; counts per segment follow the other filters', () => {
    const rows = Array.from({ length: 412 }, (_, i) => recruit(i + 1, { scouted: i % 2 === 0, pitches: i < 5 ? 1 : 0 }));
    const board = buildBoard(rows, DEFAULT_FILTERS, 'all', 2, 'Mine');
    assert.equal(boardCountText(board.total), 'Top 400 of 412');
    assert.equal(boardCountText(12), '12 recruits');
    assert.deepEqual(board.counts, { all: 412, scouted: 206, unscouted: 206, pitched: 5 });
  });

  test('week 6 segments: signed with the user first, unsigned', () => {
    const rows = [recruit(1, { signed_with: 'Mine' }), recruit(2, { signed_with: 'Other' }), recruit(3)];
    const board = buildBoard(rows, DEFAULT_FILTERS, 'signed', 6, 'Mine');
    assert.deepEqual(board.rows.map((r) => r.id), [1]);
    assert.deepEqual(board.counts, { signed: 1, unsigned: 1 });
  });
});

describe('orders', () => {
  test('the board: stars, then (Signing Day) the line place, then the rank', () => {
    const line = (place: number) => ({ place, out: 0, ahead: [], next: null });
    const rows = [recruit(1, { stars: 3, rank: 1, line: line(3) }), recruit(2, { stars: 4, rank: 9 }), recruit(3, { stars: 3, rank: 5, line: line(1) })];
    assert.deepEqual(sortBoard(rows, 2).map((r) => r.id), [2, 1, 3]);
    assert.deepEqual(sortBoard(rows, 5).map((r) => r.id), [2, 3, 1]);
  });

  test('targets: unsigned only, the not yet pitched first; the next target wraps and skips the pitched', () => {
    const rows = [
      recruit(1, { target: true, pitched_this_week: true, stars: 5 }),
      recruit(2, { target: true, stars: 3 }),
      recruit(3, { target: true, stars: 4 }),
      recruit(4, { target: true, signed_with: 'X' }),
      recruit(5),
    ];
    const targets = sortTargets(rows);
    assert.deepEqual(targets.map((r) => r.id), [3, 2, 1]);
    assert.equal(nextTarget(targets, 3)?.id, 2);
    assert.equal(nextTarget(targets, 2)?.id, 3);
    assert.equal(nextTarget([targets[2]!], 1), null);
  });
});

describe('the panel selection', () => {
  const visible = [recruit(1), recruit(2)];
  const all = [...visible, recruit(3), recruit(4, { signed_with: 'X' })];
  test('the chosen recruit while listed, else an unsigned one by id, else the first listed', () => {
    assert.equal(pickSelection(2, visible, all, 2, [])?.id, 2);
    assert.equal(pickSelection(3, visible, all, 2, [])?.id, 3);
    assert.equal(pickSelection(4, visible, all, 2, [])?.id, 1);
    assert.equal(pickSelection(3, visible, all, 6, [])?.id, 1);
  });
  test('with nothing listed, the first of the fall-backs in order', () => {
    assert.equal(pickSelection(null, [], all, 5, [[], [recruit(9)], [recruit(8)]])?.id, 9);
    assert.equal(pickSelection(null, [], all, 5, [[], []]), null);
  });
});

describe('the week', () => {
  const coach = (used: number, max: number) => ({ coach_id: used * 10 + max, name: 'C', role: 'assistant', recruiting: 50, used, max });
  const state = (week: number): RecruitingState => ({
    week,
    wave: 0,
    coaches: [coach(1, 4), coach(3, 3)],
    scouts_used: 6,
    scouts_max: 6,
    coverage: 100,
    open_slots: 2,
    recommended_signings: [],
    signed: 0,
    on_board: 0,
    class: null,
  });
  test('unused actions count only the loaded current pitching week', () => {
    assert.deepEqual(unusedActions(state(2), 2), { pitches: 3, scouts: 0 });
    assert.deepEqual(unusedActions(state(2), 3), { pitches: 0, scouts: 0 });
    assert.deepEqual(unusedActions(state(5), 5), { pitches: 0, scouts: 0 });
    assert.deepEqual(unusedActions(undefined, 2), { pitches: 0, scouts: 0 });
  });

  test('the week bar: pitched of targets, leads against spots and past them', () => {
    const rows = [
      recruit(1, { target: true, rank: 1, pitched_this_week: true }),
      recruit(2, { target: true, rank: 1 }),
      recruit(3, { target: true, rank: 1 }),
      recruit(4, { target: true, rank: 2 }),
      recruit(5, { rank: 1 }),
    ];
    const bar = weekBar(rows, 3, 2);
    assert.equal(bar.eyebrow, 'Week 3 of 4 · Pitched 1 of 4 this week');
    assert.equal(bar.heading, 'Leading 3 of 4 targets');
    assert.deepEqual(bar.meter, { value: 2, max: 2, past: 1 });
    assert.deepEqual(weekBar([], 1, 0), { eyebrow: 'Week 1 of 4', heading: 'No targets', leads: 0, meter: { value: 0, max: 1, past: 0 } });
    assert.equal(weekBar([recruit(1, { target: true })], 1, 2).heading, 'Leading 0 of 1 target');
  });

  test('the week marks tooltip', () => {
    assert.equal(weeksTitle([1, 2, 0, 0]), 'Wk 1: pitched · Wk 2: busted · Wk 3: – · Wk 4: –');
  });

  test('the week report opens when the week rises within a year, once, per save', () => {
    const seen = [
      weekRose('save-a', 2028, 1), // first look: nothing to report
      weekRose('save-a', 2028, 2), // the week ended
      weekRose('save-a', 2028, 2), // a revisit
      weekRose('save-b', 2028, 3), // another save's first look
      weekRose('save-a', 2028, 5), // Signing Day
      weekRose('save-a', 2028, 6), // signing over
      weekRose('save-a', 2029, 2), // a new year
    ];
    assert.deepEqual(seen, [false, true, false, false, true, false, false]);
  });

  test('a scouting reveal moves up or down by 2 of the middle estimate', () => {
    assert.deepEqual(
      [revealDirection(50, 54), revealDirection(50, 48), revealDirection(50, 51.5), revealDirection(null, 50)],
      ['up', 'down', 'even', 'even'],
    );
  });
});
