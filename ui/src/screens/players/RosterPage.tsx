// The user's roster: every player with all his ratings, one position group at a time, or the
// map of their hometowns, and the card of the chosen player beside either.
import { useMemo, useState } from 'react';

import { commandClient } from '../../api/index.ts';

import {
  DataTable,
  DetailPane,
  EmptyState,
  PageHeader,
  SegmentedControl,
  Skeleton,
  StatTile,
  TileGrid,
  useViewData,
} from '../../kit/index.ts';
import { HometownLayout, HometownSummary } from '../history/HometownLayout.tsx';
import type { ViewProps } from '../../shell/view-props.ts';
import { OvrBySeason } from './OvrBySeason.tsx';
import { PlayerCard } from './PlayerCard.tsx';
import { ROSTER_COLUMNS } from './roster-columns.tsx';
import { groupOptions, groupPlayers, selectedPlayer, type RosterGroup } from './roster-model.ts';

type RosterMode = 'table' | 'map';

export function RosterPage({ roster, eyebrow, actions, prestigeRank, version }: ViewProps) {
  const [mode, setMode] = useState<RosterMode>('table');
  const [group, setGroup] = useState<RosterGroup>('all');
  const [clickedId, setClickedId] = useState<number | null>(null);

  const players = roster?.players ?? [];
  const listed = mode === 'map' ? players : groupPlayers(players, group);
  const selected = selectedPlayer(listed, clickedId);
  const programId = roster?.program.id ?? null;
  // The map's data is read only while the map is shown; a failed read leaves the map out.
  const hometowns = useViewData(mode === 'map' && programId !== null ? () => commandClient.hometownMap(programId) : null, [programId, version]);
  const current = useMemo(() => hometowns.data?.players.filter((p) => p.current) ?? [], [hometowns.data]);
  const prestige = roster && (
    <StatTile
      label="Prestige"
      value={roster.program.prestige}
      tone="team"
      numeric
      sub={prestigeRank ? `No. ${prestigeRank.rank} of ${prestigeRank.of} nationally` : undefined}
    />
  );

  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Roster">
        <SegmentedControl
          label="Roster view"
          options={[
            { value: 'table', label: 'Table' },
            { value: 'map', label: 'Map' },
          ]}
          value={mode}
          onChange={setMode}
        />
        {roster !== null && mode === 'table' && (
          <SegmentedControl label="Roster group" options={groupOptions(players)} value={group} onChange={setGroup} />
        )}
        {actions}
      </PageHeader>
      {roster === null || (mode === 'map' && hometowns.data === undefined && hometowns.error === undefined) ? (
        <Skeleton />
      ) : (
        <div className="view-split roster-layout">
          {mode === 'map' ? (
            <div className="roster-main roster-map">
              {hometowns.data && (
                <>
                  <HometownSummary data={hometowns.data} players={current} lead={prestige} />
                  <HometownLayout
                    data={hometowns.data}
                    players={current}
                    selectedId={selected?.id ?? null}
                    onSelect={setClickedId}
                    school={roster.program.school}
                  />
                </>
              )}
            </div>
          ) : (
            <div className="roster-main">
              <TileGrid columns={4}>{prestige}</TileGrid>
              <DataTable
                key={group}
                className="roster-table"
                stickyLead
                columns={ROSTER_COLUMNS}
                rows={listed}
                rowKey={(p) => p.id}
                defaultSort={{ key: 'pos', desc: false }}
                selectedKey={selected?.id ?? null}
                onSelect={(p) => setClickedId(p.id)}
                focusOnSelect
              />
            </div>
          )}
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
