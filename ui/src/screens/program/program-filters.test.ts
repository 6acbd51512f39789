import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { ProgramCard } from '../../api/index.ts';
import { conferenceCounts, filterPrograms, programCount } from './program-filters.ts';

const card = (id: number, conference: string, prestige: number, city = 'Town'): ProgramCard => ({
  id,
  school: `School ${id}`,
  nickname: 'Owls',
  conference,
  city,
  state: 'OH',
  prestige,
  team_ovr: 50,
  colors: { primary: '#000000', secondary: '#ffffff' },
});

const programs = [card(1, 'C10', 85), card(2, 'C9', 79), card(3, 'C9', 60, 'Dayton'), card(4, 'C10', 59), card(5, 'C2', 20, 'dayton')];

test('filters by conference, prestige band and a search over school, nickname and place', () => {
  const ids = (conf: string, band: Parameters<typeof filterPrograms>[2], q: string) => filterPrograms(programs, conf, band, q).map((p) => p.id);
  assert.deepEqual(ids('', 'all', ''), [1, 2, 3, 4, 5]);
  assert.deepEqual(ids('', 'elite', ''), [1]);
  assert.deepEqual(ids('', 'contender', ''), [2, 3]);
  assert.deepEqual(ids('', 'build', ''), [4, 5]);
  assert.deepEqual(ids('C10', 'build', ''), [4]);
  assert.deepEqual(ids('', 'all', ' DAYTON '), [3, 5]);
  assert.deepEqual(ids('', 'all', 'school 4 owls'), [4]);
});

test('conferences are counted and sorted with numbers in natural order', () => {
  assert.deepEqual(conferenceCounts(programs), [
    ['C2', 1],
    ['C9', 2],
    ['C10', 2],
  ]);
});

test('the count of programs shown says one program in the singular', () => {
  assert.deepEqual([0, 1, 2, 50].map(programCount), ['0 programs', '1 program', '2 programs', '50 programs']);
});
