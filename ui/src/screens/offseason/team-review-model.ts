// The team review's judgements: whether the season met the mandate, how a rank reads against the
// field, the season's headline and the players who carried it.
import type { Finish, Goal, SeasonLine } from '../../api/index.ts';
import { FINISH_ORDER, finishLabel, formatPerGame, formatSigned } from '../../kit/index.ts';

export type Tone = 'good' | 'bad' | undefined;

const finishRank = (finish: Finish) => FINISH_ORDER.indexOf(finish);

// The finish each kind of goal asks for at least; a NET goal is judged on the final NET rank.
const GOAL_FINISH: Record<Exclude<Goal['kind'], 'net'>, Finish> = {
  final_four: 'final_four',
  sweet_sixteen: 'sweet_sixteen',
  tournament: 'first_four',
};

export function mandateMet(goal: Goal, finish: Finish, net: number | null): boolean {
  if (goal.kind === 'net') return net !== null && net <= goal.net;
  return finishRank(finish) >= finishRank(GOAL_FINISH[goal.kind]);
}

// The top quarter of the field reads good, the bottom quarter bad.
export function rankTone(rank: number, teams: number): Tone {
  if (rank <= Math.ceil(teams / 4)) return 'good';
  if (rank > Math.floor((3 * teams) / 4)) return 'bad';
  return undefined;
}

export function reviewHeadline(finish: Finish): string {
  if (finish === 'champion') return 'National Champions';
  if (finish === 'none') return 'No Postseason';
  return finishLabel[finish] ?? finish;
}

export function prestigeChip(before: number, after: number): { text: string; tone: Tone } {
  const change = after - before;
  if (change === 0) return { text: 'No change', tone: undefined };
  return { text: formatSigned(change), tone: change > 0 ? 'good' : 'bad' };
}

// The six with the most win shares; a player without a figure counts below every other.
export function standouts(players: readonly SeasonLine[], count = 6): SeasonLine[] {
  const ws = (p: SeasonLine) => p.ws ?? Number.NEGATIVE_INFINITY;
  return [...players].sort((a, b) => ws(b) - ws(a)).slice(0, count);
}

const perGame = (total: number, games: number) => (games === 0 ? '0.0' : formatPerGame(total, games));

export function perGameLine(p: Pick<SeasonLine, 'g' | 'pts' | 'orb' | 'drb' | 'ast'>): string {
  return `${perGame(p.pts, p.g)} PPG · ${perGame(p.orb + p.drb, p.g)} RPG · ${perGame(p.ast, p.g)} APG`;
}
