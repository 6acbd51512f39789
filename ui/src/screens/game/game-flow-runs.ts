// Game-flow figures from the scoring plays: ties, lead changes, largest leads and the current run.
import type { Play } from '../../api/game_day.ts';

// Points a play put on the board: 3 for a made three, 2 for another made shot, 1 for a made free throw.
export function playPoints(play: Play): number {
  if (!play.made) return 0;
  if (play.kind === 'shot') return play.zone === 'three' ? 3 : 2;
  if (play.kind === 'free_throw') return 1;
  return 0;
}

export interface Run {
  side: number;
  for: number;
  against: number;
}

export interface GameFlow {
  ties: number;
  leadChanges: number;
  // Largest lead of each side, away then home.
  largest: [number, number];
  // The run on now, or null (only when its side scored last).
  run: Run | null;
}

// Walking back from the latest score, the stretch with the widest margin of at least 7 in which the
// trailing side scored no more than 4.
export function currentRun(scores: ReadonlyArray<{ side: number; points: number }>): Run | null {
  const latest = scores[scores.length - 1];
  if (!latest) return null;
  const sum = [0, 0];
  let best: Run | null = null;
  for (let j = scores.length - 1; j >= 0; j--) {
    const s = scores[j]!;
    sum[s.side] = sum[s.side]! + s.points;
    const leader = sum[1]! > sum[0]! ? 1 : 0;
    const lead = sum[leader]!;
    const other = sum[1 - leader]!;
    if (other > 4) break;
    if (lead >= 7 && lead - other >= 7 && (best === null || lead - other > best.for - best.against)) {
      best = { side: leader, for: lead, against: other };
    }
  }
  return best && best.side === latest.side ? best : null;
}

export function gameFlow(plays: readonly Play[]): GameFlow {
  let ties = 0;
  let leadChanges = 0;
  const largest: [number, number] = [0, 0];
  let sign = 0;
  const scores: Array<{ side: number; points: number }> = [];
  for (const play of plays) {
    const points = playPoints(play);
    if (points === 0) continue;
    scores.push({ side: play.team, points });
    const margin = play.score[1] - play.score[0];
    const now = Math.sign(margin);
    if (now === 0) ties++;
    else if (sign !== 0 && now !== sign) leadChanges++;
    sign = now;
    if (margin > largest[1]) largest[1] = margin;
    if (-margin > largest[0]) largest[0] = -margin;
  }
  return { ties, leadChanges, largest, run: currentRun(scores) };
}

export function runText(run: Run, schools: readonly [string, string]): string {
  return `${schools[run.side]} on a ${run.for}-${run.against} run`;
}
