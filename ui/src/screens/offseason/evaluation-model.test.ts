import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { EvaluationView } from '../../api/index.ts';
import {
  exitFeeText,
  gradeParts,
  lastSeasonText,
  mandateSub,
  noInvitesText,
  offersTitle,
  recruitingTile,
  securityTile,
  showInvites,
  signedTenth,
  verdictBand,
} from './evaluation-model.ts';

test('grades read signed to one decimal, zero and up good, below zero bad', () => {
  assert.deepEqual(gradeParts([1.2, -0.4, 0, -2.5]), [
    { text: '+1.2', tone: 'good' },
    { text: '−0.4', tone: 'bad' },
    { text: '+0.0', tone: 'good' },
    { text: '−2.5', tone: 'bad' },
  ]);
  assert.equal(signedTenth(-0.04), '+0.0');
  assert.equal(signedTenth(9.05), '+9.1');
  assert.deepEqual(gradeParts([null]), [{ text: '—', tone: undefined }]);
});

type Band = Parameters<typeof verdictBand>[0];
const base: Band = { moved_to: null, fired: false, verdict: 'met', seasons: 3, school: 'Birch', status: 'stable', firing: true };

test('the verdict band: a move, a firing, then the verdict with its warning', () => {
  const cases: Array<[Partial<Band>, string, string, string | undefined]> = [
    [{ moved_to: 'Cedar' }, 'New Job', 'Hired by Cedar.', 'good'],
    [{ moved_to: 'Cedar', fired: true }, 'New Job', 'Hired by Cedar.', 'good'],
    [{ fired: true }, 'Fired', 'Fired after 3 seasons at Birch.', 'bad'],
    [{ fired: true, seasons: 1 }, 'Fired', 'Fired after 1 season at Birch.', 'bad'],
    [{ verdict: 'exceeded', status: 'secure' }, 'Exceeded', 'Beat the mandate.', 'good'],
    [{}, 'Met', 'Met the mandate.', undefined],
    [{ verdict: 'fell_short', status: 'hot_seat' }, 'Fell Short', 'Short of the mandate. On the hot seat.', 'bad'],
    [{ verdict: 'failed', status: 'danger' }, 'Failed', 'Well short of the mandate. Next miss is a firing.', 'bad'],
    [{ verdict: 'failed', status: 'danger', firing: false }, 'Failed', 'Well short of the mandate. Security at the bottom.', 'bad'],
  ];
  for (const [over, headline, sentence, tone] of cases) assert.deepEqual(verdictBand({ ...base, ...over }), { headline, sentence, tone });
});

test('the tiles: mandate and recruiting lines', () => {
  assert.equal(mandateSub({ finish: 'sweet_sixteen', net: 12 }), 'Regional Semifinals · NET 12th');
  assert.equal(mandateSub({ finish: 'none', net: 81 }), 'NET 81st');
  assert.equal(mandateSub({ finish: 'none', net: null }), 'No postseason');
  assert.deepEqual(recruitingTile({ class_rank: 3, expected_class_rank: 5, recruiting: 2.9 }), {
    value: '3rd class',
    sub: 'Expected 5th',
    grade: { text: '+2.9', tone: 'good' },
  });
  assert.deepEqual(recruitingTile({ class_rank: 8, expected_class_rank: 8, recruiting: 0 }), { value: '8th class', sub: 'Expected 8th', grade: null });
  assert.deepEqual(recruitingTile({ class_rank: null, expected_class_rank: null, recruiting: null }), { value: '—', sub: 'Not your class', grade: null });
  // The job security sub is the change alone, never "from <before>".
  const security: Array<[number, number, string, string | undefined]> = [
    [64, 58, '+6', 'good'],
    [40, 52, '\u221212', 'bad'],
    [50, 50, 'No change', undefined],
  ];
  for (const [now, before, sub, subTone] of security) {
    const tile = securityTile({ security: now, security_before: before, status: 'stable' });
    assert.deepEqual([tile.sub, tile.subTone], [sub, subTone]);
  }
});

test('invitations and offers: when they show, their absence, their facts', () => {
  const invites = (over: Partial<EvaluationView['invites']>) => ({ on: true, next: null, champion: false, from: 'LAK', invites: [], ...over });
  assert.equal(showInvites({ invites: invites({}), fired: false }), true);
  assert.equal(showInvites({ invites: invites({}), fired: true }), false);
  assert.equal(showInvites({ invites: invites({ on: false }), fired: false }), false);
  assert.equal(noInvitesText({ next: 2031, champion: true }), 'No invites until 2031.');
  assert.equal(noInvitesText({ next: null, champion: true }), 'No invites.');
  assert.equal(noInvitesText({ next: null, champion: false }), 'Win the conference to draw invites.');
  assert.equal(exitFeeText(500_000), '$100K a year × 5');
  assert.equal(offersTitle({ fired: true, moved_to: null }), 'Offers · Take one to continue');
  assert.equal(offersTitle({ fired: true, moved_to: 'Cedar' }), 'Offers');
  assert.equal(offersTitle({ fired: false, moved_to: null }), 'Offers');
  assert.equal(lastSeasonText({ w: 12, l: 19, finish: 'none' }), '12-19');
  assert.equal(lastSeasonText({ w: 24, l: 9, finish: 'second_round' }), '24-9 · Second Round');
});
