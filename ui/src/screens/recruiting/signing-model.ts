// Signing Day's rules: who picks the user first, who is still in play, the signing bar, a
// recruit's line in its two forms, the roster board and the results dialog's timing.
import type { Position, RecruitingState, RecruitRow, RecruitStanding, RosterPlayer, SigningReport, StandingProgram } from '../../api/index.ts';
import { formatOrdinal, POSITIONS } from '../../kit/index.ts';
import { midEstimate, plural } from './recruiting-model.ts';

export function leadsOf(rows: readonly RecruitRow[]): RecruitRow[] {
  return rows.filter((r) => r.leading && r.signed_with === null).sort((a, b) => b.stars - a.stars || (b.need ?? 0) - (a.need ?? 0));
}

export function waitingOf(rows: readonly RecruitRow[]): RecruitRow[] {
  return rows
    .filter((r) => r.signed_with === null && !r.leading && r.line !== null && (r.pitches > 0 || r.target))
    .sort((a, b) => a.line!.place - b.line!.place || b.stars - a.stars);
}

export interface SigningBar {
  eyebrow: string;
  heading: string;
  over: boolean;
  meter: { value: number; max: number };
  button: string;
}

export function signingBar(state: Pick<RecruitingState, 'on_board' | 'class' | 'open_slots' | 'signed'>, leads: number, picks: number): SigningBar {
  const open = state.open_slots;
  const pass = leads - picks;
  const classRank = state.class && state.class.points > 0 ? ` · Class rank ${formatOrdinal(state.class.rank)}` : '';
  let heading: string;
  if (leads > 0) heading = leads === 1 ? '1 recruit picks you first' : `${leads} recruits pick you first`;
  else heading = open > 0 ? 'No one picks you first' : 'Roster full';
  let button: string;
  if (leads === 0) button = open > 0 ? 'Next Wave' : 'Finish Signing';
  else if (picks === 0) button = 'Pass on All';
  else if (pass > 0) button = `Sign ${picks} · Pass ${pass}`;
  else button = `Sign ${picks}`;
  return {
    eyebrow: `${state.on_board.toLocaleString('en-US')} unsigned nationally${classRank}`,
    heading,
    over: picks > open,
    meter: { value: state.signed + Math.min(picks, open), max: state.signed + open },
    button,
  };
}

export const spotsOpenText = (open: number) => plural(open, 'spot open', 'spots open');

// The board's "Line" cell.
export function lineCell(r: Pick<RecruitRow, 'signed_with' | 'line'>): { kind: 'signed' | 'out' | 'ahead' | 'up'; text: string; sub: string | null; title: string | null } {
  if (r.signed_with !== null) return { kind: 'signed', text: 'Signed', sub: r.signed_with, title: null };
  const line = r.line;
  if (!line) return { kind: 'out', text: 'Out', sub: null, title: null };
  const n = line.place - 1;
  if (n === 0) {
    return {
      kind: 'up',
      text: "You're up",
      sub: line.next ? `${line.next.school} next` : null,
      title: line.next ? `${line.next.school} gets him if you pass` : null,
    };
  }
  const beyond = n - line.ahead.length;
  return {
    kind: 'ahead',
    text: `${n} ahead`,
    sub: line.ahead[0]?.school ?? null,
    title: `Ahead of you: ${line.ahead.map((a) => a.school).join(', ')}${beyond > 0 ? ` +${beyond}` : ''}`,
  };
}

export type ChainItem =
  | { kind: 'out'; count: number }
  | { kind: 'school'; school: StandingProgram }
  | { kind: 'more'; count: number }
  | { kind: 'you'; leading: boolean }
  | { kind: 'next'; school: StandingProgram; title: string };

export function chainItems(line: RecruitStanding, options: { tail?: boolean; maxAhead?: number } = {}): ChainItem[] {
  const { tail = true, maxAhead } = options;
  const items: ChainItem[] = [];
  if (line.out > 0) items.push({ kind: 'out', count: line.out });
  const listed = maxAhead === undefined ? line.ahead : line.ahead.slice(0, maxAhead);
  for (const s of listed) items.push({ kind: 'school', school: s });
  const more = line.place - 1 - listed.length;
  if (more > 0) items.push({ kind: 'more', count: more });
  items.push({ kind: 'you', leading: line.place === 1 });
  if (tail && line.next) {
    const title = line.place === 1 ? `${line.next.school} gets him if you pass` : `${line.next.school} is next behind you`;
    items.push({ kind: 'next', school: line.next, title });
  }
  return items;
}

// What changed between two lines: schools that left, schools that joined, a grown "out".
export function chainChange(before: RecruitStanding, after: RecruitStanding): { leaving: string[]; entering: string[]; bumped: boolean } {
  const was = new Set(before.ahead.map((a) => a.school));
  const now = new Set(after.ahead.map((a) => a.school));
  return {
    leaving: [...was].filter((s) => !now.has(s)),
    entering: [...now].filter((s) => !was.has(s)),
    bumped: after.out > before.out,
  };
}

export interface RosterCell {
  key: string;
  kind: 'player' | 'pick';
  rating: number;
  range: [number, number] | null;
  last: string;
  title: string;
  incoming: boolean;
  recruitId: number | null;
  cls: string;
}

export interface RosterColumn {
  pos: Position;
  cells: RosterCell[];
}

// One column per position: the rostered players and the picks together, best first.
export function rosterBoard(players: readonly RosterPlayer[], picks: readonly RecruitRow[], label: string) {
  const columns: RosterColumn[] = POSITIONS.map((pos) => {
    const cells: RosterCell[] = [
      ...players
        .filter((p) => p.position === pos)
        .map(
          (p): RosterCell => ({
            key: `p${p.id}`,
            kind: 'player',
            rating: p.ovr,
            range: null,
            last: p.last_name,
            title: `${p.first_name} ${p.last_name} · ${p.class}`,
            incoming: p.class === 'IN',
            recruitId: null,
            cls: p.class,
          }),
        ),
      ...picks
        .filter((r) => r.position === pos)
        .map(
          (r): RosterCell => ({
            key: `r${r.id}`,
            kind: 'pick',
            rating: midEstimate(r.ovr) ?? 0,
            range: r.ovr ? [r.ovr.lo, r.ovr.hi] : null,
            last: r.last_name,
            title: `${r.first_name} ${r.last_name} · ${label}`,
            incoming: true,
            recruitId: r.id,
            cls: '',
          }),
        ),
    ];
    cells.sort((a, b) => b.rating - a.rating);
    return { pos, cells };
  });
  return {
    columns,
    returning: players.filter((p) => p.class !== 'IN').length,
    signed: players.filter((p) => p.class === 'IN').length,
    picks: picks.length,
  };
}

// The results dialog's staging: when each part starts and how far apart its items come.
export function staggerStep(count: number, cap: number): number {
  return Math.min(cap, 2400 / Math.max(1, count));
}

export interface ResultsTiming {
  signees: { start: number; step: number };
  classBlock: number;
  moves: { start: number; step: number };
  lost: { start: number; step: number };
  national: { start: number; step: number };
}

export function resultsTiming(r: Pick<SigningReport, 'signed' | 'moves' | 'lost' | 'national'>, classShown: boolean): ResultsTiming {
  const s1 = staggerStep(r.signed.length, 450);
  const f = 350 + r.signed.length * s1 + (r.signed.length > 0 ? 250 : 0);
  const p = f + (classShown ? 900 : 0);
  const s2 = staggerStep(r.moves.length, 450);
  const h = p + r.moves.length * s2 + (r.moves.length > 0 ? 700 : 0);
  const s3 = staggerStep(r.lost.length, 200);
  const n = h + r.lost.length * s3 + (r.lost.length > 0 ? 300 : 0);
  return {
    signees: { start: 350, step: s1 },
    classBlock: f,
    moves: { start: p, step: s2 },
    lost: { start: h, step: s3 },
    national: { start: n, step: staggerStep(r.national.length, 140) },
  };
}

export function resultsEyebrow(r: Pick<SigningReport, 'first_wave' | 'last_wave' | 'national_count'>): string {
  const waves = r.first_wave === r.last_wave ? `Wave ${r.first_wave}` : `Waves ${r.first_wave}–${r.last_wave}`;
  return `${waves} · ${r.national_count.toLocaleString('en-US')} signed nationally`;
}

export function resultsHeading(r: Pick<SigningReport, 'signed' | 'done'>): string {
  if (r.done) return 'Signing Complete';
  return r.signed.length > 0 ? `${r.signed.length} Signed` : 'No Signings';
}

// The class block's rank change: "▲3" better, "▼2" worse, none when unchanged or new.
export function classMove(before: { rank: number; points: number }, after: { rank: number }): { text: string; up: boolean } | null {
  if (before.points <= 0 || before.rank === after.rank) return null;
  return before.rank > after.rank ? { text: `▲${before.rank - after.rank}`, up: true } : { text: `▼${after.rank - before.rank}`, up: false };
}
