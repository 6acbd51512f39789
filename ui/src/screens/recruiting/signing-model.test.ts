import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { RecruitStanding, RosterPlayer } from '../../api/index.ts';
import { recruit } from './test-fixtures.ts';
import { chainItems, classMove, leadsOf, lineCell, resultsEyebrow, resultsHeading, resultsTiming, rosterBoard, signingBar, staggerStep, waitingOf } from './signing-model.ts';

const school = (name: string, open = 1) => ({ school: name, colors: { primary: '#111111', secondary: '#eeeeee' }, open });
const line = (place: number, extra: Partial<RecruitStanding> = {}): RecruitStanding => ({ place, out: 0, ahead: [], next: null, ...extra });

describe('the signing bar', () => {
  const state = (open: number) => ({ on_board: 1234, class: { rank: 7, points: 150 }, open_slots: open, signed: 3 });
  const cases: [string, number, number, number, string, string, boolean][] = [
    // name, open spots, leads, picks, heading, button, over
    ['three leads, two open, two picked', 2, 3, 2, '3 recruits pick you first', 'Sign 2 · Pass 1', false],
    ['the third ticked too', 2, 3, 3, '3 recruits pick you first', 'Sign 3', true],
    ['one lead, none picked', 2, 1, 0, '1 recruit picks you first', 'Pass on All', false],
    ['no leads, spots open', 2, 0, 0, 'No one picks you first', 'Next Wave', false],
    ['no leads, no spots', 0, 0, 0, 'Roster full', 'Finish Signing', false],
  ];
  for (const [name, open, leads, picks, heading, button, over] of cases) {
    test(name, () => {
      const bar = signingBar(state(open), leads, picks);
      assert.deepEqual([bar.heading, bar.button, bar.over], [heading, button, over]);
    });
  }
  test('the eyebrow and the meter', () => {
    const bar = signingBar(state(2), 3, 3);
    assert.equal(bar.eyebrow, '1,234 unsigned nationally · Class rank 7th');
    assert.deepEqual(bar.meter, { value: 5, max: 5 });
    assert.equal(signingBar({ ...state(2), class: { rank: 40, points: 0 } }, 0, 0).eyebrow, '1,234 unsigned nationally');
  });
});

describe('leads and waiting', () => {
  test('leads by stars then need; waiting are worked recruits with a line, by place', () => {
    const rows = [
      recruit(1, { leading: true, stars: 3, need: 0.9 }),
      recruit(2, { leading: true, stars: 4, need: 0.1 }),
      recruit(3, { leading: true, stars: 3, need: 0.2 }),
      recruit(4, { leading: true, signed_with: 'Mine' }),
      recruit(5, { line: line(3), target: true }),
      recruit(6, { line: line(2), pitches: 1 }),
      recruit(7, { line: line(2) }),
      recruit(8, { target: true }),
    ];
    assert.deepEqual(leadsOf(rows).map((r) => r.id), [2, 1, 3]);
    assert.deepEqual(waitingOf(rows).map((r) => r.id), [6, 5]);
  });
});

describe("a recruit's line", () => {
  test('the board cell: signed, out, ahead with the rest counted, or up with the school behind', () => {
    assert.deepEqual(lineCell({ signed_with: 'Oak', line: null }), { kind: 'signed', text: 'Signed', sub: 'Oak', title: null });
    assert.equal(lineCell({ signed_with: null, line: null }).text, 'Out');
    assert.deepEqual(lineCell({ signed_with: null, line: line(5, { ahead: [school('Ash'), school('Elm')] }) }), {
      kind: 'ahead',
      text: '4 ahead',
      sub: 'Ash',
      title: 'Ahead of you: Ash, Elm +2',
    });
    assert.deepEqual(lineCell({ signed_with: null, line: line(1, { next: school('Fir') }) }), {
      kind: 'up',
      text: "You're up",
      sub: 'Fir next',
      title: 'Fir gets him if you pass',
    });
    // At the front with no one behind: no school and no tooltip.
    assert.deepEqual(lineCell({ signed_with: null, line: line(1) }), { kind: 'up', text: "You're up", sub: null, title: null });
  });

  test('the chain: out, the schools ahead, the unlisted, You, and the tail', () => {
    const l = line(4, { out: 2, ahead: [school('Ash'), school('Elm')], next: school('Fir') });
    assert.deepEqual(
      chainItems(l).map((i) => (i.kind === 'school' ? i.school.school : i.kind === 'next' ? `${i.school.school}:${i.title}` : `${i.kind}${'count' in i ? i.count : ''}`)),
      ['out2', 'Ash', 'Elm', 'more1', 'you', 'Fir:Fir is next behind you'],
    );
    assert.deepEqual(
      chainItems(l, { tail: false, maxAhead: 1 }).map((i) => i.kind),
      ['out', 'school', 'more', 'you'],
    );
  });
});

describe('the roster board', () => {
  const player = (id: number, pos: RosterPlayer['position'], ovr: number, cls: RosterPlayer['class']): RosterPlayer => ({
    id,
    first_name: 'P',
    last_name: `L${id}`,
    position: pos,
    class: cls,
    hand: 'R',
    height: 75,
    hometown: 'X',
    home_state: 'OH',
    potential: 'B',
    ovr,
    ratings: [],
    draft: null,
  });
  test('players and picks together by rating; the legend counts', () => {
    const board = rosterBoard(
      [player(1, 'PG', 60, 'JR'), player(2, 'PG', 40, 'IN'), player(3, 'C', 50, 'SR')],
      [recruit(9, { position: 'PG', ovr: { lo: 48, hi: 56 } })],
      'this wave',
    );
    assert.deepEqual(board.columns[0]!.cells.map((c) => c.key), ['p1', 'r9', 'p2']);
    assert.equal(board.columns[0]!.cells[1]!.title, 'First9 Last9 · this wave');
    assert.deepEqual([board.returning, board.signed, board.picks], [2, 1, 1]);
  });
});

describe('the results dialog', () => {
  test('steps cap or share 2.4 seconds: twelve signees 200 ms, three 450 ms', () => {
    assert.deepEqual([staggerStep(12, 450), staggerStep(3, 450), staggerStep(0, 140)], [200, 450, 140]);
  });
  test('each part starts after the one before it, pauses only after parts that showed', () => {
    const row = { recruit_id: 1 } as never;
    const t = resultsTiming({ signed: [row, row], moves: [row], lost: [], national: [row] }, true);
    assert.equal(t.classBlock, 350 + 2 * 450 + 250);
    assert.equal(t.moves.start, t.classBlock + 900);
    assert.equal(t.lost.start, t.moves.start + 450 + 700);
    assert.equal(t.national.start, t.lost.start);
    const bare = resultsTiming({ signed: [], moves: [], lost: [], national: [] }, false);
    assert.deepEqual([bare.classBlock, bare.moves.start, bare.national.start], [350, 350, 350]);
  });
  test('eyebrows, headings and the class move', () => {
    assert.equal(resultsEyebrow({ first_wave: 3, last_wave: 5, national_count: 1200 }), 'Waves 3–5 · 1,200 signed nationally');
    assert.equal(resultsEyebrow({ first_wave: 2, last_wave: 2, national_count: 9 }), 'Wave 2 · 9 signed nationally');
    assert.deepEqual(
      [resultsHeading({ signed: [1, 2] as never, done: false }), resultsHeading({ signed: [], done: false }), resultsHeading({ signed: [], done: true })],
      ['2 Signed', 'No Signings', 'Signing Complete'],
    );
    assert.deepEqual(classMove({ rank: 9, points: 10 }, { rank: 6 }), { text: '▲3', up: true });
    assert.deepEqual(classMove({ rank: 6, points: 10 }, { rank: 8 }), { text: '▼2', up: false });
    assert.equal(classMove({ rank: 9, points: 0 }, { rank: 6 }), null);
  });
});
