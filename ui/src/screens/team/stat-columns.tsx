// The three stat column sets, over any row that holds a season line (the team's players, a
// player's seasons), and the control that switches between them.
import type { SeasonLine } from '../../api/team.ts';
import { PositionTag, SegmentedControl, type Column } from '../../kit/index.ts';
import { STAT_GROUPS, STAT_SPECS, type StatGroup } from './stat-formulas.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';

export type { StatGroup } from './stat-formulas.ts';

function playerColumns<R>(line: (row: R) => SeasonLine): Column<R>[] {
  return [
    {
      key: 'pos',
      label: 'Pos',
      width: 48,
      render: (row) => {
        const pos = line(row).position;
        return pos ? <PositionTag pos={pos} quiet /> : null;
      },
    },
    {
      key: 'name',
      label: 'Name',
      render: (row) => {
        const l = line(row);
        return (
          <strong>
            <PlayerLink id={l.player_id}>{l.name}</PlayerLink>
          </strong>
        );
      },
      sort: (row) => line(row).name,
    },
  ];
}

export function statColumns<R>(group: StatGroup, line: (row: R) => SeasonLine, options: { player?: boolean } = {}): Column<R>[] {
  const figures = STAT_SPECS[group].map(
    (s): Column<R> => ({
      key: s.key,
      // Headers are upper-cased, but eFG%, 3PAr and FTr read wrongly in capitals.
      label: /[a-z]/.test(s.label) ? <span className="stat-label">{s.label}</span> : s.label,
      title: s.title,
      align: 'right',
      render: (row) => <span className="num">{s.cell(line(row)).text}</span>,
      sort: (row) => s.cell(line(row)).sort,
    }),
  );
  return options.player === false ? figures : [...playerColumns(line), ...figures];
}

const own = (row: SeasonLine) => row;

export const STAT_COLUMNS: Readonly<Record<StatGroup, Column<SeasonLine>[]>> = {
  per_game: statColumns('per_game', own),
  totals: statColumns('totals', own),
  advanced: statColumns('advanced', own),
};

export function StatGroupControl({ value, onChange, small }: { value: StatGroup; onChange: (g: StatGroup) => void; small?: boolean }) {
  return <SegmentedControl label="Stat group" options={STAT_GROUPS} value={value} onChange={onChange} size={small ? 'sm' : undefined} />;
}
