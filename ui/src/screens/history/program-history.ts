// A program's history in figures: its seasons summed up, its honours and trophies, when its
// drafted players left, and the scales of its trend charts.
import type { AwardEntry } from '../../api/history.ts';
import type { AwardKind } from '../../api/index.ts';
import { applyNaming, namedTexts } from '../../kit/index.ts';
import type { SeasonRow } from '../../api/odds.ts';

export interface HistoryTotals {
  w: number;
  l: number;
  tournaments: number;
  semifinals: number;
  confTitles: number;
  titles: number;
}

const SEMIFINALS = new Set(['final_four', 'finals', 'champion']);

export function historyTotals(seasons: readonly Pick<SeasonRow, 'w' | 'l' | 'finish' | 'conf_rank'>[]): HistoryTotals {
  const count = (test: (s: (typeof seasons)[number]) => boolean) => seasons.filter(test).length;
  return {
    w: seasons.reduce((n, s) => n + s.w, 0),
    l: seasons.reduce((n, s) => n + s.l, 0),
    tournaments: count((s) => s.finish !== 'none' && s.finish !== 'conference'),
    semifinals: count((s) => SEMIFINALS.has(s.finish)),
    confTitles: count((s) => s.conf_rank === 1),
    titles: count((s) => s.finish === 'champion'),
  };
}

export function pointsPerGame(points: number, s: Pick<SeasonRow, 'w' | 'l'>): number | null {
  const games = s.w + s.l;
  return games > 0 ? points / games : null;
}

// ---- Honours ----

const HONOR_LABELS: Readonly<Record<AwardKind, string>> = namedTexts({
  player_of_year: 'Player of the Year',
  defensive_player_of_year: 'Defensive Player of the Year',
  freshman_of_year: 'Freshman of the Year',
  sixth_man: 'Sixth Man of the Year',
  all_american: 'All-American',
  all_conference: 'All-Conference',
  all_defense: 'All-Defense',
  position_award: 'Position Award',
});

const TEAM_WORDS = ['first', 'second', 'third'];
const OF_THE_YEAR = new Set<AwardKind>(['player_of_year', 'defensive_player_of_year', 'freshman_of_year', 'sixth_man']);

export const isOfTheYear = (kind: AwardKind) => OF_THE_YEAR.has(kind);

export function honorText(h: Pick<AwardEntry, 'kind' | 'conference' | 'conference_id' | 'team'>): string {
  const label = HONOR_LABELS[h.kind];
  const where = h.conference_id === null ? null : (h.conference ?? '');
  switch (h.kind) {
    case 'all_american':
      return `${label}, ${TEAM_WORDS[h.team - 1] ?? String(h.team)} team`;
    case 'all_conference':
      return `${where ?? ''} ${label}`.trim();
    case 'all_defense':
    case 'position_award':
      return `${where ?? 'National'} ${label}`;
    default:
      return where === null ? label : `${where} ${label}`;
  }
}

export interface Trophy {
  label: string;
  count: number;
}

const TROPHIES: ReadonlyArray<readonly [string, AwardKind, boolean]> = [
  ['National POY', 'player_of_year', true],
  ['National Defensive POY', 'defensive_player_of_year', true],
  ['National Freshman of the Year', 'freshman_of_year', true],
  ['National Sixth Man', 'sixth_man', true],
  ['All-American', 'all_american', true],
  ['National Position Award', 'position_award', true],
  ['Conference POY', 'player_of_year', false],
  ['Conference Defensive POY', 'defensive_player_of_year', false],
  ['Conference Freshman of the Year', 'freshman_of_year', false],
  ['Conference Sixth Man', 'sixth_man', false],
  ['All-Conference', 'all_conference', false],
  ['All-Defense', 'all_defense', false],
];

// The trophy case: every national and conference honour the program has won, counted by award.
export function trophyCase(honors: readonly Pick<AwardEntry, 'kind' | 'conference_id'>[]): Trophy[] {
  return TROPHIES.map(([label, kind, national]) => ({
    label: applyNaming(label),
    count: honors.filter((h) => h.kind === kind && (h.conference_id === null) === national).length,
  }));
}

// ---- Draft ----

const LEFT_AFTER = ['freshman', 'sophomore', 'junior', 'senior'];

// When a drafted player left school.
export function leftText(d: { early: boolean; seasons: number }): string {
  if (!d.early) return 'Senior';
  const word = LEFT_AFTER[Math.min(4, Math.max(1, d.seasons)) - 1];
  return `After ${word} season`;
}

// ---- Trend ----

export const roundUpTo = (v: number, step: number) => Math.ceil(v / step) * step;

export function winsDomain(seasons: readonly { w: number }[]): [number, number] {
  return [0, Math.max(10, roundUpTo(Math.max(0, ...seasons.map((s) => s.w)), 10))];
}

export function netDomain(seasons: readonly { net_rank: number | null }[]): [number, number] {
  const ranks = seasons.map((s) => s.net_rank ?? 0);
  return [1, Math.max(50, roundUpTo(Math.max(0, ...ranks), 50))];
}

export function steps(from: number, to: number, step: number): number[] {
  const out: number[] = [];
  for (let v = from; v <= to; v += step) out.push(v);
  return out;
}

// NET ticks: 1, then every 50.
export const netTicks = (top: number) => [1, ...steps(50, top, 50)];

export const prestigeNote = (change: number) => (change > 0 ? `+${change}` : String(change));
