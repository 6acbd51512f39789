// The user's roster: every player with all his ratings, one position group at a time, and the
// card of the chosen player beside the table.
import { useState } from 'react';

import {
  DataTable,
  DetailPane,
  EmptyState,
  PageHeader,
  SegmentedControl,
  Skeleton,
  StatTile,
  TileGrid,
} from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { OvrBySeason } from './OvrBySeason.tsx';
import { PlayerCard } from './PlayerCard.tsx';
import { ROSTER_COLUMNS } from './roster-columns.tsx';
import { groupOptions, groupPlayers, selectedPlayer, type RosterGroup } from './roster-model.ts';

import '../../styles/screens/roster.css';

export function RosterPage({ roster, eyebrow, actions, prestigeRank, version }: ViewProps) {
  const [group, setGroup] = useState<RosterGroup>('all');
  const [clickedId, setClickedId] = useState<number | null>(null);

  const players = roster?.players ?? [];
  const listed = groupPlayers(players, group);
  const selected = selectedPlayer(listed, clickedId);

  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Roster">
        {roster !== null && <SegmentedControl label="Roster group" options={groupOptions(players)} value={group} onChange={setGroup} />}
        {actions}
      </PageHeader>
      {roster === null ? (
        <Skeleton />
      ) : (
        <div className="view-split roster-layout">
          <div className="roster-main">
            <TileGrid columns={4}>
              <StatTile
                label="Prestige"
                value={roster.program.prestige}
                tone="team"
                numeric
                sub={prestigeRank ? `No. ${prestigeRank.rank} of ${prestigeRank.of} nationally` : undefined}
              />
            </TileGrid>
            <DataTable
              key={group}
              className="roster-table"
              columns={ROSTER_COLUMNS}
              rows={listed}
              rowKey={(p) => p.id}
              defaultSort={{ key: 'pos', desc: false }}
              selectedKey={selected?.id ?? null}
              onSelect={(p) => setClickedId(p.id)}
              focusOnSelect
            />
          </div>
          {selected ? (
            <PlayerCard player={selected} program={roster.program}>
              <OvrBySeason playerId={selected.id} version={version} />
            </PlayerCard>
          ) : (
            <DetailPane>
              <EmptyState title="No players" />
            </DetailPane>
          )}
        </div>
      )}
    </>
  );
}
