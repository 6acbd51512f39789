// The figures of the three stat tables, each as the text shown and the value it sorts by, so a
// cell with nothing to show still sorts in a fixed place.
import type { Real, SeasonLine } from '../../api/index.ts';
import { formatPerGame, formatRatio, formatSigned, formatTenths, MINUS } from '../../kit/format.ts';

export type StatGroup = 'per_game' | 'totals' | 'advanced';

export interface StatCell {
  text: string;
  sort: number;
}

export interface StatSpec {
  key: string;
  label: string;
  title: string;
  cell: (line: SeasonLine) => StatCell;
}

const EMPTY = '---';
// Lower than any figure, so empty rates sort last when highest comes first.
const LOWEST = Number.NEGATIVE_INFINITY;

export function countCell(value: number): StatCell {
  return { text: String(value), sort: value };
}

export function ratioCell(made: number, attempted: number): StatCell {
  if (attempted === 0) return { text: EMPTY, sort: -1 };
  return { text: formatRatio(made, attempted), sort: made / attempted };
}

export function perGameCell(total: number, games: number): StatCell {
  return { text: formatPerGame(total, games), sort: games === 0 ? 0 : total / games };
}

export type RateFormat = 'avg' | 'pct100' | 'per40' | 'decimal';

function fixed(value: number, digits: number): string {
  const text = Math.abs(value).toFixed(digits);
  return value < 0 && Number(text) !== 0 ? MINUS + text : text;
}

export function formatRate(value: number, format: RateFormat): string {
  if (format === 'avg') {
    const text = fixed(value, 3);
    return text.startsWith('0.') ? text.slice(1) : text;
  }
  return fixed(value, format === 'decimal' ? 2 : 1);
}

// A rate needs a positive divisor; an unknown part (a non-finite figure) leaves it empty too.
export function rateCell(numerator: Real, divisor: Real, format: RateFormat): StatCell {
  if (numerator === null || divisor === null || !(divisor > 0)) return { text: EMPTY, sort: LOWEST };
  const value = numerator / divisor;
  return { text: formatRate(value, format), sort: value };
}

// One decimal, with anything that would show as -0.0 or 0.0 shown as 0.0.
export function tenthsCell(value: Real): StatCell {
  if (value === null) return { text: EMPTY, sort: LOWEST };
  return { text: formatTenths(value), sort: value };
}

const minutes = (l: SeasonLine): number => l.min ?? 0;
const rebounds = (l: SeasonLine): number => l.orb + l.drb;
const plays = (l: SeasonLine): number => l.fga + 0.44 * l.fta;

function spec(key: string, label: string, title: string, cell: (l: SeasonLine) => StatCell): StatSpec {
  return { key, label, title, cell };
}

const count = (key: string, label: string, title: string, value: (l: SeasonLine) => number) =>
  spec(key, label, title, (l) => countCell(value(l)));
const perGame = (key: string, label: string, title: string, value: (l: SeasonLine) => number) =>
  spec(key, label, title, (l) => perGameCell(value(l), l.g));
const per40 = (key: string, label: string, title: string, value: (l: SeasonLine) => number) =>
  spec(key, label, title, (l) => rateCell(40 * value(l), minutes(l), 'per40'));
const tenths = (key: string, label: string, title: string, value: (l: SeasonLine) => Real) =>
  spec(key, label, title, (l) => tenthsCell(value(l)));

const games = count('g', 'G', 'Games', (l) => l.g);
const started = count('gs', 'GS', 'Games started', (l) => l.gs);
const roundedMinutes = count('min', 'MIN', 'Minutes', (l) => Math.round(minutes(l)));

export const STAT_SPECS: Readonly<Record<StatGroup, readonly StatSpec[]>> = {
  per_game: [
    games,
    started,
    perGame('min', 'MIN', 'Minutes per game', minutes),
    perGame('pts', 'PTS', 'Points per game', (l) => l.pts),
    perGame('reb', 'REB', 'Rebounds per game', rebounds),
    perGame('ast', 'AST', 'Assists per game', (l) => l.ast),
    perGame('stl', 'STL', 'Steals per game', (l) => l.stl),
    perGame('blk', 'BLK', 'Blocks per game', (l) => l.blk),
    perGame('tov', 'TOV', 'Turnovers per game', (l) => l.tov),
    perGame('fgm', 'FGM', 'Field goals made per game', (l) => l.fgm),
    perGame('fga', 'FGA', 'Field goals attempted per game', (l) => l.fga),
    spec('fg_pct', 'FG%', 'Field goal pct', (l) => ratioCell(l.fgm, l.fga)),
    perGame('tpm', '3PM', 'Threes made per game', (l) => l.tpm),
    perGame('tpa', '3PA', 'Threes attempted per game', (l) => l.tpa),
    spec('tp_pct', '3P%', 'Three-point pct', (l) => ratioCell(l.tpm, l.tpa)),
    perGame('ftm', 'FTM', 'Free throws made per game', (l) => l.ftm),
    perGame('fta', 'FTA', 'Free throws attempted per game', (l) => l.fta),
    spec('ft_pct', 'FT%', 'Free throw pct', (l) => ratioCell(l.ftm, l.fta)),
    perGame('pf', 'PF', 'Personal fouls per game', (l) => l.pf),
  ],
  totals: [
    games,
    started,
    roundedMinutes,
    count('pts', 'PTS', 'Points', (l) => l.pts),
    count('fgm', 'FGM', 'Field goals made', (l) => l.fgm),
    count('fga', 'FGA', 'Field goals attempted', (l) => l.fga),
    spec('fg_pct', 'FG%', 'Field goal pct', (l) => ratioCell(l.fgm, l.fga)),
    count('tpm', '3PM', 'Threes made', (l) => l.tpm),
    count('tpa', '3PA', 'Threes attempted', (l) => l.tpa),
    spec('tp_pct', '3P%', 'Three-point pct', (l) => ratioCell(l.tpm, l.tpa)),
    count('ftm', 'FTM', 'Free throws made', (l) => l.ftm),
    count('fta', 'FTA', 'Free throws attempted', (l) => l.fta),
    spec('ft_pct', 'FT%', 'Free throw pct', (l) => ratioCell(l.ftm, l.fta)),
    count('orb', 'ORB', 'Offensive rebounds', (l) => l.orb),
    count('drb', 'DRB', 'Defensive rebounds', (l) => l.drb),
    count('reb', 'REB', 'Rebounds', rebounds),
    count('ast', 'AST', 'Assists', (l) => l.ast),
    count('stl', 'STL', 'Steals', (l) => l.stl),
    count('blk', 'BLK', 'Blocks', (l) => l.blk),
    count('tov', 'TOV', 'Turnovers', (l) => l.tov),
    count('pf', 'PF', 'Personal fouls', (l) => l.pf),
    spec('pm', `+/${MINUS}`, 'Plus-minus', (l) => ({ text: formatSigned(l.pm), sort: l.pm })),
  ],
  advanced: [
    games,
    roundedMinutes,
    spec('ts', 'TS%', 'True shooting: points per two shot attempts, free throws at 0.44', (l) => rateCell(l.pts, 2 * plays(l), 'avg')),
    spec('efg', 'eFG%', 'Effective field goal percentage: threes count 1.5', (l) => rateCell(l.fgm + 0.5 * l.tpm, l.fga, 'avg')),
    spec('tpar', '3PAr', 'Share of field goal attempts from three', (l) => rateCell(l.tpa, l.fga, 'avg')),
    spec('ftr', 'FTr', 'Free throw attempts per field goal attempt', (l) => rateCell(l.fta, l.fga, 'avg')),
    spec('ast_to', 'AST/TO', 'Assists per turnover', (l) => rateCell(l.ast, l.tov, 'decimal')),
    spec('tov_pct', 'TOV%', 'Turnovers per 100 plays (shots, free throws and turnovers)', (l) =>
      rateCell(100 * l.tov, plays(l) + l.tov, 'pct100'),
    ),
    per40('pts40', 'PTS/40', 'Points per 40 minutes', (l) => l.pts),
    per40('reb40', 'REB/40', 'Rebounds per 40 minutes', rebounds),
    per40('ast40', 'AST/40', 'Assists per 40 minutes', (l) => l.ast),
    per40('stl40', 'STL/40', 'Steals per 40 minutes', (l) => l.stl),
    per40('blk40', 'BLK/40', 'Blocks per 40 minutes', (l) => l.blk),
    spec('ws40', 'WS/40', 'Win shares per 40 minutes', (l) => rateCell(l.ws === null ? null : 40 * l.ws, minutes(l), 'decimal')),
    spec('opp_fg', 'Opp FG%', "Opponents' field goal pct on shots he guarded", (l) => ratioCell(l.dfgm, l.dfga)),
    tenths('dps', 'DPS', 'Points saved against an average defender', (l) => l.dsaved),
    tenths('ows', 'OWS', 'Offensive win shares', (l) => l.ows),
    tenths('dws', 'DWS', 'Defensive win shares', (l) => l.dws),
    tenths('ws', 'WS', 'Win shares: OWS + DWS', (l) => l.ws),
    tenths('obpm', 'OBPM', 'Offensive box plus/minus: points per 100 possessions over average', (l) => l.obpm),
    tenths('dbpm', 'DBPM', 'Defensive box plus/minus: points per 100 possessions over average', (l) => l.dbpm),
    tenths('bpm', 'BPM', 'Box plus/minus: OBPM + DBPM', (l) => l.bpm),
  ],
};

export const STAT_GROUPS: ReadonlyArray<{ value: StatGroup; label: string }> = [
  { value: 'per_game', label: 'Per game' },
  { value: 'totals', label: 'Totals' },
  { value: 'advanced', label: 'Advanced' },
];
