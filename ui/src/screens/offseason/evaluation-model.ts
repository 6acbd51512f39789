// The board's verdict in words: the band over the evaluation, the tiles' texts, the signed
// grades, and the facts of an invitation or a job offer.
import type { EvaluationView, InviteOption, InviteView, JobOffer } from '../../api/index.ts';
import { finishLabel, formatMoney, formatOrdinal, formatSigned, MINUS } from '../../kit/index.ts';
import { goalShort, SECURITY_LABELS, VERDICT_LABELS, type Tone } from '../../shell/mandate-labels.ts';

export type { Tone } from '../../shell/mandate-labels.ts';

// "+" or "−" and one decimal; zero reads "+0.0".
export function signedTenth(value: number): string {
  const text = Math.abs(value).toFixed(1);
  return (value < 0 && Number(text) !== 0 ? MINUS : '+') + text;
}

export const gradeTone = (g: number): Tone => (g >= 0 ? 'good' : 'bad');

export interface GradePart {
  text: string;
  tone: Tone;
}

export function gradeParts(grades: readonly (number | null)[]): GradePart[] {
  return grades.map((g) => (g === null ? { text: '—', tone: undefined } : { text: signedTenth(g), tone: gradeTone(g) }));
}

const SEASONS = (n: number) => `${n} ${n === 1 ? 'season' : 'seasons'}`;

export interface VerdictBand {
  tone: Tone;
  headline: string;
  sentence: string;
}

const VERDICT_SENTENCES: Record<EvaluationView['verdict'], string> = {
  exceeded: 'Beat the mandate.',
  met: 'Met the mandate.',
  fell_short: 'Short of the mandate.',
  failed: 'Well short of the mandate.',
};

export function verdictBand(e: Pick<EvaluationView, 'moved_to' | 'fired' | 'verdict' | 'seasons' | 'school' | 'status' | 'firing'>): VerdictBand {
  if (e.moved_to !== null) return { tone: 'good', headline: 'New Job', sentence: `Hired by ${e.moved_to}.` };
  if (e.fired) return { tone: 'bad', headline: 'Fired', sentence: `Fired after ${SEASONS(e.seasons)} at ${e.school}.` };
  const [headline] = VERDICT_LABELS[e.verdict];
  const tone: Tone = e.verdict === 'exceeded' ? 'good' : e.verdict === 'met' ? undefined : 'bad';
  let warning = '';
  if (e.status === 'danger') warning = e.firing ? ' Next miss is a firing.' : ' Security at the bottom.';
  else if (e.status === 'hot_seat') warning = ' On the hot seat.';
  return { tone, headline, sentence: VERDICT_SENTENCES[e.verdict] + warning };
}

export const whole = (v: number | null) => (v === null ? '—' : String(Math.round(v)));

export function mandateSub(e: Pick<EvaluationView, 'finish' | 'net'>): string {
  const parts = [e.finish === 'none' ? '' : (finishLabel[e.finish] ?? ''), e.net === null ? '' : `NET ${formatOrdinal(e.net)}`].filter(Boolean);
  return parts.length > 0 ? parts.join(' · ') : 'No postseason';
}

export const mandateValue = (e: Pick<EvaluationView, 'goal'>) => goalShort(e.goal);

export interface RecruitingTile {
  value: string;
  sub: string;
  grade: GradePart | null;
}

export function recruitingTile(e: Pick<EvaluationView, 'class_rank' | 'expected_class_rank' | 'recruiting'>): RecruitingTile {
  const value = e.class_rank === null ? '—' : `${formatOrdinal(e.class_rank)} class`;
  if (e.class_rank === null || e.expected_class_rank === null) return { value, sub: 'Not your class', grade: null };
  const r = e.recruiting ?? 0;
  const grade = r !== 0 ? { text: signedTenth(r), tone: (r > 0 ? 'good' : 'bad') as Tone } : null;
  return { value, sub: `Expected ${formatOrdinal(e.expected_class_rank)}`, grade };
}

// The sub line is the change since before alone ("+6", "−4"); the meter below shows both ends.
export function securityTile(e: Pick<EvaluationView, 'security' | 'security_before' | 'status'>): { value: string; tone: Tone; sub: string; subTone: Tone } {
  const [name, tone] = SECURITY_LABELS[e.status];
  const change = e.security - e.security_before;
  return { value: `${e.security} ${name}`, tone, sub: change === 0 ? 'No change' : formatSigned(change), subTone: change > 0 ? 'good' : change < 0 ? 'bad' : undefined };
}

// Without invitations: when the next can come, or why none came.
export function noInvitesText(invites: Pick<InviteView, 'next' | 'champion'>): string {
  if (invites.next !== null) return `No invites until ${invites.next}.`;
  return invites.champion ? 'No invites.' : 'Win the conference to draw invites.';
}

export const showInvites = (e: Pick<EvaluationView, 'invites' | 'fired'>) => e.invites.on && !e.fired;

export const exitFeeText = (fee: number) => `${formatMoney(fee / 5)} a year × 5`;

export const inviteBand = (i: Pick<InviteOption, 'members' | 'prestige'>) => `${i.members} schools · Prestige ${i.prestige.toFixed(1)}`;

export const offersTitle = (e: Pick<EvaluationView, 'fired' | 'moved_to'>) => (e.fired && e.moved_to === null ? 'Offers · Take one to continue' : 'Offers');

const OPENINGS: Record<JobOffer['opened'], string> = { fired: 'Coach fired', retired: 'Coach retired', left: 'Coach left' };
export const openingText = (o: Pick<JobOffer, 'opened'>) => OPENINGS[o.opened];

export const lastSeasonText = (o: Pick<JobOffer, 'w' | 'l' | 'finish'>) =>
  `${o.w}-${o.l}${o.finish === 'none' ? '' : ` · ${finishLabel[o.finish] ?? o.finish}`}`;
