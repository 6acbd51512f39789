// The texts of the legends: a career's years, a legacy, honour and team-success lines, a
// candidate's summary, the four slots of a mountain, who may be picked, and the cards of one
// year's carvings.
import type { AwardKind } from '../../api/index.ts';
import type { Carving, LegendHonor, LegendRecord } from '../../api/legends.ts';
import { applyNaming, EN_DASH } from '../../kit/index.ts';

export const MOUNTAIN_SIZE = 4;

export const LEGACY_TIP = "60% WS, 30% awards, 10% team success, against the scope's best";
export const PICK_LEGACY_TIP = "60% WS, 30% awards, 10% team success, against the school's best";

// 2031 alone, or 2031–34.
export function careerYears(first: number, last: number): string {
  if (first === last) return String(first);
  return `${first}${EN_DASH}${String(last % 100).padStart(2, '0')}`;
}

export function legacyPoints(score: number | null | undefined): string {
  return score === null || score === undefined || !Number.isFinite(score) ? '—' : String(Math.round(score * 100));
}

export function winShares(ws: number | null | undefined): string {
  return (ws ?? 0).toFixed(1);
}

const HONOR_LABELS: Readonly<Record<AwardKind, string>> = {
  player_of_year: 'Player of the Year',
  defensive_player_of_year: 'Defensive Player of the Year',
  freshman_of_year: 'Freshman of the Year',
  sixth_man: 'Sixth Man of the Year',
  all_american: 'All-American',
  all_conference: 'All-Conference',
  all_defense: 'All-Defense',
  position_award: 'Position Award',
};

// All-American and All-Conference say where they belong; the others say "Conference" when
// they were won in one.
export function honorLine(h: LegendHonor): string {
  const label = HONOR_LABELS[h.kind] ?? h.kind;
  const named = h.kind === 'all_american' || h.kind === 'all_conference' || h.national ? applyNaming(label) : `Conference ${applyNaming(label)}`;
  return h.count > 1 ? `${h.count}\u00d7 ${named}` : named;
}

export function teamSuccessLine(f: Pick<LegendRecord, 'titles' | 'best_year' | 'final_fours'>): string | null {
  if (f.titles === 1 && f.best_year !== null) return `${f.best_year} national champion`;
  if (f.titles > 1) return `${f.titles}\u00d7 national champion`;
  if (f.final_fours > 0) return applyNaming(`${f.final_fours} National Semifinals ${f.final_fours === 1 ? 'trip' : 'trips'}`);
  return null;
}

export function faceHonors(f: LegendRecord): string[] {
  const team = teamSuccessLine(f);
  return [...f.honors.map(honorLine), ...(team ? [team] : [])];
}

// The two honour lines a small card or a candidate's summary has room for; never the team
// success line in their place.
export function firstHonors(f: Pick<LegendRecord, 'honors'>): string[] {
  return f.honors.slice(0, 2).map(honorLine);
}

export function candidateSummary(c: LegendRecord): string {
  const team = teamSuccessLine(c);
  return [`${winShares(c.ws)} WS`, ...firstHonors(c), ...(team ? [team] : [])].join(' \u00b7 ');
}

// Everything before the last blank, then the rest.
export function nameParts(name: string): [string, string] {
  const at = name.lastIndexOf(' ');
  return at < 0 ? ['', name] : [name.slice(0, at), name.slice(at + 1)];
}

// The four slots in rank order: the face of that rank, or none.
export function mountainSlots<F>(faces: readonly F[]): (F | null)[] {
  return Array.from({ length: MOUNTAIN_SIZE }, (_, i) => faces[i] ?? null);
}

// The candidates not on the mountain whose name holds the search, in the command's order.
export function pickable(candidates: readonly LegendRecord[], faces: readonly { player_id: number }[], query: string): LegendRecord[] {
  const on = new Set(faces.map((f) => f.player_id));
  const q = query.trim().toLowerCase();
  return candidates.filter((c) => !on.has(c.player_id) && (q === '' || c.name.toLowerCase().includes(q)));
}

export interface CarvedCard {
  carving: Carving;
  also: string[];
}

// With `yours`: the carvings on the program's mountain and those of its players on the others,
// one card a player (his program carving first, else his first one, the rest named as "Also");
// without: the national and conference carvings, one card each.
export function carvedCards(carvings: readonly Carving[], programId: number, yours: boolean): CarvedCard[] {
  if (!yours) return carvings.filter((c) => c.scope !== 'program').map((carving) => ({ carving, also: [] }));
  const mine = carvings.filter((c) => c.scope === 'program' || c.face.program_id === programId);
  const players: number[] = [];
  for (const c of mine) if (!players.includes(c.face.player_id)) players.push(c.face.player_id);
  return players.map((id) => {
    const own = mine.filter((c) => c.face.player_id === id);
    const carving = own.find((c) => c.scope === 'program') ?? own[0]!;
    return { carving, also: own.filter((c) => c !== carving).map((c) => c.title) };
  });
}
