import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { Pitch } from '../../api/index.ts';
import {
  budgetCells,
  bustChance,
  bustLabel,
  cardName,
  climbText,
  countUpValue,
  forecastText,
  ladderWindow,
  pitchReceipt,
  projectStanding,
  standingText,
  type PitchSnapshot,
} from './pitch-model.ts';

const card = (min: number, max: number) => ({ cost: { min, max }, effect: { min: 1, max: 2 } });

describe('card names by mean cost, in steps of 1.6 over the 6 to 14 that deals make', () => {
  const cases: [number, number, string][] = [
    [3, 3, 'Phone Call'], // below the dealt range
    [6, 6, 'Phone Call'],
    [1, 11, 'Phone Call'], // mean 6: a wide card cut at a cost of 1
    [4, 11, 'Phone Call'], // 7.5
    [8, 8, 'Film Session'],
    [5, 13, 'Film Session'], // 9
    [9, 10, 'Campus Visit'], // 9.5
    [10, 10, 'Campus Visit'],
    [8, 13, 'Campus Visit'], // 10.5
    [11, 11, 'Home Visit'],
    [10, 14, 'Home Visit'], // 12
    [12, 12, 'Home Visit'],
    [12, 13, 'Official Visit'], // 12.5 is past 12.4
    [13, 13, 'Official Visit'],
    [9, 19, 'Official Visit'], // 14, the dearest deal
    [18, 18, 'Official Visit'],
  ];
  for (const [min, max, name] of cases) test(`${min}-${max}: ${name}`, () => assert.equal(cardName(card(min, max)), name));
});

describe('bust chances', () => {
  const cases: [number, number, number, string][] = [
    // left, lo, hi, label
    [5, 4, 7, '50%'],
    [7, 4, 7, 'Safe'],
    [3, 4, 7, 'Busts'],
    [4, 4, 7, '75%'],
    [6, 4, 7, '25%'],
    [0, 1, 1, 'Busts'],
  ];
  for (const [left, lo, hi, label] of cases) {
    test(`a ${lo}-${hi} card with ${left} left reads ${label}`, () => {
      assert.equal(bustLabel(bustChance(left, { min: lo, max: hi })).text, label);
    });
  }
  test('tones follow the chance', () => {
    assert.deepEqual(
      [0, 0.4, 1].map((c) => bustLabel(c).tone),
      ['safe', 'risky', 'bust'],
    );
  });
});

describe('the budget forecast at 6 left', () => {
  const cases: [number, number, string, boolean][] = [
    [3, 5, '1–3 left', false],
    [5, 8, '0–1 left, or bust', true],
    [7, 9, 'busts', true],
    [6, 6, '0–0 left', false],
  ];
  for (const [lo, hi, text, bad] of cases) {
    test(`${lo}-${hi}: ${text}`, () => assert.deepEqual(forecastText(6, { min: lo, max: hi }), { text, bad }));
  }
});

describe('budget cells', () => {
  const play = (cost: number) => ({ card: card(cost, cost), cost, effect: 3 });
  test('spent cells, the last play marked, then a preview of sure and maybe cells', () => {
    const cells = budgetCells({ budget: 10, remaining: 6, plays: [play(1), play(3)] }, { min: 2, max: 3 });
    assert.deepEqual(cells, ['spent', 'spent just', 'spent just', 'spent just', 'sure', 'sure', 'maybe', 'plain', 'plain', 'plain']);
  });
  test('a bust that overspent by 3 draws three "over just" cells after a full row of spent ones', () => {
    const cells = budgetCells({ budget: 8, remaining: -3, plays: [play(4), play(7)] }, null);
    assert.equal(cells.length, 11);
    assert.deepEqual(cells.slice(8), ['over just', 'over just', 'over just']);
    assert.equal(cells.filter((c) => c === 'spent just').length, 4);
  });
  test('a preview that could overspend by 12 draws only 8 overflow cells', () => {
    const cells = budgetCells({ budget: 10, remaining: 2, plays: [play(8)] }, { min: 10, max: 14 });
    assert.equal(cells.filter((c) => c === 'over').length, 8);
    assert.deepEqual(cells.slice(8, 10), ['sure', 'sure']);
  });
});

const lines = (totals: [string, number][]): PitchSnapshot['lines'] => totals.map(([school, total], i) => ({ program_id: i + 10, school, total }));
const ME = 1;

describe('the standing projection', () => {
  // Five schools; the program sits 5th at 50 before the pitch.
  const five: PitchSnapshot = {
    interest: 50,
    rank: 5,
    lines: [...lines([['A', 90], ['B', 70], ['C', 60], ['D', 55], ['E', 40]]), { program_id: ME, school: 'Mine', total: 50 }],
  };

  test('a gain past two schools: up to 3rd ▲2, the ladder from the school in 2nd to the next below', () => {
    const p = projectStanding(five, ME, 15, false);
    assert.equal(p.rank, 3);
    assert.equal(p.passed, 2);
    assert.deepEqual(climbText(p, 5), { text: 'Up to 3rd', up: 2 });
    assert.deepEqual(
      ladderWindow(p).map((r) => [r.place, r.school, r.passed]),
      [
        [2, 'B', false],
        [3, 'You', false],
        [4, 'C', true],
        [5, 'D', true],
        [6, 'E', false],
      ],
    );
    assert.deepEqual(standingText(p, 5), { rank: '5th → 3rd', better: true, note: '+6 to pass B' });
  });

  test('a tie keeps the school ahead of "You"', () => {
    const p = projectStanding(five, ME, 10, false);
    assert.equal(p.rank, 4);
    assert.deepEqual(p.next, { school: 'C', need: 1 });
    assert.deepEqual(
      p.ladder.slice(1, 4).map((r) => r.school),
      ['B', 'C', 'You'],
    );
  });

  test('a lead names the school behind and by how much', () => {
    const p = projectStanding(five, ME, 45, false);
    assert.equal(p.rank, 1);
    assert.equal(standingText(p, 5).note, 'Leads A by 5');
  });

  test('a bust counts nothing gained and holds the start rank', () => {
    const p = projectStanding(five, ME, 30, true);
    assert.equal(p.rank, 5);
    assert.deepEqual(climbText(p, 5), { text: 'Holds 5th', up: null });
  });

  test('ranked 14th with ten schools listed, a gain short of the lowest reads "Outside top 10"', () => {
    const ten = lines(Array.from({ length: 10 }, (_, i): [string, number] => [`S${i}`, 100 - i * 3]));
    const snap: PitchSnapshot = { interest: 40, rank: 14, lines: [...ten, { program_id: ME, school: 'Mine', total: 40 }] };
    const short = projectStanding(snap, ME, 20, false);
    assert.equal(short.rank, null);
    assert.equal(standingText(short, 14).rank, 'Outside top 10');
    assert.deepEqual(ladderWindow(short), []);
    // Past the lowest listed total, the rank is known again.
    assert.equal(projectStanding(snap, ME, 34, false).rank, 10);
  });
});

describe('count-ups and the receipt', () => {
  test('the ease-out curve starts at the origin, ends on the target and rounds', () => {
    assert.deepEqual(
      [0, 225, 450, 900].map((t) => countUpValue(0, 20, t, 450)),
      [0, 18, 20, 20],
    );
    assert.equal(countUpValue(5, 9, 0, 0), 9);
  });

  test('a busted pitch keeps what it lost as its gain and counts the overspend as spent budget', () => {
    const pitch: Pitch = { recruit_id: 7, coach_id: 1, budget: 10, remaining: -2, gained: 14, status: 'busted', hand: null, plays: [], result: 0 };
    const r = pitchReceipt(pitch, 4, 'Ada Aide', 2);
    assert.deepEqual([r.gain, r.busted, r.spent, r.budget, r.from], [14, true, 10, 10, 4]);
    const banked = pitchReceipt({ ...pitch, remaining: 3, status: 'banked', result: 11 }, 4, 'Ada Aide', 2);
    assert.deepEqual([banked.gain, banked.spent], [11, 7]);
  });
});
