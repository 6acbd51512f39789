// The land under the hometown map, drawn once: the nation as one shape, the borders as the arcs
// two states share (so the coast is not drawn twice), and the projection that places towns on
// the same viewport.
import { geoAlbersUsa, geoPath } from 'd3-geo';
import { feature, mesh } from 'topojson-client';
import type { GeometryCollection } from 'topojson-specification';
import states from 'us-atlas/states-albers-10m.json';

import { VIEW_H, VIEW_W, type Project } from './hometown-model.ts';

let drawn: { nation: string; borders: string } | null = null;

export function landPaths(): { nation: string; borders: string } {
  if (drawn) return drawn;
  const path = geoPath();
  const objects = states.objects as { nation: GeometryCollection; states: GeometryCollection };
  drawn = {
    nation: path(feature(states, objects.nation)) ?? '',
    borders: path(mesh(states, objects.states, (a, b) => a !== b)) ?? '',
  };
  return drawn;
}

const albers = geoAlbersUsa()
  .scale(1300)
  .translate([VIEW_W / 2, VIEW_H / 2]);

export const projectTown: Project = (lon, lat) => {
  const at = albers([lon, lat]);
  return at ? [at[0], at[1]] : null;
};
