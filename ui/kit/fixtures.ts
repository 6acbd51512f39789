// Made-up records for the kit page.
import type { MiniProfileRecord } from '../src/kit/index.ts';

export const SCHOOLS = [
  { id: 1, school: 'Harlow State', nickname: 'Herons', conference: 'Lakeshore', colors: { primary: '#1d3c78', secondary: '#f2c230' } },
  { id: 2, school: 'Brennan College', nickname: 'Bears', conference: 'Lakeshore', colors: { primary: '#7a1d2b', secondary: '#ffffff' } },
  { id: 3, school: 'Ostrava Tech', nickname: 'Owls', conference: 'Summit', colors: { primary: '#0b6b3a', secondary: '#f58025' } },
  { id: 4, school: 'KMU', nickname: 'Knights', conference: 'Summit', colors: { primary: '#000000', secondary: '#c0c0c0' } },
] as const;

export const PROFILE: MiniProfileRecord = {
  id: 4107,
  first_name: 'Darnell',
  last_name: 'Okafor',
  position: 'SG',
  playing: 'PG',
  class: 'JR',
  status: 'rostered',
  hand: 'L',
  height: 77,
  hometown: 'Macon',
  home_state: 'GA',
  program: SCHOOLS[0],
  potential: 'A-',
  ovr: 66,
  ratings: [70, 41, 63, 74, 80, 66, 59, 61, 35, 48, 62, 44, 72, 58],
  seasons: [
    { year: 2025, stats: { g: 30, min: 810, pts: 402, orb: 21, drb: 88, ast: 95 } },
    { year: 2026, stats: { g: 31, min: 992.5, pts: 517, orb: 30, drb: 101, ast: 140 } },
  ],
};

export interface TableRow {
  id: number;
  name: string;
  pos: string;
  ovr: number;
  pts: number;
  town: string;
  hidden?: boolean;
}

// Names that end in numbers sort by their numbers; equal points keep their input order.
export const TABLE_ROWS: TableRow[] = [
  { id: 1, name: 'Player 10', pos: 'PG', ovr: 61, pts: 12.5, town: 'Macon' },
  { id: 2, name: 'Player 9', pos: 'SG', ovr: 74, pts: 8, town: 'Athens' },
  { id: 3, name: 'Player 2', pos: 'C', ovr: 55, pts: 12.5, town: 'Dalton' },
  { id: 4, name: 'Player 1', pos: 'SF', ovr: 49, pts: 3.1, town: 'Rome', hidden: true },
  { id: 5, name: 'Player 11', pos: 'PF', ovr: 80, pts: 12.5, town: 'Albany' },
];

export const OPTIONS_12 = Array.from({ length: 12 }, (_, i) => ({ value: i + 1, label: `Option ${i + 1}` }));
export const OPTIONS_13 = Array.from({ length: 13 }, (_, i) => ({ value: i + 1, label: `Option ${i + 1}` }));
export const GROUPED = [
  ...['Harlow State', 'Brennan College'].map((s, i) => ({ value: `l${i}`, label: s, sub: 'Herons', group: 'Lakeshore' })),
  ...['Ostrava Tech', 'KMU', 'Dunmore'].map((s, i) => ({ value: `s${i}`, label: s, sub: 'Summit school', group: 'Summit' })),
];
