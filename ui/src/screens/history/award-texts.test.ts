import assert from 'node:assert/strict';
import { test } from 'node:test';

import { awardFaceSeed, awardTeams, parseStatLine } from './award-texts.ts';

test('a stat line splits at commas and middle dots into value and label pairs', () => {
  const cases: [string, [string, string][]][] = [
    ['21.4 PPG · 7.1 RPG, 28-4', [['21.4', 'PPG'], ['7.1', 'RPG'], ['28-4', 'W-L']]],
    ['18.3 PPG, 5.0 RPG, 5.0 APG', [['18.3', 'PPG'], ['5.0', 'RPG'], ['5.0', 'APG']]],
    // Any spaces around the dot; a label of several words stays whole.
    ['.375 Opp FG%·2.6 BPG  ·  9', [['.375', 'Opp FG%'], ['2.6', 'BPG'], ['9', '']]],
    ['', []],
  ];
  for (const [line, want] of cases) {
    assert.deepEqual(parseStatLine(line).map((p) => [p.value, p.label]), want, line);
  }
});

test('an award list keeps only the teams that have picks, in team order', () => {
  const picks = [{ team: 2 }, { team: 1 }, { team: 2 }];
  assert.deepEqual(awardTeams(picks, 3).map((t) => [t.team, t.picks.length]), [[1, 1], [2, 2]]);
  assert.deepEqual(awardTeams(picks, 1).map((t) => t.team), [1]);
});

test('a pick without a face key is drawn from its id and name', () => {
  assert.equal(awardFaceSeed({ face_key: '7|Al One|Lima, OH', player_id: 7, name: 'Al One' }), '7|Al One|Lima, OH');
  assert.equal(awardFaceSeed({ face_key: '', player_id: 7, name: 'Al One' }), '7|Al One');
});
