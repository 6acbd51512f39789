// The rows of the play-by-play feed: the latest 120 listed plays, newest first.
import type { Play } from '../../api/game_day.ts';
import { clockText, periodName } from './game-time.ts';
import { narratePlay, type Players } from './narration.ts';

export const FEED_LIMIT = 120;

export interface FeedRow {
  index: number;
  when: string;
  text: string;
  leadChange: boolean;
  score: string;
  // The side that scored, for its colours; null when nothing went in.
  scorer: number | null;
  periodEnd: boolean;
}

const isScore = (p: Play) => p.made && (p.kind === 'shot' || p.kind === 'free_throw');

// The plays the feed lists: all of them, or only made shots and made free throws.
export function listedPlays(plays: readonly Play[], scoringOnly: boolean): number[] {
  const out: number[] = [];
  plays.forEach((p, i) => {
    if (!scoringOnly || isScore(p)) out.push(i);
  });
  return out;
}

// The sign of home minus away changes against the play before in the whole list, neither level.
export function isLeadChange(plays: readonly Play[], i: number): boolean {
  const prev = plays[i - 1];
  const play = plays[i];
  if (!prev || !play) return false;
  const before = Math.sign(prev.score[1] - prev.score[0]);
  const after = Math.sign(play.score[1] - play.score[0]);
  return before !== 0 && after !== 0 && before !== after;
}

export function feedRows(plays: readonly Play[], scoringOnly: boolean, players: Players, schools: readonly [string, string]): FeedRow[] {
  return listedPlays(plays, scoringOnly)
    .slice(-FEED_LIMIT)
    .reverse()
    .map((i) => {
      const p = plays[i]!;
      return {
        index: i,
        when: `${periodName(p.period)} ${clockText(p.clock)}`,
        text: narratePlay(plays, i, players, schools),
        leadChange: isLeadChange(plays, i),
        score: `${p.score[0]}-${p.score[1]}`,
        scorer: isScore(p) ? p.team : null,
        periodEnd: p.kind === 'period_end',
      };
    });
}
