// The roster's orders, groups and texts: which player the card shows, what each group holds and
// the line under a player's name on his card.
import type { Position, RosterPlayer } from '../../api/index.ts';
import { formatHeight, gradeRank } from '../../kit/format.ts';
import { POSITIONS } from '../../kit/labels.ts';

export const CLASS_NAMES: Readonly<Record<string, string>> = {
  IN: 'Incoming',
  FR: 'Freshman',
  SO: 'Sophomore',
  JR: 'Junior',
  SR: 'Senior',
  '--': '',
};

const CLASS_ORDER = ['IN', 'FR', 'SO', 'JR', 'SR'];

// PG first, C last; anything else after them.
export function positionRank(pos: string): number {
  const at = (POSITIONS as readonly string[]).indexOf(pos);
  return at < 0 ? POSITIONS.length : at;
}

// Incoming players first, seniors last, players without a class after them.
export function classRank(code: string): number {
  const at = CLASS_ORDER.indexOf(code);
  return at < 0 ? CLASS_ORDER.length : at;
}

export function lastNameKey(p: Pick<RosterPlayer, 'first_name' | 'last_name'>): string {
  return `${p.last_name} ${p.first_name}`;
}

// The sort values of the roster table's own columns (the ratings sort by their value).
export const ROSTER_SORTS = {
  pos: (p: Pick<RosterPlayer, 'position'>) => positionRank(p.position),
  name: lastNameKey,
  yr: (p: Pick<RosterPlayer, 'class'>) => classRank(p.class),
  ht: (p: Pick<RosterPlayer, 'height'>) => p.height,
  ovr: (p: Pick<RosterPlayer, 'ovr'>) => p.ovr,
  pot: (p: Pick<RosterPlayer, 'potential'>) => gradeRank(p.potential),
} as const;

export type RosterGroup = 'all' | Position;

export function groupPlayers<P extends Pick<RosterPlayer, 'position'>>(players: readonly P[], group: RosterGroup): P[] {
  return group === 'all' ? [...players] : players.filter((p) => p.position === group);
}

export function groupOptions(players: readonly Pick<RosterPlayer, 'position'>[]): { value: RosterGroup; label: string; count: number }[] {
  return [
    { value: 'all', label: 'All', count: players.length },
    ...POSITIONS.map((pos) => ({ value: pos, label: pos, count: players.filter((p) => p.position === pos).length })),
  ];
}

// The clicked player while he is listed, else the listed player with the highest overall (the
// first of them on a tie); none without players.
export function selectedPlayer<P extends Pick<RosterPlayer, 'id' | 'ovr'>>(listed: readonly P[], clickedId: number | null): P | null {
  const clicked = clickedId === null ? undefined : listed.find((p) => p.id === clickedId);
  if (clicked) return clicked;
  let best: P | null = null;
  for (const p of listed) if (best === null || p.ovr > best.ovr) best = p;
  return best;
}

export function cardFacts(p: Pick<RosterPlayer, 'class' | 'height' | 'hand' | 'hometown' | 'home_state'>): string {
  const home = [p.hometown, p.home_state].filter(Boolean).join(', ');
  return [CLASS_NAMES[p.class] ?? '', p.height > 0 ? formatHeight(p.height) : '', p.hand ? `${p.hand} hand` : '', home]
    .filter(Boolean)
    .join(' · ');
}
