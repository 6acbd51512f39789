// The texts and groupings of award cards: a stat line split into value and label pairs, the
// labels of the single awards, and one season's awards sorted into the lists each page shows.
import type { AwardEntry } from '../../api/history.ts';
import type { AwardKind } from '../../api/index.ts';
import { namedTexts } from '../../kit/index.ts';

export interface StatPair {
  value: string;
  label: string;
}

// "21.4 PPG · 7.1 RPG, 28-4": parts split at ", " and at a middle dot with any spaces around
// it; a part splits at its first blank into value and label; a part without one is a record
// ("W-L") when it holds a hyphen, else a value alone.
export function parseStatLine(line: string | null | undefined): StatPair[] {
  if (!line) return [];
  return line
    .split(/, |\s*·\s*/)
    .map((part) => part.trim())
    .filter((part) => part !== '')
    .map((part) => {
      const blank = part.indexOf(' ');
      if (blank > 0) return { value: part.slice(0, blank), label: part.slice(blank + 1).trim() };
      return { value: part, label: part.includes('-') ? 'W-L' : '' };
    });
}

export const SINGLE_AWARDS = ['player_of_year', 'defensive_player_of_year', 'freshman_of_year', 'sixth_man'] as const;
export type SingleAward = (typeof SINGLE_AWARDS)[number];

export const AWARD_LABELS: Readonly<Record<AwardKind, string>> = namedTexts({
  player_of_year: 'Player of the Year',
  defensive_player_of_year: 'Defensive Player of the Year',
  freshman_of_year: 'Freshman of the Year',
  sixth_man: 'Sixth Man of the Year',
  all_american: 'All-Americans',
  all_conference: 'All-Conference',
  all_defense: 'All-Defense',
  position_award: 'Position Awards',
});

export const TEAM_NAMES = ['First team', 'Second team', 'Third team'] as const;

export function teamName(team: number): string {
  return TEAM_NAMES[team - 1] ?? `Team ${team}`;
}

// The awards of one kind in one group (null: the national awards), in the command's order.
export function awardsOf(awards: readonly AwardEntry[], kind: AwardKind, conferenceId: number | null): AwardEntry[] {
  return awards.filter((a) => a.kind === kind && a.conference_id === conferenceId);
}

// The teams of a list that have picks, in team order, each with its picks.
export function awardTeams<A extends Pick<AwardEntry, 'team'>>(awards: readonly A[], teams: number): { team: number; picks: A[] }[] {
  const out: { team: number; picks: A[] }[] = [];
  for (let team = 1; team <= teams; team++) {
    const picks = awards.filter((a) => a.team === team);
    if (picks.length > 0) out.push({ team, picks });
  }
  return out;
}

// The portrait's seed: the award's face key, else "<player id>|<name>".
export function awardFaceSeed(a: Pick<AwardEntry, 'face_key' | 'player_id' | 'name'>): string {
  return a.face_key ? a.face_key : `${a.player_id}|${a.name}`;
}
