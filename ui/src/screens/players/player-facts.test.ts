import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { className, noRatingsText, playerFacts, seasonTiles, starsTile, statusChip, type FactsInput } from './player-facts.ts';

const base: FactsInput = {
  position: 'SF',
  playing: null,
  class: 'JR',
  height: 79,
  hand: 'L',
  hometown: 'Flint',
  home_state: 'MI',
  signed: null,
  draft: null,
  booster: null,
};

const factText = (p: Partial<FactsInput>) =>
  playerFacts({ ...base, ...p }).map((f) => (f.note ? `${f.label}: ${f.text} ${f.note}` : `${f.label}: ${f.text}`));

describe('player facts', () => {
  test('the plain list, in order', () => {
    assert.deepEqual(factText({}), ['Position: SF', 'Class: Junior', 'Height: 6-7', 'Shooting hand: L', 'Hometown: Flint, MI']);
  });

  test('position, class, signing, draft and booster variants', () => {
    const cases: ReadonlyArray<readonly [Partial<FactsInput>, string, string | undefined]> = [
      [{ playing: 'PG' }, 'Position', 'PG · listed SF'],
      [{ class: 'IN' }, 'Class', 'Incoming'],
      [{ class: 'FR' }, 'Class', 'Freshman'],
      [{ class: 'SO' }, 'Class', 'Sophomore'],
      [{ class: 'SR' }, 'Class', 'Senior'],
      [{ class: '--' }, 'Class', '—'],
      [{ signed: [2029, 2] }, 'Signed', '2029 · Wave 2'],
      [{ draft: { year: 2031, pick: 7, early: false } }, 'Draft', '2031 · 1st round, pick 7'],
      [{ draft: { year: 2031, pick: 30, early: false } }, 'Draft', '2031 · 1st round, pick 30'],
      [{ draft: { year: 2031, pick: 31, early: true } }, 'Draft', '2031 · 2nd round, pick 31 · left early'],
      [{ draft: { year: 2030, pick: null, early: true } }, 'Draft', '2030 · Undrafted · left early'],
      [{ draft: { year: 2030, pick: null, early: false } }, 'Draft', '2030 · Undrafted'],
      [{ booster: { program_id: 3, school: 'Cedar', joined: 2034, left: null } }, 'Booster', 'Cedar · since 2034'],
      [{ booster: { program_id: 3, school: 'Cedar', joined: 2034, left: 2038 } }, 'Booster', 'Cedar · 2034–2038'],
      [{}, 'Signed', undefined],
      [{}, 'Draft', undefined],
      [{}, 'Booster', undefined],
    ];
    for (const [input, label, expected] of cases) {
      const fact = playerFacts({ ...base, ...input }).find((f) => f.label === label);
      const shown = fact ? (fact.note ? `${fact.text} ${fact.note}` : fact.text) : undefined;
      assert.equal(shown, expected, `${label} of ${JSON.stringify(input)}`);
    }
  });

  test('signed, drafted and booster facts come after the hometown in that order', () => {
    const labels = playerFacts({
      ...base,
      signed: [2027, 1],
      draft: { year: 2031, pick: null, early: true },
      booster: { program_id: 1, school: 'Birch', joined: 2033, left: null },
    }).map((f) => f.label);
    assert.deepEqual(labels, ['Position', 'Class', 'Height', 'Shooting hand', 'Hometown', 'Signed', 'Draft', 'Booster']);
  });

  test('status chips and class names', () => {
    assert.deepEqual(
      (['rostered', 'incoming', 'graduated', 'left', 'recruit', 'unsigned'] as const).map(statusChip),
      [null, 'Arrives next season', 'Graduated', 'Left the program', 'Recruit', 'Unsigned'],
    );
    assert.equal(className('XX'), '—');
    assert.equal(noRatingsText('recruit'), 'Scouting reports are on the Recruiting screen.');
    assert.equal(noRatingsText('unsigned'), 'Not rated.');
    assert.equal(noRatingsText('rostered'), 'Not rated.');
  });
});

describe('tiles', () => {
  type StarsInput = Parameters<typeof starsTile>[0];
  const recruit: StarsInput = { signed: null, position_rank: 4, national_rank: 37, recruit_position: 'SG', position: 'PG' };

  test('the stars tile: label by signing, ranks line only with both ranks, the recruit position first', () => {
    assert.deepEqual(starsTile(recruit), { label: 'Recruit', sub: '#4 SG · #37 overall' });
    assert.deepEqual(starsTile({ ...recruit, signed: [2030, 3] }), { label: 'Class of 2030', sub: '#4 SG · #37 overall' });
    assert.deepEqual(starsTile({ ...recruit, recruit_position: null }).sub, '#4 PG · #37 overall');
    assert.equal(starsTile({ ...recruit, national_rank: null }).sub, null);
    assert.equal(starsTile({ ...recruit, position_rank: null }).sub, null);
  });

  const season = (g: number, pts: number) => ({ stats: { g, pts, orb: 10, drb: 50, ast: 30, fgm: 40, fga: 90 } });

  test('the season tiles read the last season with games', () => {
    assert.deepEqual(seasonTiles([season(30, 300), season(20, 150), season(0, 0)]), [
      { label: 'PPG', value: '7.5' },
      { label: 'RPG', value: '3.0' },
      { label: 'APG', value: '1.5' },
      { label: 'FG%', value: '.444' },
    ]);
    assert.equal(seasonTiles([]), null);
    assert.equal(seasonTiles([season(0, 0)]), null);
    const noShots = seasonTiles([{ stats: { ...season(2, 0).stats, fgm: 0, fga: 0 } }]);
    assert.equal(noShots?.[3]?.value, '---');
  });
});
