import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { createElement, Fragment } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';

import { ageStep, chestMark, faceFromDraws, faceFromSeed, portraitSeed, type Face } from './face.ts';
import { hasBeard } from './geometry.ts';
import { Portrait, RosterPortrait, type PortraitProps } from './Portrait.tsx';
import { fnv1a, mulberry32, weightedPick } from './random.ts';

const player = { id: 4107, first_name: 'Darnell', last_name: 'Okafor', hometown: 'Macon', home_state: 'GA' };
const svg = (props: PortraitProps) => renderToStaticMarkup(createElement(Portrait, props));

// A stream that hands out the given values and counts what was taken.
function scripted(values: number[]) {
  let taken = 0;
  const draw = () => {
    const v = values[taken];
    taken += 1;
    if (v === undefined) throw new Error('the genome drew more than expected');
    return v;
  };
  return { draw, taken: () => taken };
}

describe('portrait seed and generator', () => {
  test('the seed text and its hash', () => {
    assert.equal(portraitSeed(player), '4107|Darnell Okafor|Macon, GA');
    // FNV-1a offset basis and the published vectors of "a" and "foobar".
    assert.equal(fnv1a(''), 0x811c9dc5);
    assert.equal(fnv1a('a'), 0xe40c292c);
    assert.equal(fnv1a('foobar'), 0xbf9cf968);
    // Code units, not bytes: a character outside Latin-1 hashes as one unit.
    assert.notEqual(fnv1a('é'), fnv1a('e\u0301'));
  });

  test('the generator is uniform in [0, 1) and repeats from the same seed', () => {
    const a = mulberry32(fnv1a(portraitSeed(player)));
    const b = mulberry32(fnv1a(portraitSeed(player)));
    const first = Array.from({ length: 200 }, a);
    assert.deepEqual(first, Array.from({ length: 200 }, b));
    assert.ok(first.every((u) => u >= 0 && u < 1));
    assert.ok(new Set(first).size === 200);
    // Pinned: any change here gives every player of every save another face.
    assert.deepEqual(Array.from({ length: 2 }, mulberry32(0)), [0.26642920868471265, 0.0003297457005828619]);
    assert.equal(fnv1a(portraitSeed(player)), 0x482c63e1);
    assert.deepEqual(first.slice(0, 3), [0.5139717343263328, 0.2346382844261825, 0.012197762727737427]);
    const face = faceFromSeed(portraitSeed(player));
    assert.deepEqual(
      [face.skin, face.hairColor, face.iris, face.hair, face.beard, face.expression, face.freckles, face.headband],
      [4, 0, 0, 'flow', 'goatee', 'neutral', false, false],
    );
  });

  test('a weighted pick walks the weights; zero weights never win', () => {
    const pick = (u: number, w: number[]) => weightedPick(() => u, w);
    assert.equal(pick(0, [1, 1, 1]), 0);
    assert.equal(pick(0.34, [1, 1, 1]), 1);
    assert.equal(pick(0.999, [1, 1, 1]), 2);
    assert.equal(pick(0.5, [0, 0, 5, 0]), 2);
    assert.equal(pick(0.9999999999, [70, 26, 4, 0, 0, 0, 0]), 2);
  });
});

describe('face genome', () => {
  const values = Array.from({ length: 40 }, (_, i) => (i + 1) / 50);

  test('draws come in the fixed order; only light skin spends a draw on freckles', () => {
    // Skin drawn at 0 is the lightest tone; at 0.99 the darkest.
    const light = scripted([0, ...values]);
    const lf = faceFromDraws(light.draw);
    const dark = scripted([0.99, ...values]);
    const df = faceFromDraws(dark.draw);
    assert.equal(lf.skin, 0);
    assert.equal(df.skin, 8);
    assert.equal(light.taken(), 33);
    assert.equal(dark.taken(), 32);
    // Stream positions (after the skin draw): head at 4, the hairline block at 21..24.
    assert.equal(lf.head, values[3]);
    assert.equal(lf.browArch, values[13]);
    assert.equal(lf.noseLength, values[15]);
    assert.equal(lf.build, values[19]);
    assert.equal(lf.beardiness, values[23]);
    assert.equal(df.beardiness, values[23]);
    // Dark skin changes the ranges of nose width and lips, not their positions.
    assert.equal(lf.noseWidth, 0.8 * values[14]!);
    assert.equal(df.noseWidth, 0.35 + 0.65 * values[14]!);
    assert.equal(df.lips, 0.4 + 0.6 * values[17]!);
    // After the freckles the dark face reads everything one position earlier.
    assert.equal(lf.tilt, values[27]);
    assert.equal(df.tilt, values[26]);
    assert.equal(lf.glint, values[29]);
    assert.equal(df.glint, values[28]);
    assert.equal(lf.freckles, values[25]! < 0.14);
  });

  test('one seed text is one face; another name or hometown is another', () => {
    const a = faceFromSeed(portraitSeed(player));
    assert.deepEqual(faceFromSeed(portraitSeed(player)), a);
    assert.notDeepEqual(faceFromSeed(portraitSeed({ ...player, hometown: 'Athens' })), a);
    assert.notDeepEqual(faceFromSeed(portraitSeed({ ...player, last_name: 'Okafur' })), a);
  });

  test('age steps by class, beards by age', () => {
    const cases: Array<[string | null | undefined, number]> = [
      ['IN', 0],
      ['FR', 1],
      ['SO', 2],
      ['JR', 3],
      ['SR', 4],
      ['--', 4],
      [null, 4],
      [undefined, 4],
    ];
    for (const [cls, step] of cases) assert.equal(ageStep(cls), step, String(cls));
    const face = { ...faceFromSeed('x'), beardiness: 0.12 } as Face;
    assert.deepEqual([0, 1, 2, 3, 4].map((y) => hasBeard(face, y)), [false, false, true, true, true]);
  });

  test('chest marks from school names', () => {
    const cases: Array<[string, string]> = [
      ['LSU', 'LSU'],
      ['A&M', 'A&M'],
      ['UC', 'UC'],
      ['UCLA', 'U'],
      ['Harlow State', 'H'],
      ['st. olaf', 'S'],
      ['Lsu', 'L'],
    ];
    for (const [school, mark] of cases) assert.equal(chestMark(school), mark, school);
  });
});

describe('portrait drawing', () => {
  const face = faceFromSeed(portraitSeed(player));

  test('the same player draws the same text twice; a new name draws another', () => {
    const one = svg({ face, colors: { primary: '#1d3c78', secondary: '#f2c230' }, mark: 'H', year: 3, backdrop: true });
    const two = svg({ face, colors: { primary: '#1d3c78', secondary: '#f2c230' }, mark: 'H', year: 3, backdrop: true });
    assert.equal(one, two);
    const other = svg({
      face: faceFromSeed(portraitSeed({ ...player, first_name: 'Darnel' })),
      colors: { primary: '#1d3c78', secondary: '#f2c230' },
      mark: 'H',
      year: 3,
      backdrop: true,
    });
    assert.notEqual(one, other);
  });

  test('crops, sizes and the detail level', () => {
    const small = svg({ face, size: 48, mark: 'H' });
    const large = svg({ face, size: 60, mark: 'H' });
    assert.match(small, /viewBox="22 36 156 156"/);
    assert.match(svg({ face, crop: 'head' }), /viewBox="38 40 124 124"/);
    // 48 px: simple, so no blur and no chest mark; 60 px: full detail.
    assert.doesNotMatch(small, /feGaussianBlur|<text/);
    assert.match(large, /feGaussianBlur/);
    assert.match(large, /<text[^>]*>H<\/text>/);
    assert.match(svg({ face, size: 48, detail: 'full', mark: 'H' }), /<text/);
    // A title names the image; without one it is hidden from assistive technology.
    assert.match(svg({ face, title: 'Darnell Okafor portrait' }), /role="img" aria-label="Darnell Okafor portrait"/);
    assert.match(small, /aria-hidden="true"/);
  });

  test('trim and headband colours with and without the school', () => {
    const banded = { ...face, headband: true, bandColor: true };
    const bare = svg({ face: banded });
    assert.match(bare, /stroke="#3a4046"/);
    assert.match(bare, /fill="#f4f5f6"/);
    const school = svg({ face: banded, colors: { primary: '#7a1d2b', secondary: '#f2c230' } });
    assert.doesNotMatch(school, /#f4f5f6/);
    assert.match(school, /stroke="#7a1d2b"/);
    // A near-white primary trims in the secondary.
    assert.match(svg({ face, colors: { primary: '#f8f8f8', secondary: '#0b6b3a' } }), /stroke="#0b6b3a"/);
  });

  test('portraits on one page never share an identifier', () => {
    const page = renderToStaticMarkup(
      createElement(Fragment, null, createElement(Portrait, { face }), createElement(Portrait, { face })),
    );
    const ids = [...page.matchAll(/ id="([^"]+)"/g)].map((m) => m[1]);
    assert.ok(ids.length >= 10);
    assert.equal(new Set(ids).size, ids.length);
  });

  test('a roster portrait uses the program, the class age and a title; a stranger draws nothing', () => {
    const roster = {
      program: { school: 'Harlow State', colors: { primary: '#1d3c78', secondary: '#f2c230' } },
      players: [{ ...player, class: 'FR' }],
    };
    const drawn = renderToStaticMarkup(createElement(RosterPortrait, { roster, id: player.id, size: 60 }));
    assert.equal(
      drawn,
      svg({ face, colors: roster.program.colors, mark: 'H', year: 1, size: 60, backdrop: true, title: 'Darnell Okafor portrait' }),
    );
    assert.equal(renderToStaticMarkup(createElement(RosterPortrait, { roster, id: 1 })), '');
  });
});
