import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { LedgerRow } from '../../api/history.ts';
import { ledgerConferences, ledgerRows } from './ledger-model.ts';

const row = (school: string, conference: string): LedgerRow => ({
  program_id: school.length,
  school,
  conference,
  seasons: 2,
  w: 40,
  l: 20,
  titles: 0,
  finals: 0,
  final_fours: 0,
  tourneys: 1,
  conf_titles: 0,
  conf_tourneys: 0,
  best: 'first_round',
  best_year: 2027,
  last_title: null,
  prestige: 50,
  prestige_start: 50,
});

const rows = [row('Birch', 'D10'), row('Alder', 'D2'), row('Cedar Falls', 'LAK'), row('Fir', 'D2')];

test('the ledger filters by a school name in any case and by conference', () => {
  assert.deepEqual(
    ledgerRows(rows, 'cEDAR', '').map((r) => r.school),
    ['Cedar Falls'],
  );
  assert.deepEqual(
    ledgerRows(rows, '', 'D2').map((r) => r.school),
    ['Alder', 'Fir'],
  );
  assert.deepEqual(ledgerRows(rows, 'birch', 'D2'), []);
});

test('conferences are listed with numbers in numeric order and named where the meta knows them', () => {
  assert.deepEqual(ledgerConferences(rows, { conferences: [{ id: 1, abbrev: 'LAK', name: 'Lakes' }] }), [
    { value: 'D2', label: 'D2' },
    { value: 'D10', label: 'D10' },
    { value: 'LAK', label: 'Lakes' },
  ]);
});
