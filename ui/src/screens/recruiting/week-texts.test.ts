import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { ProgramCard, TargetMove } from '../../api/index.ts';
import { conferencePlace, heroLine, signeesOf, starBreakdown } from './class-rankings-model.ts';
import { sampleSchools } from './primer-content.ts';
import { recruit } from './test-fixtures.ts';
import { moveGroups, nextWeekLabel, passText, reportDelays, reportEyebrow, reportHeading, resultTiles } from './week-texts.ts';

const move = (id: number, before: number, after: number, extra: Partial<TargetMove> = {}): TargetMove => ({
  recruit_id: id,
  name: `R${id}`,
  position: 'SF',
  stars: 3,
  before,
  after,
  passed_by: [],
  passed: 0,
  ...extra,
});

describe('the week report', () => {
  test('week 3 opens on "Week 4", week 4 is locked and opens on Signing Day', () => {
    assert.deepEqual([reportEyebrow(3), nextWeekLabel(3)], ['Week 3 report', 'Week 4']);
    assert.deepEqual([reportEyebrow(4), nextWeekLabel(4)], ['Week 4 · Lists locked', 'Signing Day']);
  });

  test('the heading counts leads and their change', () => {
    assert.deepEqual(reportHeading({ targets: 5, leading_before: 1, leading_after: 3 }), { text: 'Leading 3 of 5 targets', change: '▲2', up: true });
    assert.deepEqual(reportHeading({ targets: 1, leading_before: 1, leading_after: 0 }), { text: 'Leading 0 of 1 target', change: '▼1', up: false });
    assert.equal(reportHeading({ targets: 0, leading_before: 0, leading_after: 0 }).text, 'No targets');
  });

  test('moves fall into their groups in order, empty groups left out', () => {
    const groups = moveGroups([move(1, 1, 2), move(2, 3, 1), move(3, 2, 4), move(4, 5, 3), move(5, 2, 2), move(6, 1, 1)]);
    assert.deepEqual(
      groups.map((g) => [g.label, g.moves.map((m) => m.recruit_id)]),
      [
        ['Lost the lead', [1]],
        ['Took the lead', [2]],
        ['Slipped', [3]],
        ['Moved up', [4]],
        ['Traded places', [5]],
      ],
    );
    assert.deepEqual(moveGroups([move(6, 1, 1)]), []);
  });

  test('who passed him', () => {
    const face = (school: string) => ({ school, colors: { primary: '#000000', secondary: '#ffffff' } });
    assert.equal(passText(move(1, 1, 3, { passed_by: [face('Oak'), face('Elm')] })), 'Oak +1');
    assert.equal(passText(move(1, 1, 2, { passed_by: [face('Oak')] })), 'Oak');
    assert.equal(passText(move(1, 4, 1, { passed: 3 })), 'Passed 3');
  });

  test('lines step by 120 ms at most, each group adding a pause', () => {
    const groups = moveGroups([move(1, 1, 2), move(2, 1, 3), move(3, 3, 1)]);
    assert.deepEqual(reportDelays(groups), [
      { head: 200, lines: [200, 320] },
      { head: 590, lines: [590] },
    ]);
  });

  test('the staff week totals', () => {
    const p = (gain: number, before: number, after: number) => ({ recruit_id: 1, name: 'A', position: 'C' as const, stars: 2, coach: 'X', gain, before, after });
    assert.deepEqual(resultTiles({ pitches: [p(5, 3, 2), p(7, 2, 2)], scouted: [] }), { pitches: 2, interest: 12, movedUp: 1, scouted: 0 });
  });
});

describe('class rankings', () => {
  const entry = (id: number, conference: string, extra = {}) => ({
    program_id: id,
    school: `S${id}`,
    conference,
    rank: id,
    points: 100 - id,
    signees: 3,
    five: 1,
    four: 0,
    three: 0,
    two: 2,
    one: 0,
    avg_stars: 3,
    best: null,
    best_id: null,
    ...extra,
  });
  test('the hero lines leave out star levels without signees', () => {
    assert.equal(heroLine({ signees: 3, points: 189, avg_stars: 3.5 }), '3 signees · 189 pts · 3.5★ avg');
    assert.deepEqual(starBreakdown(entry(1, 'A')), ['5★ 1', '2★ 2']);
  });
  test('the place within the conference follows the list', () => {
    const list = [entry(1, 'A'), entry(2, 'B'), entry(3, 'A'), entry(4, 'A')];
    assert.deepEqual(conferencePlace(list, 3), { place: 2, of: 3 });
    assert.equal(conferencePlace(list, 9), null);
  });
  test("a school's signees by national rank", () => {
    const rows = [recruit(9, { signed_with: 'S1' }), recruit(2, { signed_with: 'S1' }), recruit(3, { signed_with: 'S2' })];
    assert.deepEqual(signeesOf(rows, 'S1').map((r) => r.id), [2, 9]);
  });
});

describe('the primer schools', () => {
  const program = (id: number, conference: string, prestige: number): ProgramCard => ({
    id,
    school: `P${id}`,
    nickname: 'N',
    conference,
    city: 'C',
    state: 'OH',
    prestige,
    team_ovr: 50,
    colors: { primary: '#000000', secondary: '#ffffff' },
  });
  test('his conference first, then prestige; the user left out; none with fewer than three', () => {
    const all = [program(1, 'A', 90), program(2, 'B', 99), program(3, 'A', 40), program(4, 'B', 80), program(5, 'A', 60)];
    assert.deepEqual(
      sampleSchools(all, 1, 'A').map((s) => [s.school, s.open]),
      [
        ['P5', 2],
        ['P3', 1],
        ['P2', 3],
      ],
    );
    assert.deepEqual(sampleSchools(all.slice(0, 3), 1, 'A'), []);
  });
});
