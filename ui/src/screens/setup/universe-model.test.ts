import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { Universe, UniverseProgram } from '../../api/index.ts';
import {
  conferenceProblems,
  differsFromLoaded,
  draftOf,
  fittingField,
  isRealigned,
  newConferenceAbbrev,
  programFromDraft,
  programProblems,
  universeAsSaved,
  workingCopies,
  type Member,
  type WorkConference,
} from './universe-model.ts';

const program = (conference: string, school: string, prestige = 50): UniverseProgram => ({
  conference,
  school,
  nickname: `${school} Owls`,
  city: 'Town',
  state: 'IL',
  lat: 41.5,
  lon: -87.5,
  prestige,
  primary: '#112233',
  secondary: '#AABBCC',
});

// Two conferences of four and one of five.
const detail: Universe = {
  name: 'Small',
  naming: { playoff: 'Big Dance' },
  conferences: [
    { abbrev: 'AAA', name: 'Alpha' },
    { abbrev: 'BBB', name: 'Beta' },
    { abbrev: 'CCC', name: 'Gamma' },
  ],
  programs: [
    ...['A1', 'A2', 'A3', 'A4'].map((s) => program('AAA', s)),
    ...['B1', 'B2', 'B3', 'B4'].map((s) => program('BBB', s)),
    ...['C1', 'C2', 'C3', 'C4', 'C5'].map((s) => program('CCC', s)),
  ],
};

const moved = (members: Member[], school: string, to: string) =>
  members.map((m) => (m.key === school ? { ...m, conference: to } : m));

describe('working copies of a universe', () => {
  test('unchanged copies save the universe as loaded and are not realigned', () => {
    const { conferences, members } = workingCopies(detail);
    assert.deepEqual(universeAsSaved(detail, conferences, members, new Map()), detail);
    assert.equal(isRealigned(detail, conferences, members), false);
    assert.deepEqual(conferenceProblems(conferences, members), []);
  });

  test('a conference down to three members is a problem; emptied, it is dropped and fine', () => {
    const { conferences, members } = workingCopies(detail);
    const three = moved(members, 'A1', 'CCC');
    assert.deepEqual(conferenceProblems(conferences, three), ['AAA has 3; the minimum is 4']);
    assert.equal(isRealigned(detail, conferences, three), true);
    let empty = three;
    for (const s of ['A2', 'A3', 'A4']) empty = moved(empty, s, 'BBB');
    assert.deepEqual(conferenceProblems(conferences, empty), []);
    const saved = universeAsSaved(detail, conferences, empty, new Map());
    assert.deepEqual(saved.conferences.map((c) => c.abbrev), ['BBB', 'CCC']);
    assert.equal(saved.programs.find((p) => p.school === 'A1')!.conference, 'CCC');
    assert.equal(saved.programs.find((p) => p.school === 'A2')!.conference, 'BBB');
  });

  test('conference problems, each once and in conference order', () => {
    const { members } = workingCopies(detail);
    const cases: Array<[string, WorkConference[], string[]]> = [
      ['blank name', [{ key: 'AAA', abbrev: 'AAA', name: ' ' }, ...workingCopies(detail).conferences.slice(1)], ['Every conference needs an abbreviation and a name']],
      ['long abbreviation', [{ key: 'AAA', abbrev: ' ABCDEFGHIJK ', name: 'Alpha' }, ...workingCopies(detail).conferences.slice(1)], ['ABCDEFGHIJK: 10 characters at most']],
      [
        'repeated abbreviation ignoring case',
        [
          { key: 'AAA', abbrev: 'AAA', name: 'Alpha' },
          { key: 'BBB', abbrev: 'aaa', name: 'Beta' },
          { key: 'CCC', abbrev: 'AAA', name: 'Gamma' },
        ],
        ['Two conferences use aaa', 'Two conferences use AAA'],
      ],
    ];
    for (const [label, conferences, expected] of cases) assert.deepEqual(conferenceProblems(conferences, members), expected, label);
    // Without an abbreviation the size problem names "A conference"; a memberless one is never a problem.
    const blank: WorkConference[] = [{ key: 'AAA', abbrev: '', name: 'Alpha' }, { key: 'new-9', abbrev: '', name: '' }];
    assert.deepEqual(conferenceProblems(blank, members.slice(0, 2)), [
      'Every conference needs an abbreviation and a name',
      'A conference has 2; the minimum is 4',
    ]);
  });

  test('renamed or new conferences realign; saved names are trimmed and memberless ones dropped', () => {
    const { conferences, members } = workingCopies(detail);
    const renamed = conferences.map((c) => (c.key === 'BBB' ? { ...c, abbrev: ' BX ', name: ' Beta X ' } : c));
    assert.equal(isRealigned(detail, renamed, members), true);
    const saved = universeAsSaved(detail, [...renamed, { key: 'new-1', abbrev: 'NEW', name: 'New Conference' }], members, new Map());
    assert.deepEqual(saved.conferences[1], { abbrev: 'BX', name: 'Beta X' });
    assert.equal(saved.conferences.length, 3);
    assert.equal(saved.programs.find((p) => p.school === 'B1')!.conference, 'BX');
    assert.equal(isRealigned(detail, [...conferences, { key: 'new-1', abbrev: 'NEW', name: 'New Conference' }], members), true);
  });

  test('new conference abbreviations take the first free NEW, NEW2, ...', () => {
    const base: WorkConference[] = [{ key: 'x', abbrev: 'new', name: 'n' }];
    assert.equal(newConferenceAbbrev([]), 'NEW');
    assert.equal(newConferenceAbbrev(base), 'NEW2');
    assert.equal(newConferenceAbbrev([...base, { key: 'y', abbrev: 'NEW2', name: 'n' }]), 'NEW3');
    // After renaming the first, NEW is free again.
    assert.equal(newConferenceAbbrev([{ key: 'x', abbrev: 'WEST', name: 'n' }, { key: 'y', abbrev: 'NEW2', name: 'n' }]), 'NEW');
  });

  test('an edited program replaces its record in the detail order, with its member conference', () => {
    const { conferences, members } = workingCopies(detail);
    const edit = { ...program('AAA', 'Renamed U', 77) };
    const saved = universeAsSaved(detail, conferences, moved(members, 'A2', 'BBB'), new Map([['A2', edit]]), 'Small Edited');
    assert.equal(saved.name, 'Small Edited');
    assert.deepEqual(saved.programs[1], { ...edit, conference: 'BBB' });
    assert.equal(saved.naming, detail.naming);
  });
});

describe('the field a universe can fill', () => {
  test('an offered field is kept while it fits; else the largest that fits, else 8', () => {
    const cases: Array<[number, number, number]> = [
      [68, 365, 68],
      [68, 40, 32],
      [32, 100, 32],
      [64, 64, 64],
      [68, 16, 16],
      [68, 15, 8],
      [16, 10, 8],
      // the 8 a small universe left behind is replaced by what the next one can fill
      [8, 50, 32],
      [8, 365, 68],
      [8, 12, 8],
    ];
    for (const [field, programs, expected] of cases) assert.equal(fittingField(field, programs), expected, `${field} of ${programs}`);
  });
});

describe('program edits', () => {
  const loaded = program('AAA', 'A1');
  test('every problem text, as typed', () => {
    const draft = draftOf(loaded);
    const cases: Array<[string, Partial<typeof draft>, string[]]> = [
      ['as loaded', {}, []],
      ['blanks', { school: ' ', city: '' }, ['Missing school, city']],
      ['taken name ignoring case', { school: ' a2 ' }, ['a2 is already in the universe']],
      ['latitude', { lat: '91' }, ['Latitude runs −90 to 90']],
      ['latitude blank', { lat: '' }, ['Latitude runs −90 to 90']],
      ['longitude', { lon: 'west' }, ['Longitude runs −180 to 180']],
      ['prestige not whole', { prestige: '5.5' }, ['Prestige runs 0–99']],
      ['prestige blank', { prestige: '' }, ['Prestige runs 0–99']],
      ['prestige with a point', { prestige: '5.' }, ['Prestige runs 0–99']],
      ['prestige too high', { prestige: '100' }, ['Prestige runs 0–99']],
      ['colours', { primary: '#12345', secondary: 'red' }, ['Colors are #rrggbb']],
      ['lower-case colour is fine', { primary: '#abcdef' }, []],
    ];
    for (const [label, patch, expected] of cases) {
      assert.deepEqual(programProblems({ ...draft, ...patch }, ['A2', 'A3']), expected, label);
    }
  });

  test('a saved edit is trimmed, numeric and upper-cased; restoring every field drops it', () => {
    const edit = programFromDraft({ ...draftOf(loaded), school: ' New Name ', primary: '#abcdef', lat: '40.25' }, 'AAA');
    assert.deepEqual(edit, { ...loaded, school: 'New Name', primary: '#ABCDEF', lat: 40.25 });
    assert.equal(differsFromLoaded(edit, loaded), true);
    assert.equal(differsFromLoaded(programFromDraft(draftOf(loaded), 'BBB'), loaded), false);
  });
});
