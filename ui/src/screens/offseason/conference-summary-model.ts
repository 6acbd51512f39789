// The conference summary's readings of a row: how far it moved in the payout ranking, what its
// payout and prestige did, its membership and season texts; the spotlights over all rows; and
// the promotion page's hero for the user's tier.
import type { ConferenceSummaryRow, Promotions, TierMover } from '../../api/index.ts';
import { applyNaming, finishLabel, formatMoney, formatOrdinal, formatSigned } from '../../kit/index.ts';

export type Tone = 'good' | 'bad' | undefined;

export function rankMove(row: Pick<ConferenceSummaryRow, 'rank' | 'rank_before'>): number {
  return row.rank === null || row.rank_before === null ? 0 : row.rank_before - row.rank;
}

// Null when either year has no payout: a change from nothing is no raise.
export function payoutChange(row: Pick<ConferenceSummaryRow, 'payout' | 'payout_before'>): number | null {
  return row.payout === null || row.payout_before === null ? null : row.payout - row.payout_before;
}

export function prestigeChange(row: Pick<ConferenceSummaryRow, 'prestige' | 'prestige_before'>): number {
  return row.prestige === null || row.prestige_before === null ? 0 : row.prestige - row.prestige_before;
}

export interface MoveBadge {
  text: string;
  label?: string;
  tone: Tone;
}

export function moveBadge(row: Pick<ConferenceSummaryRow, 'rank' | 'rank_before'>): MoveBadge | null {
  if (row.rank === null) return { text: 'Out', tone: 'bad' };
  if (row.rank_before === null) return { text: 'New', tone: undefined };
  const n = rankMove(row);
  if (n > 0) return { text: `↑ ${n}`, label: `Up ${n}`, tone: 'good' };
  if (n < 0) return { text: `↓ ${-n}`, label: `Down ${-n}`, tone: 'bad' };
  return null;
}

export function membersText(row: Pick<ConferenceSummaryRow, 'members' | 'members_before' | 'rank_before'>): string {
  const count =
    row.members_before > 0 && row.members_before !== row.members
      ? `${row.members_before} → ${row.members} schools`
      : `${row.members} schools`;
  return row.rank_before === null ? count : `${count} · ${formatOrdinal(row.rank_before)} last year`;
}

// The season column's parts, in the order shown; `champion` marks the title with a trophy.
export interface SeasonParts {
  none: boolean;
  bids: string;
  semifinals: string | null;
  champion: boolean;
  best: string | null;
}

export function seasonParts(row: Pick<ConferenceSummaryRow, 'members_before' | 'bids' | 'final_four' | 'best_finish'>): SeasonParts {
  if (row.members_before === 0) return { none: true, bids: '', semifinals: null, champion: false, best: null };
  const champion = row.best_finish === 'champion';
  const plain = row.best_finish === 'none' || row.best_finish === 'conference';
  return {
    none: false,
    bids: `${row.bids} ${row.bids === 1 ? 'bid' : 'bids'}`,
    semifinals: row.final_four > 0 ? applyNaming(`${row.final_four} National Semifinals`) : null,
    champion,
    best: champion || plain ? null : `Best: ${finishLabel[row.best_finish] ?? row.best_finish}`,
  };
}

// The payout bars share one scale: the largest payout of either year.
export function payoutScale(rows: readonly Pick<ConferenceSummaryRow, 'payout' | 'payout_before'>[]): number {
  let top = 0;
  for (const r of rows) top = Math.max(top, r.payout ?? 0, r.payout_before ?? 0);
  return top;
}

export interface Spotlight {
  row: ConferenceSummaryRow;
  text: string;
}

export interface Spotlights {
  climb: Spotlight | null;
  raise: Spotlight | null;
  cut: Spotlight | null;
}

// The strongest of each kind; the first in ranking order wins a tie.
function strongest(rows: readonly ConferenceSummaryRow[], score: (r: ConferenceSummaryRow) => number | null): ConferenceSummaryRow | null {
  let best: ConferenceSummaryRow | null = null;
  let top = 0;
  for (const r of rows) {
    const s = score(r);
    if (s !== null && s > top) {
      best = r;
      top = s;
    }
  }
  return best;
}

export function spotlights(rows: readonly ConferenceSummaryRow[]): Spotlights {
  const ranked = rows.filter((r) => r.rank !== null);
  const climb = strongest(ranked, rankMove);
  const raise = strongest(rows, payoutChange);
  const cut = strongest(rows, (r) => {
    const c = payoutChange(r);
    return c === null ? null : -c;
  });
  const money = (r: ConferenceSummaryRow) => `${formatMoney(payoutChange(r) ?? 0, { sign: true })} per school`;
  return {
    climb: climb && { row: climb, text: `↑ ${rankMove(climb)} to ${formatOrdinal(climb.rank ?? 0)}` },
    raise: raise && { row: raise, text: money(raise) },
    cut: cut && { row: cut, text: money(cut) },
  };
}

export const prestigeText = (p: number | null) => (p === null ? '—' : p.toFixed(1));

export function prestigeNote(row: Pick<ConferenceSummaryRow, 'prestige' | 'prestige_before'>): string {
  if (row.prestige_before === null) return 'No season baseline';
  return `${formatSigned(prestigeChange(row), 1)} from ${row.prestige_before.toFixed(1)}`;
}

// The user's tier on the promotion page: where he goes, or that he stays.
export interface PromotionHero {
  tier: Promotions['tiers'][number];
  headline: string;
  mover: TierMover | null;
  tone: Tone;
}

export function promotionHero(promotions: Promotions, programId: number): PromotionHero | null {
  const tier = promotions.tiers.find((t) => t.conference_id === promotions.home);
  if (!tier) return null;
  const up = tier.promoted.find((m) => m.program_id === programId);
  if (up) return { tier, headline: `Promoted to ${up.to}`, mover: up, tone: 'good' };
  const down = tier.relegated.find((m) => m.program_id === programId);
  if (down) return { tier, headline: `Relegated to ${down.to}`, mover: down, tone: 'bad' };
  return { tier, headline: `Staying in ${tier.abbrev}`, mover: null, tone: undefined };
}

export const moverPlace = (m: TierMover, abbrev: string) => `${formatOrdinal(m.conf_rank)} in the ${abbrev} · ${m.conf_w}-${m.conf_l}`;

export const moverLine = (m: TierMover) =>
  `${formatOrdinal(m.conf_rank)} · ${m.conf_w}-${m.conf_l}${m.net_rank === null ? '' : ` · NET ${m.net_rank}`}`;
