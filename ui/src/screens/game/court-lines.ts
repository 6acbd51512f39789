// The painted lines of one end, drawn for the left basket (the right end is the same turned
// half round), and of the half court of the shot chart, hoop at the top.
const LANE_LONG = 189;
const LANE_WIDE = 120;
const CIRCLE = 60;
const CORNER = 33.5;
const CORNER_RUN = 99;
const ARC = 221.5;
const BOARD_AT = 40;
const BOARD_WIDE = 60;
const RIM_AT = 52.5;
const RIM = 8;

export type EndMark = { kind: 'path'; d: string } | { kind: 'rect'; x: number; y: number; w: number; h: number };

// Along is the distance from the baseline, across the distance from one sideline; `width` is the
// court's width across; `sweep` turns the three-point arc away from the baseline.
function endMarks(width: number, place: (along: number, across: number) => string, sweep: 0 | 1): EndMark[] {
  const mid = width / 2;
  const laneA = mid - LANE_WIDE / 2;
  const laneB = mid + LANE_WIDE / 2;
  const p = place;
  return [
    { kind: 'path', d: `M${p(0, laneA)}L${p(LANE_LONG, laneA)}L${p(LANE_LONG, laneB)}L${p(0, laneB)}` },
    { kind: 'path', d: `M${p(LANE_LONG, mid - CIRCLE)}A${CIRCLE} ${CIRCLE} 0 1 0 ${p(LANE_LONG, mid + CIRCLE)}A${CIRCLE} ${CIRCLE} 0 1 0 ${p(LANE_LONG, mid - CIRCLE)}` },
    {
      kind: 'path',
      d: `M${p(0, CORNER)}L${p(CORNER_RUN, CORNER)}A${ARC} ${ARC} 0 0 ${sweep} ${p(CORNER_RUN, width - CORNER)}L${p(0, width - CORNER)}`,
    },
    { kind: 'path', d: `M${p(RIM_AT + RIM, mid)}A${RIM} ${RIM} 0 1 0 ${p(RIM_AT - RIM, mid)}A${RIM} ${RIM} 0 1 0 ${p(RIM_AT + RIM, mid)}` },
  ];
}

// The left end of the 940 x 500 floor: x along, y across.
export const COURT_END_MARKS: EndMark[] = [
  ...endMarks(500, (along, across) => `${along} ${across}`, 1),
  { kind: 'rect', x: BOARD_AT, y: 250 - BOARD_WIDE / 2, w: 5, h: BOARD_WIDE },
];

// The shot chart's half court of 500 x 470: x across, y out from the baseline at the top.
export const HALF_COURT_MARKS: EndMark[] = [
  ...endMarks(500, (along, across) => `${across} ${along}`, 0),
  { kind: 'rect', x: 250 - BOARD_WIDE / 2, y: BOARD_AT, w: BOARD_WIDE, h: 5 },
];
