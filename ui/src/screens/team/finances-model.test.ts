import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { Budget, BudgetHistoryRow, BudgetView, FacilityRow } from '../../api/index.ts';
import {
  cashBar,
  conditionBadge,
  developmentRange,
  effectText,
  facilitiesAction,
  growthText,
  moneyTicks,
  nextEffectText,
  nowParts,
  programsAction,
  recruitingBonusText,
  recruitingRange,
  seasonBars,
  splitAfter,
  tickLabel,
} from './finances-model.ts';

const books = (over: Partial<Budget> = {}): Budget => ({
  year: 2028,
  conference: 1_000_000,
  tickets: 600_000,
  postseason: 0,
  boosters: 200_000,
  donors: 50_000,
  camps: 100_000,
  university: 300_000,
  salaries: 900_000,
  scholarships: 400_000,
  upkeep: 150_000,
  travel: 120_000,
  operations: 80_000,
  exit_fee: 0,
  development: 400_000,
  recruiting: 200_000,
  projects: 0,
  home_games: 15,
  demand: 9_000,
  fans: 8_000,
  ticket_price: 2_500,
  ...over,
});

const facility = (over: Partial<FacilityRow> = {}): FacilityRow => ({
  kind: 'practice',
  label: 'Practice facility',
  level: 2,
  opened_year: 2020,
  condition: 'good',
  effective: 2,
  capacity: null,
  upkeep: 50_000,
  effect: { growth: 1, appeal: null, ticket: null },
  earned: null,
  payback: null,
  building: null,
  renovating: false,
  decay_year: null,
  next: null,
  renovation: null,
  ...over,
});

describe('slider ranges and marks', () => {
  const cases: Array<[string, typeof developmentRange, number, number, string[], number]> = [
    ['development, nothing saved', developmentRange, 0, 2_000_000, ['$0', '$500K', '$1M'], 1_000_000],
    ['development at $1M keeps "$1M"', developmentRange, 1_000_000, 2_000_000, ['$0', '$500K', '$1M'], 1_000_000],
    ['development above $1M names the saved amount', developmentRange, 1_500_000, 2_000_000, ['$0', '$500K', '$1.50M'], 1_500_000],
    ['$2,500,000 saved widens the slider', developmentRange, 2_500_000, 2_500_000, ['$0', '$500K', '$2.50M'], 2_500_000],
    ['recruiting, little saved', recruitingRange, 100_000, 1_000_000, ['$0', '$300K', '$600K'], 600_000],
    ['recruiting above $600K', recruitingRange, 750_000, 1_000_000, ['$0', '$300K', '$750K'], 750_000],
    ['recruiting beyond its range widens it', recruitingRange, 1_200_000, 1_200_000, ['$0', '$300K', '$1.20M'], 1_200_000],
  ];
  for (const [name, range, saved, max, labels, top] of cases) {
    test(name, () => {
      const r = range(saved);
      assert.equal(r.max, max);
      assert.deepEqual(
        r.marks.map((m) => m.label),
        labels,
      );
      assert.equal(r.marks[2]!.at, top);
    });
  }
});

describe('the split against the reserves', () => {
  const saved = { development: 400_000, recruiting: 200_000 };
  test('moving money within the saved total costs nothing; more than the reserves is short', () => {
    assert.deepEqual(programsAction(100_000, { development: 300_000, recruiting: 300_000 }, saved), { text: '$600K a year', short: false });
    assert.deepEqual(programsAction(100_000, { development: 500_000, recruiting: 200_000 }, saved), { text: '$700K a year', short: false });
    assert.deepEqual(programsAction(100_000, { development: 550_000, recruiting: 200_000 }, saved), { text: 'Short $50K', short: true });
  });

  test('what the recruiting budget buys reads in the singular for one', () => {
    const cases: Array<[number, number, string]> = [
      [0, 0, '+0 pitches · +0 scoutings a week'],
      [1, 1, '+1 pitch · +1 scouting a week'],
      [1, 2, '+1 pitch · +2 scoutings a week'],
      [3, 1, '+3 pitches · +1 scouting a week'],
    ];
    for (const [pitches, scouts, text] of cases) assert.equal(recruitingBonusText(pitches, scouts), text);
  });

  test('an answer puts the sliders back at the saved split, except a store and a reload while unsaved', () => {
    const page = (development: number, recruiting: number) => ({ reserves: 1_000_000, current: books({ development, recruiting }) }) as BudgetView;
    const was = page(400_000, 200_000);
    const next = page(500_000, 100_000);
    const moved = { development: 450_000, recruiting: 200_000 };
    const cases: Array<[string, 'budget' | 'store' | 'action', BudgetView | null, typeof moved, typeof moved]> = [
      ['a reload while the split is saved', 'budget', was, saved, { development: 500_000, recruiting: 100_000 }],
      ['a reload while the split is unsaved', 'budget', was, moved, moved],
      ['the first page', 'budget', null, { development: 0, recruiting: 0 }, { development: 500_000, recruiting: 100_000 }],
      ['a store', 'store', was, moved, moved],
      ['an action while unsaved', 'action', was, moved, { development: 500_000, recruiting: 100_000 }],
    ];
    for (const [name, kind, before, sliders, want] of cases) assert.deepEqual(splitAfter(kind, before, sliders, next), want, name);
    // Without books the saved split is nothing.
    assert.deepEqual(splitAfter('budget', null, moved, { reserves: 0, current: null } as BudgetView), { development: 0, recruiting: 0 });
  });

  test('the cash bar sizes its parts against the reserves before the books, and a preview cuts what is left', () => {
    const page = { reserves: 500_000, current: books({ projects: 250_000 }) } as BudgetView;
    const bar = cashBar(page, { development: 500_000, recruiting: 0 }, { label: 'Arena L3', cost: 300_000 });
    assert.equal(bar.afterBooks, 500_000 + 400_000 + 200_000 + 250_000);
    assert.deepEqual(
      bar.segments.map((s) => [s.label, s.amount]),
      [
        ['Development', 500_000],
        ['Facility projects', 250_000],
        ['Arena L3', 300_000],
      ],
    );
    assert.equal(bar.left, 500_000 + 100_000 - 300_000);
    assert.equal(bar.scale, bar.afterBooks);
    // Overdrawn, the parts outgrow the reserves and set the scale.
    const over = cashBar(page, { development: 2_000_000, recruiting: 200_000 }, null);
    assert.equal(over.left, 500_000 - 1_600_000);
    assert.equal(over.scale, 2_000_000 + 200_000 + 250_000);
  });
});

describe('facility texts', () => {
  test('growth and effect texts', () => {
    assert.deepEqual([1, 1.08, 0.92, 1.004].map(growthText), ['standard', '+8%', '\u22128%', 'standard']);
    assert.equal(effectText('practice', { growth: 1.16, appeal: null, ticket: null }), 'Skill +16% growth');
    assert.equal(effectText('performance', { growth: 0.92, appeal: null, ticket: null }), 'Body and defense \u22128% growth');
    assert.equal(effectText('locker_room', { growth: null, appeal: 6, ticket: null }), '+6 with every recruit');
    assert.equal(effectText('upgrades', { growth: null, appeal: null, ticket: 4 }), '+$4.00 a ticket');
    assert.equal(effectText('arena', { growth: null, appeal: null, ticket: null }), null);
  });

  test('next level: arena seats with payback, upgrades with payback, unknown fans', () => {
    const next = { level: 3, cost: 2_000_000, ready_year: 2030, upkeep: 0, capacity: 12_000, effect: { growth: null, appeal: null, ticket: null }, gain: null };
    const arena = (new_fans: number | null, payback_seasons: number | null) =>
      nextEffectText(facility({ kind: 'arena', next: { ...next, new_fans, payback_seasons } }));
    assert.equal(arena(null, null), null);
    assert.equal(arena(0, 3), 'No new seats would sell at today\u2019s crowds');
    assert.equal(arena(1_250, 1), 'Sells 1,250 more a game · pays back in 1 season');
    assert.equal(arena(1_250, 6), 'Sells 1,250 more a game · pays back in 6 seasons');
    assert.equal(
      nextEffectText(facility({ kind: 'upgrades', next: { ...next, effect: { growth: null, appeal: null, ticket: 6 }, new_fans: null, payback_seasons: 4 } })),
      '+$6.00 a ticket · pays back in 4 seasons',
    );
    assert.equal(
      nextEffectText(facility({ next: { ...next, effect: { growth: 1.08, appeal: null, ticket: null }, new_fans: null, payback_seasons: 4 } })),
      'Skill +8% growth',
    );
  });

  test('the "Now" cell of an arena: seats, crowd, turned away, earnings, payback and decay', () => {
    const arena = facility({
      kind: 'arena',
      level: 3,
      capacity: 10_500,
      effect: { growth: null, appeal: null, ticket: null },
      earned: 420_000,
      payback: { cost: 2_000_000, returned: -5_000, paid_year: null },
      decay_year: 2031,
    });
    assert.deepEqual(nowParts(arena, books()), {
      main: '10,500 seats',
      facts: [{ text: '8,000 a game' }, { text: '1,000 turned away' }, { text: '$420K last season' }, { text: '$0 of $2.00M back' }, { text: 'Level 2 in 2031', bad: true }],
    });
    assert.deepEqual(nowParts({ ...arena, payback: { cost: 2_000_000, returned: 2_100_000, paid_year: 2027 }, decay_year: null }, books({ home_games: 0 })).facts, [
      { text: '$420K last season' },
      { text: 'Paid back 2027' },
    ]);
    assert.equal(nowParts(facility({ kind: 'locker_room', level: 0, effect: { growth: null, appeal: null, ticket: null } }), null).main, '\u2014');
  });

  test('condition badges only on built facilities not in good shape', () => {
    assert.equal(conditionBadge(facility({ condition: 'good' })), null);
    assert.equal(conditionBadge(facility({ level: 0, condition: 'worn' })), null);
    assert.deepEqual(conditionBadge(facility({ kind: 'arena', condition: 'new' })), { text: 'New', tone: 'good', tip: 'Draws 10% bigger crowds' });
    assert.deepEqual(conditionBadge(facility({ condition: 'worn', effective: 1 })), { text: 'Worn', tone: 'bad', tip: 'Plays at level 1' });
  });

  test('the facilities action counts what a build could start on', () => {
    const next = (cost: number) => ({ level: 3, cost, ready_year: 2030, upkeep: 0, capacity: null, effect: { growth: 1.08, appeal: null, ticket: null }, new_fans: null, gain: null, payback_seasons: null });
    const list = [facility({ next: next(500_000) }), facility({ next: next(900_000) }), facility({ next: next(100_000), building: [3, 2029] }), facility()];
    assert.equal(facilitiesAction(list, 600_000), '1 affordable · $600K to spend');
    assert.equal(facilitiesAction(list, 50_000), 'Nothing affordable · $50K left');
  });
});

describe('chart ticks', () => {
  test('the step is the first that fits the largest value in four', () => {
    const cases: Array<[number, boolean, number[]]> = [
      [350_000, false, [0, 100_000, 200_000, 300_000, 400_000]],
      [400_000, false, [0, 100_000, 200_000, 300_000, 400_000]],
      [900_000, false, [0, 250_000, 500_000, 750_000, 1_000_000]],
      [3_200_000, false, [0, 1_000_000, 2_000_000, 3_000_000, 4_000_000]],
      [9_000_000, false, [0, 2_500_000, 5_000_000, 7_500_000, 10_000_000]],
      [500_000_000, false, [0, 100_000_000, 200_000_000, 300_000_000, 400_000_000, 500_000_000]],
      [1_600_000, true, [-2_000_000, -1_500_000, -1_000_000, -500_000, 0, 500_000, 1_000_000, 1_500_000, 2_000_000]],
      [0, false, [0]],
    ];
    for (const [largest, mirrored, ticks] of cases) assert.deepEqual(moneyTicks(largest, mirrored), ticks, `${largest}`);
  });

  test('tick labels', () => {
    assert.deepEqual([0, 250_000, 1_000_000, 2_500_000, 12_000_000, -500_000, -1_500_000].map(tickLabel), ['$0', '$250K', '$1M', '$2.5M', '$12M', '\u2212$500K', '\u2212$1.5M']);
  });

  test('season bars: revenue groups, costs with the exit fee only when paid, and the tip rows', () => {
    const row = (year: number, over: Partial<Budget> = {}): BudgetHistoryRow => ({ ...books({ year, ...over }), reserves: 1_200_000 });
    const plain = seasonBars([row(2027), row(2028)]);
    assert.equal(plain.exitFee, false);
    assert.deepEqual(plain.bars[0], {
      label: "'27",
      parts: [600_000, 250_000, 1_100_000, 300_000],
      negatives: [900_000, 400_000, 150_000, 120_000, 80_000],
      rows: [
        ['Net profit', '+$600K'],
        ['Reserves after', '$1.20M'],
      ],
    });
    // Revenue 2.25M is the largest figure: steps of 1M, mirrored.
    assert.deepEqual(plain.ticks, [-3_000_000, -2_000_000, -1_000_000, 0, 1_000_000, 2_000_000, 3_000_000]);
    const fee = seasonBars([row(2027), row(2028, { exit_fee: 3_000_000 })]);
    assert.equal(fee.exitFee, true);
    assert.equal(fee.bars[0]!.negatives.length, 6);
    assert.equal(fee.bars[1]!.rows[0]![1], '\u2212$2.40M');
  });
});
