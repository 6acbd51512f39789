import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { HometownPlayer } from '../../api/index.ts';
import {
  clampView,
  focusView,
  groupTowns,
  hitTown,
  hometownSummary,
  spanPlayers,
  stateCounts,
  tipPlace,
  townRadius,
  WHOLE_MAP,
  yearsText,
  zoomAbout,
  type Project,
} from './hometown-model.ts';

let nextId = 1;
const player = (over: Partial<HometownPlayer>): HometownPlayer => ({
  id: nextId++,
  first_name: 'Al',
  last_name: 'One',
  position: 'PG',
  hometown: 'Dayton',
  home_state: 'OH',
  lat: 39.76,
  lon: -84.19,
  miles: 100,
  first_year: 2027,
  last_year: 2028,
  current: false,
  ...over,
});

// A flat stand-in for the projection: longitude and latitude straight onto the viewport, and
// nothing south of the equator.
const flat: Project = (lon, lat) => (lat < 0 ? null : [lon, lat]);

test('a town circle grows with the square root of its players and stops at 18', () => {
  const cases: [number, number][] = [
    [1, 4],
    [2, 7.2],
    [10, 13.6],
    [21, 18],
    [40, 18],
  ];
  for (const [n, r] of cases) assert.ok(Math.abs(townRadius(n) - r) < 1e-9, `${n} players: ${townRadius(n)}`);
});

test('players of the same hometown and state make one town, most players first; an unplaceable town is left out', () => {
  const towns = groupTowns(
    [
      player({ hometown: 'Salem', home_state: 'OR', lon: 10, lat: 20 }),
      player({ hometown: 'Salem', home_state: 'MA', lon: 30, lat: 40 }),
      player({ hometown: 'Salem', home_state: 'MA', lon: 30, lat: 40 }),
      player({ hometown: 'Nowhere', home_state: 'XX', lon: 0, lat: -5 }),
    ],
    flat,
  );
  assert.deepEqual(
    towns.map((t) => [t.name, t.state, t.players.length, t.x, t.y]),
    [
      ['Salem', 'MA', 2, 30, 40],
      ['Salem', 'OR', 1, 10, 20],
    ],
  );
  assert.ok(Math.abs((towns[0]?.r ?? 0) - 7.2) < 1e-9);
});

test('the summary: shares of in-state and nearby players, the median at the middle index, the farthest', () => {
  const data = { campus: { city: 'Dayton', state: 'OH', lat: 0, lon: 0 } };
  const players = [10, 40, 30, 1900].map((miles, i) => player({ miles, home_state: i < 3 ? 'OH' : 'CA' }));
  assert.deepEqual(hometownSummary(data, players), {
    players: 4,
    states: 2,
    inState: { share: '75%', count: 3, state: 'OH' },
    near: { share: '75%', count: 3 },
    median: '40 mi',
    farthest: '1,900 mi',
  });
  const four = hometownSummary(data, [10, 20, 30, 40].map((miles) => player({ miles })));
  assert.equal(four.median, '30 mi');
  const none = hometownSummary(data, []);
  assert.equal(none.inState.share, '\u2013');
  assert.equal(none.median, '\u2013');
});

test('states are listed by their count, then by code', () => {
  const players = ['TX', 'CA', 'TX', 'AZ', 'CA', 'OH'].map((home_state) => player({ home_state }));
  assert.deepEqual(stateCounts(players), [
    { state: 'CA', count: 2 },
    { state: 'TX', count: 2 },
    { state: 'AZ', count: 1 },
    { state: 'OH', count: 1 },
  ]);
});

test('years read Now, a single year, or a span ending in two digits', () => {
  assert.equal(yearsText({ current: true, first_year: null, last_year: null }), 'Now');
  assert.equal(yearsText({ current: false, first_year: null, last_year: null }), '');
  assert.equal(yearsText({ current: false, first_year: 2027, last_year: 2027 }), '2027');
  assert.equal(yearsText({ current: false, first_year: 2027, last_year: 2030 }), '2027\u201330');
});

test('a span keeps the current players and those who played within its last seasons', () => {
  const now = player({ current: true, first_year: null, last_year: null });
  const recent = player({ last_year: 2026 });
  const old = player({ last_year: 2022 });
  const gone = player({ last_year: 2020 });
  const all = [now, recent, old, gone];
  assert.deepEqual(spanPlayers(all, 'roster', 2030), [now]);
  assert.deepEqual(spanPlayers(all, 'last5', 2030), [now, recent]);
  assert.deepEqual(spanPlayers(all, 'last10', 2030), [now, recent, old]);
  assert.deepEqual(spanPlayers(all, 'all', 2030), all);
  assert.deepEqual(spanPlayers(all, 'last5', undefined), all);
});

test('zooming keeps the point under the pointer and stops at scales 1 and 12', () => {
  assert.deepEqual(zoomAbout(WHOLE_MAP, 0.5, [100, 100]), WHOLE_MAP);
  const top = { k: 12, x: -5000, y: -3000 };
  assert.deepEqual(zoomAbout(top, 2, [400, 300]), top);
  const z = zoomAbout(WHOLE_MAP, 2, [300, 200]);
  assert.deepEqual(z, { k: 2, x: -300, y: -200 });
  // Near the edge the clamp keeps the map covering the viewport.
  assert.deepEqual(zoomAbout(WHOLE_MAP, 2, [0, 0]), { k: 2, x: 0, y: 0 });
  assert.deepEqual(clampView({ k: 2, x: -2000, y: 50 }), { k: 2, x: -975, y: 0 });
});

test('focusing a single town zooms to 6 centred on it, unless the clamp stops it', () => {
  assert.deepEqual(focusView([{ x: 487.5, y: 305 }]), { k: 6, x: 487.5 - 487.5 * 6, y: 305 - 305 * 6 });
  assert.deepEqual(focusView([{ x: 10, y: 10 }]), { k: 6, x: 0, y: 0 });
  // A wide spread fits its width.
  assert.equal(focusView([{ x: 100, y: 300 }, { x: 670, y: 310 }]).k, 855 / 570);
});

test('the hit is the town nearest relative to its size, within its radius and 5 pixels', () => {
  const big = { x: 100, y: 100, r: 18 };
  const small = { x: 120, y: 100, r: 4 };
  assert.equal(hitTown([big, small], WHOLE_MAP, [118, 100], 1), small);
  assert.equal(hitTown([big, small], WHOLE_MAP, [105, 100], 1), big);
  assert.equal(hitTown([big, small], WHOLE_MAP, [128, 100], 1), small);
  assert.equal(hitTown([big, small], WHOLE_MAP, [130, 100], 1), null);
  // Radii are screen pixels: on a map drawn at half size 16 units are 8 pixels, 20 are 10.
  assert.equal(hitTown([small], WHOLE_MAP, [136, 100], 2), small);
  assert.equal(hitTown([small], WHOLE_MAP, [140, 100], 2), null);
  // Zoomed in, a town sits where the view puts it.
  assert.equal(hitTown([small], { k: 2, x: -100, y: -100 }, [140, 100], 1), small);
});

test('a tip sits right of the town, left beyond 62% of the width, below in the top quarter and above in the bottom one', () => {
  assert.deepEqual(tipPlace([97.5, 305]), { left: 0.1, top: 0.5, side: 'right', vertical: 'middle' });
  const corner = tipPlace([900, 600]);
  assert.equal(corner?.side, 'left');
  assert.equal(corner?.vertical, 'above');
  assert.equal(tipPlace([100, 50])?.vertical, 'below');
  assert.equal(tipPlace([-10, 50]), null);
});
