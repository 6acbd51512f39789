// The coaching career's shared words: goals, security, verdicts, pace, departures and the skill
// effects, as every career view writes them.
import type { CoachEffects, CoachSkills, GoalKind, Mandate, Pace, Security, Verdict } from '../api/index.ts';
import { applyNaming } from '../kit/index.ts';

export type { CoachEffects, GoalKind, Mandate, Pace, Security, Verdict } from '../api/index.ts';
export type Tone = 'good' | 'bad' | undefined;
// A coach's ratings with his unplaced points, as the career and the spender read them.
export type CoachSkillsView = CoachSkills;

const LONG_GOALS: Record<Exclude<GoalKind, 'net'>, string> = {
  final_four: 'Reach the National Semifinals',
  sweet_sixteen: 'Reach the Regional Semifinals',
  tournament: 'Make the National Tournament',
};
const SHORT_GOALS: Record<Exclude<GoalKind, 'net'>, string> = {
  final_four: 'National Semifinals',
  sweet_sixteen: 'Regional Semifinals',
  tournament: 'National Tournament',
};

export function goalLong(goal: Mandate['goal']): string {
  return goal.kind === 'net' ? `Finish in the NET top ${goal.net}` : applyNaming(LONG_GOALS[goal.kind]);
}
export function goalShort(goal: Mandate['goal']): string {
  return goal.kind === 'net' ? `NET top ${goal.net}` : applyNaming(SHORT_GOALS[goal.kind]);
}

export const SECURITY_LABELS: Record<Security, [string, Tone]> = {
  secure: ['Secure', 'good'],
  stable: ['Stable', undefined],
  hot_seat: ['Hot Seat', 'bad'],
  danger: ['On the Brink', 'bad'],
};
export const VERDICT_LABELS: Record<Verdict, [string, Tone]> = {
  exceeded: ['Exceeded', 'good'],
  met: ['Met', undefined],
  fell_short: ['Fell Short', 'bad'],
  failed: ['Failed', 'bad'],
};
export const PACE_LABELS: Record<Pace, [string, Tone]> = {
  ahead: ['Ahead', 'good'],
  on_track: ['On Track', undefined],
  behind: ['Behind', 'bad'],
};
export const DEPARTURE_LABELS: Record<'fired' | 'retired' | 'left', string> = {
  fired: 'Fired',
  retired: 'Retired',
  left: 'Left',
};

// The meter's zones, each from its start to the next one's.
export const SECURITY_ZONES: ReadonlyArray<{ status: Security; from: number }> = [
  { status: 'danger', from: 0 },
  { status: 'hot_seat', from: 15 },
  { status: 'stable', from: 35 },
  { status: 'secure', from: 60 },
];

export function securityZone(value: number): Security {
  let zone: Security = 'danger';
  for (const z of SECURITY_ZONES) if (value >= z.from) zone = z.status;
  return zone;
}

export function firingLine(m: Pick<Mandate, 'firing' | 'grace' | 'seasons'>): string {
  if (!m.firing) return 'Firing off';
  if (m.grace > 0) return 'Protected this season';
  return `Season ${m.seasons}`;
}

export type Skill = 'recruiting' | 'scouting' | 'development';
export const SKILLS: ReadonlyArray<{ key: Skill; label: string; line: string }> = [
  { key: 'recruiting', label: 'Recruiting', line: 'Pitch budget and card quality' },
  { key: 'scouting', label: 'Scouting', line: 'Scoutings a week' },
  { key: 'development', label: 'Development', line: 'Training picks and player growth' },
];

export const pointsLine = (n: number, tail: string) => `${n} ${n === 1 ? 'point' : 'points'} ${tail}`;

// One piece of an effect line; `up` marks a number that rises with the points being added.
export interface EffectPart {
  text: string;
  up?: boolean;
  faint?: boolean;
}

const count = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

export function effectLine(skill: Skill, now: CoachEffects, then: CoachEffects): EffectPart[] {
  const parts: EffectPart[] = [];
  if (skill === 'recruiting') {
    parts.push({ text: count(then.pitches, 'pitch a week', 'pitches a week'), up: then.pitches > now.pitches });
    parts.push({ text: ' · ' });
    parts.push({ text: `${then.budget}-point budget`, up: then.budget > now.budget });
  } else if (skill === 'scouting') {
    parts.push({ text: count(then.scouts, 'scouting a week', 'scoutings a week'), up: then.scouts > now.scouts });
  } else {
    parts.push({ text: count(then.picks, 'training pick', 'training picks'), up: then.picks > now.picks });
    parts.push({ text: ' · player growth' });
  }
  const next = then.next[SKILLS.findIndex((k) => k.key === skill)];
  if (next !== null) {
    const word = skill === 'recruiting' ? 'pitch' : skill === 'scouting' ? 'scouting' : 'pick';
    parts.push({ text: ` · next ${word} at ${next}`, faint: true });
  }
  return parts;
}
