// The texts of a player's page header: his status chip, his class name, the facts list, the
// recruiting line under his stars and the rating groups.
import type { PlayerProfile, PlayerStatus } from '../../api/players.ts';
import { formatDraftPick, formatHeight, formatPerGame, formatRatio } from '../../kit/format.ts';
import type { RatingGroup } from '../../kit/basics.tsx';

const STATUS_CHIPS: Readonly<Record<PlayerStatus, string | null>> = {
  rostered: null,
  incoming: 'Arrives next season',
  graduated: 'Graduated',
  left: 'Left the program',
  recruit: 'Recruit',
  unsigned: 'Unsigned',
};

export function statusChip(status: PlayerStatus): string | null {
  return STATUS_CHIPS[status] ?? null;
}

const CLASS_NAMES: Readonly<Record<string, string>> = {
  IN: 'Incoming',
  FR: 'Freshman',
  SO: 'Sophomore',
  JR: 'Junior',
  SR: 'Senior',
};

// "—" for "--" and anything else that names no class.
export function className(cls: string): string {
  return CLASS_NAMES[cls] ?? '—';
}

export interface Fact {
  label: string;
  text: string;
  // Shown after the text in muted type ("· listed SF").
  note?: string;
}

export type FactsInput = Pick<
  PlayerProfile,
  'position' | 'playing' | 'class' | 'height' | 'hand' | 'hometown' | 'home_state' | 'signed' | 'draft' | 'booster'
>;

export function playerFacts(p: FactsInput): Fact[] {
  const facts: Fact[] = [];
  const position: Fact = { label: 'Position', text: p.playing ?? p.position };
  if (p.playing) position.note = `· listed ${p.position}`;
  facts.push(position);
  facts.push({ label: 'Class', text: className(p.class) });
  facts.push({ label: 'Height', text: formatHeight(p.height) });
  facts.push({ label: 'Shooting hand', text: p.hand });
  facts.push({ label: 'Hometown', text: `${p.hometown}, ${p.home_state}` });
  if (p.signed) facts.push({ label: 'Signed', text: `${p.signed[0]} · Wave ${p.signed[1]}` });
  if (p.draft) {
    const early = p.draft.early ? ' · left early' : '';
    facts.push({ label: 'Draft', text: `${p.draft.year} · ${formatDraftPick(p.draft.pick)}${early}` });
  }
  if (p.booster) {
    const span = p.booster.left === null ? `since ${p.booster.joined}` : `${p.booster.joined}\u2013${p.booster.left}`;
    facts.push({ label: 'Booster', text: `${p.booster.school} · ${span}` });
  }
  return facts;
}

// The stars tile: its label, and the ranks line when both ranks are known.
export function starsTile(
  p: Pick<PlayerProfile, 'signed' | 'position_rank' | 'national_rank' | 'recruit_position' | 'position'>,
): { label: string; sub: string | null } {
  const label = p.signed ? `Class of ${p.signed[0]}` : 'Recruit';
  const sub =
    p.position_rank !== null && p.national_rank !== null
      ? `#${p.position_rank} ${p.recruit_position ?? p.position} · #${p.national_rank} overall`
      : null;
  return { label, sub };
}

// By index in the shared rating order.
export const RATING_GROUPS: readonly RatingGroup[] = [
  { label: 'Scoring', items: [0, 1, 2, 3, 4] },
  { label: 'Playmaking', items: [5, 6, 7] },
  { label: 'Rebounding', items: [8, 9] },
  { label: 'Defense', items: [10, 11] },
  { label: 'Physical', items: [12, 13] },
];

export function noRatingsText(status: PlayerStatus): string {
  return status === 'recruit' ? 'Scouting reports are on the Recruiting screen.' : 'Not rated.';
}

// The four tiles of his latest season with games, or none when he has not played.
export function seasonTiles(
  seasons: ReadonlyArray<{ stats: { g: number; pts: number; orb: number; drb: number; ast: number; fgm: number; fga: number } }>,
): Array<{ label: string; value: string }> | null {
  const last = seasons.findLast((s) => s.stats.g > 0);
  if (!last) return null;
  const s = last.stats;
  return [
    { label: 'PPG', value: formatPerGame(s.pts, s.g) },
    { label: 'RPG', value: formatPerGame(s.orb + s.drb, s.g) },
    { label: 'APG', value: formatPerGame(s.ast, s.g) },
    { label: 'FG%', value: formatRatio(s.fgm, s.fga) },
  ];
}
