// Team figures of a game: box totals from the lines, and four figures that need the plays (how
// each possession began), with the comparison rows of the two sides.
import type { LiveBoxLine, Play } from '../../api/game_day.ts';
import { formatRatio } from '../../kit/format.ts';
import { playPoints } from './game-flow-runs.ts';

export interface TeamFigures {
  fgm: number;
  fga: number;
  tpm: number;
  tpa: number;
  ftm: number;
  fta: number;
  orb: number;
  reb: number;
  ast: number;
  tov: number;
  stl: number;
  blk: number;
  bench: number;
  paint: number;
  secondChance: number;
  offTurnovers: number;
  fastBreak: number;
}

type Start = 'none' | 'turnover' | 'second' | 'miss' | 'make';

function totals(lines: readonly LiveBoxLine[]): TeamFigures {
  const sum = (f: (l: LiveBoxLine) => number) => lines.reduce((t, l) => t + f(l), 0);
  return {
    fgm: sum((l) => l.fgm),
    fga: sum((l) => l.fga),
    tpm: sum((l) => l.tpm),
    tpa: sum((l) => l.tpa),
    ftm: sum((l) => l.ftm),
    fta: sum((l) => l.fta),
    orb: sum((l) => l.orb),
    reb: sum((l) => l.orb + l.drb),
    ast: sum((l) => l.ast),
    tov: sum((l) => l.tov),
    stl: sum((l) => l.stl),
    blk: sum((l) => l.blk),
    bench: sum((l) => (l.started ? 0 : l.pts)),
    paint: 0,
    secondChance: 0,
    offTurnovers: 0,
    fastBreak: 0,
  };
}

export function teamFigures(lines: readonly [readonly LiveBoxLine[], readonly LiveBoxLine[]], plays: readonly Play[]): [TeamFigures, TeamFigures] {
  const figures: [TeamFigures, TeamFigures] = [totals(lines[0]), totals(lines[1])];
  const start: [Start, Start] = ['none', 'none'];
  for (const play of plays) {
    const side = play.team === 1 ? 1 : 0;
    const other = side === 1 ? 0 : 1;
    switch (play.kind) {
      case 'jump':
      case 'period_end':
        start[0] = 'none';
        start[1] = 'none';
        break;
      case 'turnover':
        start[other] = 'turnover';
        break;
      case 'rebound':
        start[side] = play.offensive ? 'second' : 'miss';
        break;
      case 'shot':
      case 'free_throw': {
        const points = playPoints(play);
        if (points === 0) break;
        const f = figures[side];
        if (start[side] === 'turnover') f.offTurnovers += points;
        if (start[side] === 'second') f.secondChance += points;
        if (play.kind === 'shot' && play.zone === 'rim') f.paint += points;
        if (play.kind === 'shot' && play.set === 'transition') f.fastBreak += points;
        start[other] = 'make';
        break;
      }
    }
  }
  return figures;
}

export interface ComparisonRow {
  label: string;
  away: string;
  home: string;
  // The side with the better value, or null when level.
  better: 0 | 1 | null;
}

export function comparisonRows([a, h]: readonly [TeamFigures, TeamFigures]): ComparisonRow[] {
  const rows: ComparisonRow[] = [];
  const better = (x: number, y: number, lower = false): 0 | 1 | null => (x === y ? null : x > y !== lower ? 0 : 1);
  const pct = (label: string, made: (f: TeamFigures) => number, att: (f: TeamFigures) => number) =>
    rows.push({
      label,
      away: formatRatio(made(a), att(a)),
      home: formatRatio(made(h), att(h)),
      better: better(made(a) / Math.max(1, att(a)), made(h) / Math.max(1, att(h))),
    });
  const count = (label: string, value: (f: TeamFigures) => number, lower = false) =>
    rows.push({ label, away: String(value(a)), home: String(value(h)), better: better(value(a), value(h), lower) });
  pct('FG%', (f) => f.fgm, (f) => f.fga);
  pct('3P%', (f) => f.tpm, (f) => f.tpa);
  count('3PM', (f) => f.tpm);
  pct('FT%', (f) => f.ftm, (f) => f.fta);
  count('REB', (f) => f.reb);
  count('ORB', (f) => f.orb);
  count('AST', (f) => f.ast);
  count('TOV', (f) => f.tov, true);
  count('STL', (f) => f.stl);
  count('BLK', (f) => f.blk);
  count('Points in the paint', (f) => f.paint);
  count('Second-chance points', (f) => f.secondChance);
  count('Points off turnovers', (f) => f.offTurnovers);
  count('Fast-break points', (f) => f.fastBreak);
  count('Bench points', (f) => f.bench);
  return rows;
}
