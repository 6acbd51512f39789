// The program page's roster: one position group at a time, every rating, and the season's games
// and scoring.
import { useState } from 'react';

import type { RosterView, TeamStats } from '../../api/season_views.ts';
import { DataTable, formatPerGame, GradeBadge, PositionTag, Rating, SegmentedControl, type Column } from '../../kit/index.ts';
import { RATING_KEYS, RATING_LABELS, RATING_SHORT_LABELS } from '../../kit/labels.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { groupOptions, groupPlayers, ROSTER_SORTS, type RosterGroup } from '../players/roster-model.ts';
import { perGameValue, rosterRows, type RosterRow } from './program-model.ts';

const COLUMNS: Column<RosterRow>[] = [
  { key: 'pos', label: 'Pos', width: 48, render: (p) => <PositionTag pos={p.position} quiet />, sort: ROSTER_SORTS.pos },
  {
    key: 'name',
    label: 'Name',
    render: (p) => (
      <strong>
        <PlayerLink id={p.id}>
          {p.first_name} {p.last_name}
        </PlayerLink>
      </strong>
    ),
    sort: ROSTER_SORTS.name,
  },
  { key: 'yr', label: 'Yr', render: (p) => <span className="muted">{p.class}</span>, sort: ROSTER_SORTS.yr },
  { key: 'ovr', label: 'OVR', align: 'right', render: (p) => <Rating value={p.ovr} />, sort: ROSTER_SORTS.ovr },
  {
    key: 'pot',
    label: 'Pot',
    title: 'Potential',
    align: 'center',
    render: (p) => <GradeBadge grade={p.potential} />,
    sort: ROSTER_SORTS.pot,
  },
  ...RATING_KEYS.map(
    (key, i): Column<RosterRow> => ({
      key,
      label: RATING_SHORT_LABELS[i]!,
      title: `${RATING_LABELS[key]} rating`,
      align: 'right',
      render: (p) => <Rating value={p.ratings[i] ?? null} />,
      sort: (p) => p.ratings[i] ?? null,
    }),
  ),
  { key: 'g', label: 'G', align: 'right', render: (p) => <span className="num">{p.g}</span>, sort: (p) => p.g },
  {
    key: 'ppg',
    label: 'PPG',
    align: 'right',
    render: (p) => <span className="num">{formatPerGame(p.pts, p.g)}</span>,
    sort: (p) => perGameValue(p.pts, p.g),
  },
];

export function ProgramRoster({ roster, stats }: { roster: RosterView; stats: TeamStats }) {
  const [group, setGroup] = useState<RosterGroup>('all');
  const rows = rosterRows(roster.players, stats.players);
  return (
    <div className="program-roster-tab">
      <SegmentedControl label="Roster group" options={groupOptions(rows)} value={group} onChange={setGroup} size="sm" />
      {/* Keyed by the group, so each group starts again sorted by overall. */}
      <DataTable
        key={group}
        className="program-roster-table"
        compact
        columns={COLUMNS}
        rows={groupPlayers(rows, group)}
        rowKey={(p) => p.id}
        defaultSort={{ key: 'ovr', desc: true }}
      />
    </div>
  );
}
