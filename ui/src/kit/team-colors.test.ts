import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { colorDistance, contrast, deltaE2000, labOf, parseHex, teamColorVars } from './team-colors.ts';

const PAGE = [20, 23, 24] as const;
const rgb = (hex: string) => parseHex(hex)!;

describe('team colour variables', () => {
  test('colours parse with or without "#", in 3 or 6 digits', () => {
    assert.deepEqual(parseHex('#fff'), [255, 255, 255]);
    assert.deepEqual(parseHex('1E90ff'), [30, 144, 255]);
    assert.equal(parseHex('#12345'), null);
    assert.equal(parseHex('navy'), null);
  });

  test('a readable secondary becomes the accent and the mark', () => {
    const v = teamColorVars('#1d3c78', '#f2c230');
    assert.deepEqual(v, {
      '--team': '#1d3c78',
      '--team-ink': '#ffffff',
      '--team-mark': '#f2c230',
      '--team-accent': '#f2c230',
      '--team-accent-ink': '#14120e',
    });
  });

  test('a black primary is lifted 14 % towards white; a white secondary passes as accent', () => {
    const v = teamColorVars('#000000', '#ffffff');
    assert.equal(v['--team'], '#242424');
    assert.equal(v['--team-ink'], '#ffffff');
    assert.equal(v['--team-mark'], '#ffffff');
    assert.equal(v['--team-accent'], '#ffffff');
    assert.equal(v['--team-accent-ink'], '#14120e');
  });

  test('a grey or dark secondary gives way to the lightened primary', () => {
    for (const [primary, secondary] of [
      ['#1f4e9a', '#c0c0c0'],
      ['#7a1d2b', '#101010'],
    ] as const) {
      const v = teamColorVars(primary, secondary);
      const accent = rgb(v['--team-accent']);
      assert.ok(contrast(accent, PAGE) >= 3.2, `${primary}: accent ${v['--team-accent']} readable`);
      assert.notEqual(v['--team-accent'], secondary);
    }
    // The dark secondary cannot mark the band; the ink does.
    assert.equal(teamColorVars('#7a1d2b', '#101010')['--team-mark'], '#ffffff');
  });

  test('an orange accent is replaced by a lightened school colour, else by cream', () => {
    // Orange secondary on a green primary: the green, lightened, is neither orange nor blue.
    const green = teamColorVars('#0b6b3a', '#f58025');
    assert.notEqual(green['--team-accent'], '#f58025');
    // Orange on that green is under 3:1, so the band is marked with the ink instead.
    assert.equal(green['--team-mark'], '#ffffff');
    assert.ok(contrast(rgb(green['--team-accent']), PAGE) >= 3.2);
    // Orange on blue: the orange is skipped, the blue lightened stays blue-like: cream.
    assert.equal(teamColorVars('#0033a0', '#f58025')['--team-accent'], '#f2ece0');
    // All orange: cream.
    assert.equal(teamColorVars('#f58025', '#e87a2a')['--team-accent'], '#f2ece0');
  });

  test('the ink is whichever of white and ink black reads better', () => {
    assert.equal(teamColorVars('#f2c230', '#1d3c78')['--team-ink'], '#14120e');
    assert.equal(teamColorVars('#f2c230', '#1d3c78')['--team-mark'], '#1d3c78');
  });

  test('results are cached by the colour texts', () => {
    assert.equal(teamColorVars('#1d3c78', '#f2c230'), teamColorVars('#1d3c78', '#f2c230'));
    assert.notEqual(teamColorVars('#1d3c78', '#f2c230'), teamColorVars('1d3c78', '#f2c230'));
  });
});

describe('colour distance', () => {
  test('CIEDE2000 gives the published reference differences, hue wrap and greys included', () => {
    const cases: Array<[[number, number, number], [number, number, number], number]> = [
      [[50, 2.6772, -79.7751], [50, 0, -82.7485], 2.0425],
      [[50, 0, 0], [50, -1, 2], 2.3669],
      [[50, -1, 2], [50, 0, 0], 2.3669],
      [[50, 2.49, -0.001], [50, -2.49, 0.0011], 7.2195],
      [[50, 2.5, 0], [73, 25, -18], 27.1492],
      [[50, 2.5, 0], [61, -5, 29], 22.8977],
      [[50, 2.5, 0], [56, -27, -3], 31.903],
      [[50, 2.5, 0], [58, 24, 15], 19.4535],
      [[60.2574, -34.0099, 36.2677], [60.4626, -34.1751, 39.4387], 1.2644],
    ];
    for (const [a, b, want] of cases) assert.equal(Math.round(deltaE2000(a, b) * 10000) / 10000, want, `${a} / ${b}`);
  });

  test('sRGB to Lab, and the distance between colour texts', () => {
    const round = (lab: readonly number[]) => lab.map((v) => Math.round(v * 100) / 100);
    assert.deepEqual(round(labOf(rgb('#ffffff'))), [100, 0.01, -0.01]);
    assert.deepEqual(round(labOf(rgb('#ff0000'))), [53.23, 80.11, 67.22]);
    assert.deepEqual(round(labOf(rgb('#000000'))), [0, 0, 0]);
    assert.equal(colorDistance('#C8102E', 'c8102e'), 0);
    assert.equal(Math.round(colorDistance('#000000', '#ffffff')), 100);
    // Unreadable texts stand for the same default.
    assert.equal(colorDistance('navy', ''), 0);
  });
});
