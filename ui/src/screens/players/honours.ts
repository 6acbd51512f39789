// A player's honours as a table: one row per kind of award he holds, one column per year of
// his career, each cell listing that year's honours of that kind with their full titles as the
// tooltip. Award names pass through the save's naming when the table is built.
import type { HonorEntry, SeasonClass } from '../../api/index.ts';
import type { AwardKind } from '../../api/index.ts';
import { formatOrdinal } from '../../kit/format.ts';
import { applyNaming } from '../../kit/naming.ts';

// The row order, with each kind's default name.
export const HONOR_KINDS: ReadonlyArray<readonly [AwardKind, string]> = [
  ['player_of_year', 'Player of the Year'],
  ['defensive_player_of_year', 'Defensive Player of the Year'],
  ['all_american', 'All-American'],
  ['freshman_of_year', 'Freshman of the Year'],
  ['sixth_man', 'Sixth Man of the Year'],
  ['all_defense', 'All-Defense'],
  ['position_award', 'Position Award'],
  ['all_conference', 'All-Conference'],
];

const TEAM_WORDS: Readonly<Record<number, string>> = { 1: 'first', 2: 'second', 3: 'third' };

export interface HonorYear {
  year: number;
  heading: string;
}

export interface HonorPart {
  text: string;
  national: boolean;
}

export interface HonorCell {
  parts: HonorPart[];
  tooltip: string;
}

export interface HonorRow {
  kind: AwardKind;
  label: string;
  cells: ReadonlyMap<number, HonorCell>;
}

export interface HonorTable {
  years: HonorYear[];
  rows: HonorRow[];
}

function kindName(kind: AwardKind): string {
  const entry = HONOR_KINDS.find(([k]) => k === kind);
  return applyNaming(entry ? entry[1] : 'All-Conference');
}

// The honour's full title, as its cell's tooltip gives it.
export function honorTitle(h: HonorEntry): string {
  const award = kindName(h.kind);
  const where = h.conference ?? 'National';
  const slot = h.slot !== null && h.slot !== '' ? `, ${h.slot}` : '';
  switch (h.kind) {
    case 'player_of_year':
    case 'defensive_player_of_year':
    case 'freshman_of_year':
    case 'sixth_man':
      return `${where} ${award}`;
    case 'all_american':
      return `${award}, ${TEAM_WORDS[h.team] ?? formatOrdinal(h.team)} team${slot}`;
    default:
      return `${where} ${award}${slot}`;
  }
}

function honorPart(h: HonorEntry): HonorPart {
  const national = h.conference === null;
  if (h.kind === 'all_american') return { text: formatOrdinal(h.team), national };
  return { text: h.conference ?? "Nat'l", national };
}

export function honorTable(
  honors: readonly HonorEntry[],
  seasons: ReadonlyArray<{ year: number; class: SeasonClass }>,
): HonorTable {
  const yearSet = new Set<number>([...seasons.map((s) => s.year), ...honors.map((h) => h.year)]);
  const years = [...yearSet]
    .sort((a, b) => a - b)
    .map((year) => {
      const cls = seasons.find((s) => s.year === year)?.class;
      return { year, heading: cls && cls !== '--' ? `${cls} ${year}` : String(year) };
    });

  const rows: HonorRow[] = [];
  for (const [kind] of HONOR_KINDS) {
    const mine = honors.filter((h) => h.kind === kind);
    if (mine.length === 0) continue;
    const cells = new Map<number, HonorCell>();
    for (const { year } of years) {
      const held = mine.filter((h) => h.year === year);
      if (held.length === 0) continue;
      // National honours first; otherwise in the order they were given.
      const ordered = [...held.filter((h) => h.conference === null), ...held.filter((h) => h.conference !== null)];
      cells.set(year, { parts: ordered.map(honorPart), tooltip: ordered.map(honorTitle).join('\n') });
    }
    rows.push({ kind, label: kindName(kind), cells });
  }
  return { years, rows };
}

// The cell as plain text, as it reads on screen.
export function cellText(cell: HonorCell): string {
  return cell.parts.map((p) => p.text).join(' · ');
}
