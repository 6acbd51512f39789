// The awards ceremony as steps: the national awards, then the user's conference, each group the
// four individual awards, Coach of the Year and three team awards; who stands on each step; how
// a player's honours read and rank; and the memory of a ceremony already seen.
import type { AwardCeremony, AwardEntry, CoachFinalist } from '../../api/history.ts';
import type { AwardKind } from '../../api/index.ts';
import { applyNaming } from '../../kit/index.ts';
import { AWARD_LABELS, awardsOf, SINGLE_AWARDS } from '../history/award-texts.ts';

export type CeremonyKind = AwardKind | 'coach_of_year';
export const INDIVIDUAL_AWARDS = SINGLE_AWARDS;
const TEAM_AWARDS: readonly AwardKind[] = ['all_american', 'all_conference', 'all_defense', 'position_award'];

export const awardLabel = (kind: CeremonyKind) => (kind === 'coach_of_year' ? applyNaming('Coach of the Year') : AWARD_LABELS[kind]);

export type StepShape = 'individual' | 'coach' | 'team';

export interface CeremonyStep {
  index: number; // 1 to 16
  key: string; // "<conference id or n>-<kind>"
  kind: CeremonyKind;
  conferenceId: number | null;
  shape: StepShape;
  label: string;
}

export const STEP_COUNT = 16;

export function ceremonySteps(conferenceId: number): CeremonyStep[] {
  const group = (conf: number | null): CeremonyKind[] => [
    ...INDIVIDUAL_AWARDS,
    'coach_of_year',
    conf === null ? 'all_american' : 'all_conference',
    'all_defense',
    'position_award',
  ];
  const steps: CeremonyStep[] = [];
  for (const conf of [null, conferenceId]) {
    for (const kind of group(conf)) {
      steps.push({
        index: steps.length + 1,
        key: `${conf ?? 'n'}-${kind}`,
        kind,
        conferenceId: conf,
        shape: kind === 'coach_of_year' ? 'coach' : (TEAM_AWARDS as readonly string[]).includes(kind) ? 'team' : 'individual',
        label: awardLabel(kind),
      });
    }
  }
  return steps;
}

// A name is split at its last blank: everything before is the first name.
export function splitName(name: string): [string, string] {
  const at = name.lastIndexOf(' ');
  return at < 0 ? ['', name] : [name.slice(0, at), name.slice(at + 1)];
}

const byLastName = <T extends { name: string }>(list: readonly T[]) =>
  [...list].sort((a, b) => splitName(a.name)[1].localeCompare(splitName(b.name)[1]));

export interface Stage<T> {
  winner: T | null;
  // In last-name order, the winner among them; the winner alone when no finalists were kept.
  candidates: T[];
}

export function playerStage(ceremony: AwardCeremony, step: CeremonyStep): Stage<AwardEntry> {
  const winner = ceremony.awards.find((a) => a.kind === step.kind && a.conference_id === step.conferenceId) ?? null;
  const finalists = ceremony.finalists.filter((f) => f.kind === step.kind && f.conference_id === step.conferenceId);
  return { winner, candidates: byLastName(finalists.length > 0 ? finalists : winner ? [winner] : []) };
}

export function coachStage(ceremony: AwardCeremony, conferenceId: number | null): Stage<CoachFinalist> {
  const finalists = ceremony.coach_finalists.filter((c) => c.conference_id === conferenceId);
  return { winner: finalists.find((c) => c.rank === 1) ?? null, candidates: byLastName(finalists) };
}

export const teamPicks = (ceremony: AwardCeremony, kind: AwardKind, conferenceId: number | null): AwardEntry[] =>
  awardsOf(ceremony.awards, kind, conferenceId);

export function candidateCount(ceremony: AwardCeremony, step: CeremonyStep): number {
  if (step.shape === 'coach') return coachStage(ceremony, step.conferenceId).candidates.length;
  if (step.shape === 'individual') return playerStage(ceremony, step).candidates.length;
  return 0;
}

// The toolbar of a step: a winner still to announce among several, or the way on.
export interface StepControls {
  announce: boolean;
  primary: string;
}

export function stepControls(steps: readonly CeremonyStep[], at: number, candidates: number, revealed: boolean): StepControls {
  const step = steps[at - 1];
  if (step && step.shape !== 'team' && candidates > 1 && !revealed) return { announce: true, primary: 'Announce Winner' };
  const next = steps[at];
  return { announce: false, primary: next ? `Next: ${next.label}` : 'All Winners' };
}

// Orders a player's honours and the players by them: national before conference, the single
// awards first, then the team awards by their standing.
export function awardImportance(a: Pick<AwardEntry, 'kind' | 'conference_id' | 'team'>): number {
  const conference = a.conference_id !== null;
  const single = (INDIVIDUAL_AWARDS as readonly string[]).indexOf(a.kind);
  if (single >= 0) return single + (conference ? 0.5 : 0);
  switch (a.kind) {
    case 'all_american':
      return 3 + a.team;
    case 'all_conference':
      return 6.5;
    case 'all_defense':
      return 7 + (conference ? 2 : 0);
    default:
      return 8 + (conference ? 2 : 0);
  }
}

const TEAM_NAMES = ['first', 'second', 'third'];

export function honourLabel(a: Pick<AwardEntry, 'kind' | 'conference_id' | 'team' | 'slot'>, conference: string): string {
  const scope = a.conference_id === null ? 'National' : conference;
  const slot = a.slot ? `, ${a.slot}` : '';
  switch (a.kind) {
    case 'all_american':
      return applyNaming(`All-American, ${TEAM_NAMES[a.team - 1] ?? a.team} team`) + slot;
    case 'all_conference':
      return `${conference} ${applyNaming('All-Conference')}${slot}`;
    case 'all_defense':
      return `${scope} ${applyNaming('All-Defense')}${slot}`;
    case 'position_award':
      return `${scope} ${applyNaming('Position Award')}${slot}`;
    default:
      return `${scope} ${awardLabel(a.kind)}`;
  }
}

export const coachHonour = (c: Pick<CoachFinalist, 'conference_id'>) =>
  `${c.conference_id === null ? 'National' : 'Conference'} ${awardLabel('coach_of_year')}`;

const stepKeyOf = (kind: CeremonyKind, conferenceId: number | null) => `${conferenceId ?? 'n'}-${kind}`;

export interface PlayerHonours {
  player: AwardEntry;
  honours: AwardEntry[];
}

export interface ProgramHonours {
  players: PlayerHonours[];
  coach: CoachFinalist[];
}

// The user's program's winners among the steps revealed (all of them when no set is given),
// players by their best honour and then last name, each one's honours by importance.
export function programHonours(ceremony: AwardCeremony, programId: number, revealed?: ReadonlySet<string>): ProgramHonours {
  const shown = (kind: CeremonyKind, conf: number | null) => !revealed || revealed.has(stepKeyOf(kind, conf));
  const mine = ceremony.awards.filter((a) => a.program_id === programId && shown(a.kind, a.conference_id));
  const byPlayer = new Map<number, AwardEntry[]>();
  for (const a of mine) byPlayer.set(a.player_id, [...(byPlayer.get(a.player_id) ?? []), a]);
  const players = [...byPlayer.values()].map((list) => {
    const honours = [...list].sort((a, b) => awardImportance(a) - awardImportance(b));
    return { player: honours[0]!, honours };
  });
  players.sort(
    (a, b) =>
      awardImportance(a.honours[0]!) - awardImportance(b.honours[0]!) ||
      splitName(a.player.name)[1].localeCompare(splitName(b.player.name)[1]),
  );
  const coach = ceremony.coach_finalists.filter((c) => c.rank === 1 && c.program_id === programId && shown('coach_of_year', c.conference_id));
  return { players, coach };
}

export interface HonourCounts {
  honors: number;
  player: number;
  all_american: number;
  all_conference: number;
  all_defense: number;
  position_award: number;
}

export function honourCounts(honours: ProgramHonours): HonourCounts {
  const all = honours.players.flatMap((p) => p.honours);
  const of = (kind: AwardKind) => all.filter((a) => a.kind === kind).length;
  return {
    honors: all.length + honours.coach.length,
    player: all.filter((a) => !TEAM_AWARDS.includes(a.kind)).length,
    all_american: of('all_american'),
    all_conference: of('all_conference'),
    all_defense: of('all_defense'),
    position_award: of('position_award'),
  };
}

// The conference's abbreviation as the awards carry it (the ceremony itself names it in full).
export function conferenceAbbrev(ceremony: AwardCeremony): string {
  const entry = [...ceremony.awards, ...ceremony.finalists].find((a) => a.conference_id === ceremony.conference_id && a.conference);
  return entry?.conference ?? ceremony.conference;
}

export const shownKey = (saveId: string, year: number) => `awards-shown:${saveId}:${year}`;
