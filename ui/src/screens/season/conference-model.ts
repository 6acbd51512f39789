// What the conference page works out from the standings, the program list and the meta list:
// which entry stands for the conference, its members, its NET averages and standings texts.
import type { ConferenceStandings, ProgramCard, StandingsRow } from '../../api/index.ts';
import type { RecordsMeta } from '../../api/records.ts';

export type ConferenceTab = 'overview' | 'standings' | 'programs' | 'scoreboard' | 'leaders' | 'history' | 'awards';

export const CONFERENCE_TABS: ReadonlyArray<{ value: ConferenceTab; label: string }> = [
  { value: 'overview', label: 'Overview' },
  { value: 'standings', label: 'Standings' },
  { value: 'programs', label: 'Programs' },
  { value: 'scoreboard', label: 'Scoreboard' },
  { value: 'leaders', label: 'Leaders' },
  { value: 'history', label: 'History' },
  { value: 'awards', label: 'Awards' },
];

export function conferenceTab(tab: string): ConferenceTab {
  return CONFERENCE_TABS.some((t) => t.value === tab) ? (tab as ConferenceTab) : 'overview';
}

// The conference's standings entry; a conference of the meta list without one this season gets
// an empty entry; an unknown abbreviation gets none.
export function conferenceEntry(standings: readonly ConferenceStandings[], meta: RecordsMeta, abbrev: string): ConferenceStandings | null {
  const found = standings.find((c) => c.abbrev === abbrev);
  if (found) return found;
  const known = meta.conferences.find((c) => c.abbrev === abbrev);
  if (!known) return null;
  return { conference_id: known.id, name: known.name, abbrev: known.abbrev, berths: 0, tier: null, up: 0, down: 0, rows: [] };
}

export interface Member {
  program: ProgramCard;
  row: StandingsRow;
}

export function members(entry: ConferenceStandings, programs: readonly ProgramCard[]): Member[] {
  const byId = new Map(programs.map((p) => [p.id, p]));
  return entry.rows.flatMap((row) => {
    const program = byId.get(row.program_id);
    return program ? [{ program, row }] : [];
  });
}

export interface NetAverage {
  average: number;
  ranked: number;
}

// The mean NET rank of the ranked rows; none while no row is ranked.
export function averageNet(rows: readonly Pick<StandingsRow, 'net_rank'>[]): NetAverage | null {
  const ranks = rows.flatMap((r) => (r.net_rank === null ? [] : [r.net_rank]));
  if (ranks.length === 0) return null;
  return { average: ranks.reduce((a, b) => a + b, 0) / ranks.length, ranked: ranks.length };
}

// 1 + the conferences with a lower (better) average; out of those that have one.
export function netPlace(standings: readonly ConferenceStandings[], abbrev: string): { place: number; of: number } | null {
  const averages = standings.flatMap((c) => {
    const a = averageNet(c.rows);
    return a ? [{ abbrev: c.abbrev, average: a.average }] : [];
  });
  const own = averages.find((a) => a.abbrev === abbrev);
  if (!own) return null;
  return { place: 1 + averages.filter((a) => a.average < own.average).length, of: averages.length };
}

// ".625", "1.000"; "---" without games.
export function winPct(w: number, l: number): string {
  if (w + l === 0) return '---';
  return (w / (w + l)).toFixed(3).replace(/^0/, '');
}

export function gamesBehind(leader: Pick<StandingsRow, 'conf_w' | 'conf_l'>, row: Pick<StandingsRow, 'conf_w' | 'conf_l'>): number {
  return (leader.conf_w - row.conf_w + (row.conf_l - leader.conf_l)) / 2;
}

export function gamesBehindText(gb: number): string {
  if (gb <= 0) return '—';
  return Number.isInteger(gb) ? String(gb) : gb.toFixed(1);
}

export type Zone = 'up' | 'down' | null;

export function zone(place: number, rows: number, up: number, down: number): Zone {
  if (up > 0 && place <= up) return 'up';
  if (down > 0 && place > rows - down) return 'down';
  return null;
}

export const conferencePlayStarted = (rows: readonly Pick<StandingsRow, 'conf_w' | 'conf_l'>[]): boolean =>
  rows.some((r) => r.conf_w + r.conf_l > 0);

// The five best-ranked members.
export function nationalPicture(list: readonly Member[], count = 5): Member[] {
  return list
    .filter((m) => m.row.net_rank !== null)
    .sort((a, b) => a.row.net_rank! - b.row.net_rank!)
    .slice(0, count);
}

// The five strongest rosters; ties by school name.
export function rosterStrength(list: readonly Member[], count = 5): Member[] {
  return [...list]
    .sort((a, b) => b.program.team_ovr - a.program.team_ovr || a.program.school.localeCompare(b.program.school))
    .slice(0, count);
}

export function averageOvr(list: readonly Member[]): number | null {
  if (list.length === 0) return null;
  return list.reduce((sum, m) => sum + m.program.team_ovr + 19, 0) / list.length;
}

export const netTop25 = (list: readonly Member[]): number => list.filter((m) => m.row.net_rank !== null && m.row.net_rank <= 25).length;

// The NET column's order: the best rank is the largest value, so the first press (descending,
// as for every number) puts NET 1 on top; an unranked program stays last in both directions.
export const NET_SORT = {
  sort: (m: Member) => -(m.row.net_rank ?? 0),
  sortLast: (m: Member) => m.row.net_rank === null,
};

export function searchMembers(list: readonly Member[], query: string): Member[] {
  const q = query.trim().toLowerCase();
  if (!q) return [...list];
  return list.filter(({ program: p }) => [p.school, p.nickname, p.city, p.state].some((t) => t.toLowerCase().includes(q)));
}

export const countText = (n: number, one: string, many: string): string => `${n} ${n === 1 ? one : many}`;
