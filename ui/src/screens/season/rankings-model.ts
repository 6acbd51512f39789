// The national rankings page's rows and choices: every conference's standings rows in one NET
// order with their odds, the computer poll, the preseason poll, and which table opens first.
import type { ConferenceStandings, ProgramOdds, PollRow, StandingsOddsEntry, StandingsRow } from '../../api/index.ts';

export interface RankingRow extends StandingsRow {
  conference: string; // abbreviation
  conference_id: number;
  odds: ProgramOdds | null;
}

export type RankingsChoice = 'net_top' | 'net_all' | 'computer' | 'poll_top' | 'poll_all';

export const TOP = 25;
// Unranked rows sort after every rank, in either reading of the NET column's default.
export const UNRANKED = 1_000_000;

const bySchool = new Intl.Collator(undefined, { numeric: true });

// Every row of every conference, by NET rank (unranked last), then school name.
export function rankingRows(standings: readonly ConferenceStandings[], odds: readonly StandingsOddsEntry[] | null | undefined): RankingRow[] {
  const oddsById = new Map((odds ?? []).map((o) => [o.program_id, o.now]));
  const rows = standings.flatMap((c) =>
    c.rows.map((r): RankingRow => ({ ...r, conference: c.abbrev, conference_id: c.conference_id, odds: oddsById.get(r.program_id) ?? null })),
  );
  return rows.sort((a, b) => (a.net_rank ?? UNRANKED) - (b.net_rank ?? UNRANKED) || bySchool.compare(a.school, b.school));
}

export function anyNetRank(rows: readonly Pick<StandingsRow, 'net_rank'>[]): boolean {
  return rows.some((r) => r.net_rank !== null);
}

export function rankingChoices(pollRows: number): { value: RankingsChoice; label: string }[] {
  const choices: { value: RankingsChoice; label: string }[] = [
    { value: 'net_top', label: 'NET Top 25' },
    { value: 'net_all', label: 'NET, all programs' },
    { value: 'computer', label: 'Computer Poll' },
  ];
  if (pollRows > 0) {
    choices.push({ value: 'poll_top', label: 'Preseason Top 25' }, { value: 'poll_all', label: 'Preseason, all programs' });
  }
  return choices;
}

// Before the first NET the preseason poll is the only ranking with anything in it.
export function defaultChoice(anyNet: boolean, pollRows: number): RankingsChoice {
  return !anyNet && pollRows > 0 ? 'poll_top' : 'net_top';
}

// The shown choice: the user's while it is still offered, else the default.
export function shownChoice(chosen: RankingsChoice | null, anyNet: boolean, pollRows: number): RankingsChoice {
  if (chosen !== null && rankingChoices(pollRows).some((c) => c.value === chosen)) return chosen;
  return defaultChoice(anyNet, pollRows);
}

export function netTable(rows: readonly RankingRow[], top: boolean): RankingRow[] {
  return top ? rows.filter((r) => r.net_rank !== null && r.net_rank <= TOP) : [...rows];
}

// Rows with a power rating, by power rank.
export function computerTable(rows: readonly RankingRow[]): RankingRow[] {
  return rows.filter((r) => r.power !== null).sort((a, b) => a.power!.rank - b.power!.rank);
}

export function pollTable(poll: readonly PollRow[], top: boolean): PollRow[] {
  const ordered = [...poll].sort((a, b) => a.rank - b.rank);
  return top ? ordered.slice(0, TOP) : ordered;
}

// Share of games won; a team without games counts as 0.
export function winPct(w: number, l: number): number {
  return w + l > 0 ? w / (w + l) : 0;
}

// A record's sort value: the win share, and among equal shares more wins first (12-0 above 11-0).
// The wins weigh less than any difference of shares a season's game counts can make.
export function recordSort(w: number, l: number): number {
  return winPct(w, l) + w * 1e-6;
}

// The chosen program when it is listed, else the user's, else the first row.
export function selectedRanking<R extends { program_id: number }>(rows: readonly R[], chosen: number | null, programId: number): R | undefined {
  return rows.find((r) => r.program_id === chosen) ?? rows.find((r) => r.program_id === programId) ?? rows[0];
}
