import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { Universe, UniverseEntry, UniverseProgram } from '../../api/index.ts';
import { changed, setupProblems, setupReducer, startSetup, universeLine, type SetupAction, type SetupState } from './setup-state.ts';

const program = (conference: string, school: string): UniverseProgram => ({
  conference,
  school,
  nickname: 'Owls',
  city: 'Town',
  state: 'IL',
  lat: 41.5,
  lon: -87.5,
  prestige: 50,
  primary: '#112233',
  secondary: '#AABBCC',
});

// A universe of n schools in conferences of eight (the last may be short).
function universe(name: string, n: number): Universe {
  const programs = Array.from({ length: n }, (_, i) => program(`C${Math.floor(i / 8)}`, `${name} ${i}`));
  const abbrevs = [...new Set(programs.map((p) => p.conference))];
  return { name, naming: {}, conferences: abbrevs.map((a) => ({ abbrev: a, name: `${a} Conference` })), programs };
}

const entry = (id: string, programs: number, error: string | null = null): UniverseEntry => ({
  id,
  name: id,
  builtin: id === 'builtin',
  programs,
  conferences: Math.ceil(programs / 8),
  error,
});
const LIST = [entry('builtin', 360), entry('small', 40), entry('broken', 0, 'programs.csv, line 2: no school')];
const BIG = universe('Big', 360);
const SMALL = universe('Small', 40);

const run = (actions: SetupAction[], from: SetupState = startSetup()) => actions.reduce(setupReducer, from);
// The selection, the universe read (or "-" while it is read), the field, the schools and
// conferences of the working copies, the edits, and the Universe line.
const where = (s: SetupState) =>
  `${s.selectedId} ${s.detail?.name ?? '-'} field ${s.rules.field} | ${s.members.length} in ${new Set(s.members.map((m) => m.conference)).size} | ${s.edits.size} edits | ${universeLine(s)}`;

const listed: SetupAction = { type: 'listed', entries: LIST };
const read = (detail: Universe): SetupAction => ({ type: 'detail', detail });
const edit = (school: string, change: Partial<UniverseProgram>): SetupAction => ({
  type: 'saveEdit',
  key: school,
  program: { ...program('C0', school), ...change },
});
// Moves the first school of the working copies to the conference "C1".
const moveFirst = (s: SetupState): SetupState =>
  setupReducer(s, { type: 'realign', conferences: s.conferences, members: s.members.map((m, i) => (i === 0 ? { ...m, conference: 'C1' } : m)) });

test('League Setup moving between universes, lowering the field, dropping edits and realigning', () => {
  type Step = SetupAction | ((s: SetupState) => SetupState);
  const cases: Array<[string, Step[], string]> = [
    ['the built-in universe is chosen and read first', [listed, read(BIG)], 'builtin Big field 68 | 360 in 45 | 0 edits | Big'],
    ['another universe waits for its detail', [listed, read(BIG), { type: 'choose', id: 'small' }], 'small - field 68 | 360 in 45 | 0 edits | '],
    ['a universe of 40 schools lowers the field from 68 to 32', [listed, read(BIG), { type: 'choose', id: 'small' }, read(SMALL)], 'small Small field 32 | 40 in 5 | 0 edits | Small'],
    [
      'a larger universe afterwards keeps the lowered field',
      [listed, read(SMALL), { type: 'choose', id: 'builtin' }, read(BIG)],
      'builtin Big field 32 | 360 in 45 | 0 edits | Big',
    ],
    ['an edit is kept and named', [listed, read(SMALL), edit('Small 0', { nickname: 'Hawks' })], 'builtin Small field 32 | 40 in 5 | 1 edits | Small · edited'],
    [
      'an edit restored to the program as loaded is dropped',
      [listed, read(SMALL), edit('Small 0', { nickname: 'Hawks' }), edit('Small 0', {})],
      'builtin Small field 32 | 40 in 5 | 0 edits | Small',
    ],
    [
      'a reloaded list reads the universe afresh, dropping the edits',
      [listed, read(SMALL), edit('Small 0', { nickname: 'Hawks' }), { type: 'reload' }, listed, read(SMALL)],
      'builtin Small field 32 | 40 in 5 | 0 edits | Small',
    ],
    ['a school moved to another conference reads realigned', [listed, read(SMALL), moveFirst], 'builtin Small field 32 | 40 in 5 | 0 edits | Small · realigned'],
    ['Reset returns to the universe as loaded', [listed, read(SMALL), moveFirst, { type: 'reset' }], 'builtin Small field 32 | 40 in 5 | 0 edits | Small'],
    ['a reload that names a universe selects it', [listed, read(BIG), { type: 'reload', select: 'small' }, listed], 'small - field 68 | 360 in 45 | 0 edits | '],
    [
      'a selection no longer listed falls back to the built-in one',
      [{ type: 'listed', entries: [...LIST, entry('gone', 20)] }, { type: 'choose', id: 'gone' }, listed],
      'builtin - field 68 | 0 in 0 | 0 edits | ',
    ],
  ];
  for (const [label, steps, want] of cases) {
    const state = steps.reduce<SetupState>((s, step) => (typeof step === 'function' ? step(s) : setupReducer(s, step)), startSetup());
    assert.equal(where(state), want, label);
  }
});

test('what the working copies keep from starting, and what a new read forgets', () => {
  const small = run([listed, read(SMALL)]);
  const realignedOut = moveFirst(small);
  assert.equal(changed(realignedOut), true);
  // The first conference is down to seven members and the second up to nine: no problem yet.
  assert.deepEqual(setupProblems(realignedOut), []);
  const three = run(
    [{ type: 'realign', conferences: small.conferences, members: small.members.map((m, i) => (i < 5 ? { ...m, conference: 'C1' } : m)) }],
    small,
  );
  assert.deepEqual(setupProblems(three), ['C0 has 3; the minimum is 4']);
  assert.deepEqual(setupProblems(run([{ type: 'rules', rules: { ...three.rules, promotion: 2 } }], three)), [], 'tiers replace the conferences');
  assert.deepEqual(setupProblems(run([read(universe('Tiny', 12))], small)), ['A field needs at least 16 schools']);
  assert.equal(changed(run([read(SMALL)], three)), false, 'a fresh read of the universe drops the realignment');

  // Choosing a universe clears the error; starting marks busy until it fails.
  const failed = run([{ type: 'start' }, { type: 'startFailed', error: 'no room' }], small);
  assert.deepEqual([failed.busy, failed.error], [false, 'no room']);
  assert.equal(run([{ type: 'choose', id: 'small' }], failed).error, null);
  assert.equal(run([{ type: 'start' }], failed).error, null);
});
