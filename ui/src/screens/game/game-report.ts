// The halftime and final report: line score, leaders, the game-flow line and the turning points.
import type { GameDayView, LiveBoxLine, Play } from '../../api/game_day.ts';
import { gameFlow } from './game-flow-runs.ts';
import { clockText, periodColumn, periodShort } from './game-time.ts';
import { lastName, narratePlay, type Players } from './narration.ts';

export interface LineScoreRow {
  periods: Array<number | null>;
  total: number;
}

export interface ReportLineScore {
  columns: string[]; // the period columns, then "T"
  rows: [LineScoreRow, LineScoreRow];
}

// At halftime one column; at the end one per period played.
export function reportLineScore(view: GameDayView, final: boolean): ReportLineScore {
  const teams = view.state.teams;
  const played = final ? Math.max(2, teams[0].periods.length, teams[1].periods.length) : 1;
  const columns = Array.from({ length: played }, (_, k) => periodColumn(k + 1));
  const row = (side: 0 | 1): LineScoreRow => ({
    periods: columns.map((_, k) => teams[side].periods[k] ?? null),
    total: final ? teams[side].points : (teams[side].periods[0] ?? teams[side].points),
  });
  return { columns: [...columns, 'T'], rows: [row(0), row(1)] };
}

// "<last name> <n> PTS", "... REB", "... AST": the highest value, the earlier line on ties, above 0.
export function teamLeaders(lines: readonly LiveBoxLine[], players: Players): string[] {
  const out: string[] = [];
  const stats: Array<[string, (l: LiveBoxLine) => number]> = [
    ['PTS', (l) => l.pts],
    ['REB', (l) => l.orb + l.drb],
    ['AST', (l) => l.ast],
  ];
  for (const [label, value] of stats) {
    let best: LiveBoxLine | null = null;
    for (const l of lines) if (value(l) > 0 && (best === null || value(l) > value(best))) best = l;
    if (best) out.push(`${lastName(players, best.player_id)} ${value(best)} ${label}`);
  }
  return out;
}

export function flowLine(plays: readonly Play[], schools: readonly [string, string]): string {
  const flow = gameFlow(plays);
  return `${flow.leadChanges} lead changes · ${flow.ties} ties · Largest lead ${schools[0]} ${flow.largest[0]}, ${schools[1]} ${flow.largest[1]}`;
}

export interface TurningPoint {
  index: number;
  when: string; // "2nd · 1:04"
  text: string;
  side: 0 | 1; // the side it helped
  swing: string; // "+12%"
}

// The three shots, turnovers or free throws that moved the home side's win chance the most.
export function turningPoints(view: GameDayView): TurningPoint[] {
  const { plays, win } = view.state;
  const schools: [string, string] = [view.teams[0].school, view.teams[1].school];
  const swings: Array<{ index: number; swing: number }> = [];
  plays.forEach((p, i) => {
    if (p.kind !== 'shot' && p.kind !== 'turnover' && p.kind !== 'free_throw') return;
    swings.push({ index: i, swing: (win[i + 1] ?? 0.5) - (win[i] ?? 0.5) });
  });
  swings.sort((x, y) => Math.abs(y.swing) - Math.abs(x.swing));
  return swings.slice(0, 3).map(({ index, swing }) => {
    const p = plays[index]!;
    return {
      index,
      when: `${periodShort(p.period)} · ${clockText(p.clock)}`,
      text: narratePlay(plays, index, view.players, schools),
      side: swing > 0 ? 1 : 0,
      swing: `+${Math.round(Math.abs(swing) * 100)}%`,
    };
  });
}
