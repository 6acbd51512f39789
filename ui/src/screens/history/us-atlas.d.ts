// The bundled map of the United States: a topology already projected into a 975 × 610 viewport.
declare module 'us-atlas/states-albers-10m.json' {
  import type { Topology } from 'topojson-specification';
  const topology: Topology;
  export default topology;
}
