// The season statistics of every player of the user's program, in one of three column sets.
import { useState } from 'react';

import { commandClient } from '../../api/index.ts';
import { DataTable, EmptyState, Loaded, PageHeader, useViewData } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { STAT_COLUMNS, StatGroupControl, type StatGroup } from './stat-columns.tsx';

export function StatsPage({ programId, eyebrow, actions, version }: ViewProps) {
  const [group, setGroup] = useState<StatGroup>('per_game');
  const stats = useViewData(() => commandClient.teamStats(programId), [programId, version]);

  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Stats">
        <StatGroupControl value={group} onChange={setGroup} />
        {actions}
      </PageHeader>
      <Loaded state={stats}>
        {(data) =>
          data.players.length === 0 ? (
            <EmptyState title="No games played" />
          ) : (
            // Keyed by the group, so each set starts again sorted by minutes.
            <DataTable
              key={group}
              className="stats-table"
              stickyLead
              compact
              columns={STAT_COLUMNS[group]}
              rows={data.players}
              rowKey={(l) => l.player_id}
              defaultSort={{ key: 'min', desc: true }}
            />
          )
        }
      </Loaded>
    </>
  );
}
