import assert from 'node:assert/strict';
import { afterEach, describe, test } from 'node:test';

import { fieldRounds, fieldSummary, regionRounds, regionSize, seasonLength } from './bracket.ts';
import { finishLabel, roundLabel, stageLabel } from './labels.ts';
import { applyNaming, DEFAULT_NAMING, namedTexts, setNaming } from './naming.ts';

describe('naming', () => {
  afterEach(() => setNaming(null));

  test('the defaults still rename the two phrases that differ from their names', () => {
    setNaming(undefined);
    const cases: Array<[string, string]> = [
      ['Win the Title Game', 'Win the National Championship'],
      ['Named All-American', 'Named All-National'],
      ['Two All-Americans', 'Two All-Nationals'],
      ['Make the National Tournament', 'Make the National Tournament'],
      ['Reach the Regional Finals', 'Reach the Regional Finals'],
      ['', ''],
    ];
    for (const [text, expected] of cases) assert.equal(applyNaming(text), expected, text);
  });

  test("a save's own names replace every phrase, article and all, and keep defaults for absent keys", () => {
    setNaming({ playoff: 'the Big Dance', final_four: 'Final Four', position_award: 'Best at Spot', finals: 42 });
    const cases: Array<[string, string]> = [
      ['Make the National Tournament', 'Make the the Big Dance'],
      ['national: National tournament', 'national: the Big Dance'],
      ['National Semifinals and Regional Semifinals', 'Final Four and Regional Semifinals'],
      ['Position Awards: Position Award', 'Best at Spots: Best at Spot'],
      ['Defensive Player of the Year, Player of the Year', 'Defensive Player of the Year, Player of the Year'],
      ['Title Game', DEFAULT_NAMING.finals],
    ];
    for (const [text, expected] of cases) assert.equal(applyNaming(text), expected, text);
  });

  test('replaced text is not scanned again', () => {
    // A name containing another phrase, and a name containing itself, stay as written.
    setNaming({ playoff: 'Opening Round Show', first_four: 'Opening Round Prelims', all_american: 'All-American Team' });
    assert.equal(applyNaming('National Tournament'), 'Opening Round Show');
    assert.equal(applyNaming('Opening Round'), 'Opening Round Prelims');
    assert.equal(applyNaming('All-Americans'), 'All-American Teams');
  });

  test('tables read through the naming at the moment of reading, at any depth', () => {
    const table = namedTexts({ a: 'Opening Round', nested: { b: ['Title Game'] }, n: 3 });
    setNaming({ first_four: 'First Four' });
    assert.equal(table.a, 'First Four');
    assert.equal(table.nested.b[0], 'National Championship');
    assert.equal(table.n, 3);
    setNaming({ first_four: 'Play-In' });
    assert.equal(table.a, 'Play-In');
    assert.equal(roundLabel.first_four, 'Play-In');
    assert.equal(stageLabel.first_four, 'Play-In');
    assert.equal(finishLabel.finals, 'National Championship');
    assert.equal(finishLabel.none, '');
  });
});

describe('bracket shapes', () => {
  test('regions, rounds and the field summary for each offered field', () => {
    const cases: Array<[number, number, string[], string]> = [
      [
        68,
        16,
        ['first_four', 'first_round', 'second_round', 'sweet_sixteen', 'elite_eight', 'final_four'],
        'Opening Round → 4 regions of 16 → National Semifinals',
      ],
      [64, 16, ['first_round', 'second_round', 'sweet_sixteen', 'elite_eight', 'final_four'], '4 regions of 16 → National Semifinals'],
      [32, 8, ['second_round', 'sweet_sixteen', 'elite_eight', 'final_four'], '4 regions of 8 → National Semifinals'],
      [16, 4, ['sweet_sixteen', 'elite_eight', 'final_four'], '4 regions of 4 → National Semifinals'],
    ];
    for (const [field, size, rounds, summary] of cases) {
      assert.equal(regionSize(field), size, `region of ${field}`);
      assert.deepEqual(fieldRounds(field), rounds, `rounds of ${field}`);
      assert.equal(fieldSummary(field), summary, `summary of ${field}`);
    }
    assert.deepEqual(regionRounds(1), ['elite_eight']);
    setNaming({ first_four: 'First Four' });
    assert.equal(fieldSummary(68), 'First Four → 4 regions of 16 → National Semifinals');
    setNaming(null);
    assert.equal(seasonLength(true), 31);
    assert.equal(seasonLength(false), 30);
  });
});
