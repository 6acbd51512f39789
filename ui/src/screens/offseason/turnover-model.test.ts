import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { LegendRecord } from '../../api/legends.ts';
import type { ProfileSeason } from '../../api/players.ts';
import type { DraftEntry } from '../../api/records.ts';
import type { RosterPlayer } from '../../api/index.ts';
import { sortRows } from '../../kit/DataTable.tsx';
import {
  careerLine,
  defaultDraftYear,
  draftClass,
  draftRound,
  draftTiles,
  isLeaving,
  leavingSort,
  leavingText,
  legacyMarks,
  openSlots,
  panelStatus,
  trainButton,
  trainingTiles,
  trainToast,
} from './turnover-model.ts';

type Leaver = Pick<RosterPlayer, 'class' | 'draft'>;
const draft = (pick: number | null, early: boolean) => ({ year: 2028, pick, early });

describe('who leaves', () => {
  const cases: Array<[string, Leaver, boolean, string | null, string]> = [
    ['a drafted senior picked 31st', { class: 'SR', draft: draft(31, false) }, true, 'Graduating · 2nd round, pick 31', 'Graduating'],
    ['a senior picked 30th', { class: 'SR', draft: draft(30, false) }, true, 'Graduating · 1st round, pick 30', 'Graduating'],
    ['an undrafted senior', { class: 'SR', draft: null }, true, 'Graduating', 'Graduating'],
    ['an undrafted early entrant', { class: 'JR', draft: draft(null, true) }, true, 'Draft · Undrafted', 'Declared for the draft · Undrafted'],
    ['an early entrant picked 4th', { class: 'SO', draft: draft(4, true) }, true, 'Draft · 1st round, pick 4', 'Declared for the draft · 1st round, pick 4'],
    ['a returning junior', { class: 'JR', draft: null }, false, null, 'Graduating'],
  ];
  for (const [name, p, leaving, text, status] of cases) {
    test(name, () => {
      assert.equal(isLeaving(p), leaving);
      assert.equal(leavingText(p), text);
      if (leaving) assert.equal(panelStatus(p), status);
    });
  }

  test('leavers sort by pick, then the drafted without a pick, then the rest', () => {
    const rows: Array<Leaver & { n: string }> = [
      { n: 'grad', class: 'SR', draft: null },
      { n: 'early-none', class: 'JR', draft: draft(null, true) },
      { n: 'pick-40', class: 'SR', draft: draft(40, false) },
      { n: 'pick-3', class: 'SO', draft: draft(3, true) },
    ];
    assert.deepEqual(
      sortRows(rows, leavingSort, false).map((r) => r.n),
      ['pick-3', 'pick-40', 'early-none', 'grad'],
    );
  });

  test('open slots fill the roster to fifteen', () => {
    assert.deepEqual([11, 15, 16, 0].map(openSlots), [4, 0, 0, 15]);
  });
});

describe('a leaver\u2019s record', () => {
  const line = (over: Record<string, number | null>) => ({ g: 0, pts: 0, orb: 0, drb: 0, ast: 0, ws: 0, ...over }) as unknown as ProfileSeason['stats'];
  const season = (over: Record<string, number | null>) => ({ year: 2027, program_id: 1, school: 'Ashford', class: 'JR', position: 'PG', stats: line(over) }) as ProfileSeason;

  test('career figures summed over his seasons, per game to one decimal', () => {
    const career = careerLine([season({ g: 30, pts: 300, orb: 20, drb: 70, ast: 45, ws: 2.25 }), season({ g: 31, pts: 410, orb: 10, drb: 60, ast: 60, ws: null })]);
    assert.deepEqual(career, {
      seasons: 2,
      tiles: [
        ['Games', '61'],
        ['Points', '710'],
        ['PPG', '11.6'],
        ['RPG', '2.6'],
        ['APG', '1.7'],
        ['WS', '2.3'],
      ],
    });
    assert.deepEqual(careerLine([season({})])!.tiles.slice(2, 5), [
      ['PPG', '---'],
      ['RPG', '---'],
      ['APG', '---'],
    ]);
    assert.equal(careerLine([]), null);
  });

  test('legacy marks: the score in hundredths rounded, the rank in the order given', () => {
    const marks = legacyMarks([
      { player_id: 9, score: 0.876 },
      { player_id: 4, score: 0.5 },
      { player_id: 7, score: null },
    ] as LegendRecord[]);
    assert.deepEqual([...marks], [
      [9, { score: 88, rank: 1 }],
      [4, { score: 50, rank: 2 }],
      [7, { score: 0, rank: 3 }],
    ]);
  });
});

describe('training', () => {
  test('toasts keep the sign of the gain and are good only when positive', () => {
    assert.deepEqual(trainToast('Three', 3, 'Sam Reed'), { title: 'Three +3', body: 'Sam Reed', tone: 'good' });
    assert.deepEqual(trainToast('Mid-Range', 0, 'Sam Reed'), { title: 'Mid-Range +0', body: 'Sam Reed' });
    assert.deepEqual(trainToast('Post', -1, 'Sam Reed'), { title: 'Post \u22121', body: 'Sam Reed' });
  });

  test('tiles and the button', () => {
    const picks = [
      { player_id: 1, rating: 'Three', gain: 3 },
      { player_id: 1, rating: 'Post', gain: 1 },
      { player_id: 2, rating: 'IQ', gain: 0 },
    ];
    assert.deepEqual(trainingTiles({ used: 3, max: 5, picks }, 12), [
      { label: 'Picks left', value: '2', sub: 'of 5' },
      { label: 'Players trained', value: '2', sub: 'of 12' },
      { label: 'Points gained', value: '+4' },
      { label: 'Per pick', value: '1.3' },
    ]);
    assert.equal(trainingTiles({ used: 0, max: 4, picks: [] }, 12)[3]!.value, '\u2014');
    assert.deepEqual([trainButton(0, 3), trainButton(2, null), trainButton(2, 2)], ['No Picks Left', 'Pick a Rating', 'Train Mid-Range']);
  });
});

describe('the draft', () => {
  let id = 1;
  const row = (over: Partial<DraftEntry>): DraftEntry => ({
    year: 2028,
    pick: null,
    player_id: id++,
    name: 'Sam Reed',
    position: 'SF',
    program_id: 1,
    school: 'Ashford',
    seasons: 4,
    early: false,
    ...over,
  });

  test('rounds, classes and the default year', () => {
    assert.deepEqual([row({ pick: 1 }), row({ pick: 30 }), row({ pick: 31 }), row({ pick: null, early: true })].map(draftRound), ['first', 'first', 'second', 'undrafted']);
    assert.deepEqual([1, 2, 3, 4, 5].map(draftClass), ['FR', 'SO', 'JR', 'SR', 'SR']);
    assert.equal(defaultDraftYear([2027, 2028], 2028), 2028);
    assert.equal(defaultDraftYear([2026, 2027], 2029), 2027);
    assert.equal(defaultDraftYear([], 2029), null);
  });

  test('tiles: picks, early entrants, the user program and the school with most picks, ties by name', () => {
    const rows = [
      row({ pick: 1, school: 'Bexley', program_id: 2 }),
      row({ pick: 2, school: 'Ashford', program_id: 1, early: true }),
      row({ pick: 40, school: 'Bexley', program_id: 2 }),
      row({ pick: 41, school: 'Ashford', program_id: 1 }),
      row({ pick: null, school: 'Ashford', program_id: 1, early: true }),
    ];
    assert.deepEqual(draftTiles(rows, 1), { drafted: 4, early: 2, yours: 2, most: 'Ashford · 2' });
    assert.deepEqual(draftTiles([], 1), { drafted: 0, early: 0, yours: 0, most: '\u2014' });
  });
});
