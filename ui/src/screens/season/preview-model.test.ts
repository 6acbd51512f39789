import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { PreviewMeeting } from '../../api/index.ts';
import { efgText, formText, meetingLines, perGame, previewEyebrow, seriesText, streakText } from './preview-model.ts';

const away = { program_id: 1, school: 'North' };
const home = { program_id: 2, school: 'South' };
function meeting(game_id: number, home_id: number, home_pts: number, away_pts: number, over: Partial<PreviewMeeting> = {}): PreviewMeeting {
  return { game_id, stage: 'regular', week: game_id, weekday: 'Sat', home_id, home_pts, away_pts, ...over };
}

describe('streak and form', () => {
  const cases: Array<[number, string]> = [
    [0, ''],
    [3, 'W3'],
    [-2, 'L2'],
  ];
  for (const [s, want] of cases) test(`streak ${s}`, () => assert.equal(streakText(s), want));
  test('last ten joined with the streak only when there is one', () => {
    assert.equal(formText([7, 3], 2), '7-3 · W2');
    assert.equal(formText([0, 0], 0), '0-0');
  });
});

describe('season series', () => {
  const cases: Array<[string, PreviewMeeting[], string]> = [
    // North won at home, South won at North: split.
    ['split of two', [meeting(1, 1, 70, 60), meeting(2, 1, 60, 70)], 'Series tied 1-1'],
    ['no meetings', [], 'Series tied 0-0'],
    // South (this game's home) won as host and as guest.
    ['home side swept, hosting and visiting', [meeting(1, 2, 80, 70), meeting(2, 1, 64, 66)], 'South leads 2-0'],
    // North won as guest at South.
    ['away side ahead', [meeting(1, 2, 60, 75)], 'North leads 1-0'],
  ];
  for (const [name, ms, want] of cases) test(name, () => assert.equal(seriesText(ms, away, home), want));

  test('meeting lines name the winner and give the higher total first', () => {
    const lines = meetingLines([meeting(3, 1, 71, 78), meeting(9, 2, 66, 59, { stage: 'conference', weekday: 'Fri' })], away, home);
    assert.deepEqual(
      lines.map((l) => [l.when, l.result, l.score]),
      [
        ['Wk 3 · Sat', 'South def. North', '78-71'],
        ['Conference Tournament · Fri', 'South def. North', '66-59'],
      ],
    );
  });
});

describe('preview eyebrow', () => {
  type Head = Parameters<typeof previewEyebrow>[0];
  const base: Head = { stage: 'regular', week: 4, weekday: 'Tue', conference: false, neutral: false, rival: false };
  const cases: Array<[Partial<Head>, string]> = [
    [{}, 'Week 4 · Tue · Preview'],
    [{ conference: true, rival: true }, 'Week 4 · Tue · Conference · Rivalry · Preview'],
    [{ stage: 'region', weekday: 'Thu', neutral: true }, 'National Tournament · Thu · Neutral site · Preview'],
  ];
  for (const [over, want] of cases) test(want, () => assert.equal(previewEyebrow({ ...base, ...over }), want));
});

describe('rotation figures', () => {
  test('averages to one decimal and a dash without games', () => {
    assert.equal(perGame(18, 1), '18.0');
    assert.equal(perGame(4.25, 3), '4.3');
    assert.equal(perGame(0, 0), '—');
  });
  test('eFG% in three decimals without the leading zero', () => {
    assert.equal(efgText(0.5833333, 4), '.583');
    assert.equal(efgText(1, 2), '1.000');
    assert.equal(efgText(0, 0), '—');
  });
});
