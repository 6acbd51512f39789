// The development report: how much each player of the program grew in the last off-season's
// development step, and, where the factors were recorded, why.
import { useState } from 'react';

import { commandClient } from '../../api/index.ts';
import { EmptyState, Loaded, PageHeader, SegmentedControl, useViewData } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { anyFactors, filterPlayers, groupCounts, POSITION_GROUPS, selectedRow, type PositionGroup, type Units } from './development-report.ts';
import { DevelopmentDetail } from './DevelopmentDetail.tsx';
import { DevelopmentTable } from './DevelopmentTable.tsx';
import { DevelopmentTiles } from './DevelopmentTiles.tsx';

const UNITS: ReadonlyArray<{ value: Units; label: string }> = [
  { value: 'points', label: 'Points' },
  { value: 'multipliers', label: 'Multipliers' },
];

export function DevelopmentReport({ programId, eyebrow, actions, version }: ViewProps) {
  const state = useViewData(
    () => Promise.all([commandClient.developmentReport(programId), commandClient.roster(programId)]),
    [programId, version],
  );
  const [group, setGroup] = useState<PositionGroup>('all');
  const [units, setUnits] = useState<Units>('points');
  const [chosen, setChosen] = useState<number | null>(null);

  // Either request failing leaves no report, not half of one.
  const loaded = state.error === undefined ? state.data : undefined;
  const report = loaded?.[0];
  const players = report?.players ?? [];
  const withFactors = anyFactors(players);
  const counts = report ? groupCounts(players) : undefined;
  const rows = filterPlayers(players, group);
  const selected = selectedRow(rows, chosen);

  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Development">
        <SegmentedControl
          label="Players"
          options={POSITION_GROUPS.map((g) => ({ ...g, count: counts?.[g.value] }))}
          value={group}
          onChange={setGroup}
        />
        {withFactors && <SegmentedControl label="Units" options={UNITS} value={units} onChange={setUnits} />}
        {actions}
      </PageHeader>
      <Loaded state={state} laterError="instead">
        {([report, roster]) => (
            <div className="dev-report">
              <div className="dev-main">
                <DevelopmentTiles players={players} program={report.program} />
                {players.length === 0 ? (
                  <EmptyState title="No growth recorded" />
                ) : (
                  <DevelopmentTable
                    rows={rows}
                    units={units}
                    program={report.program}
                    withFactors={withFactors}
                    selected={selected?.player_id ?? null}
                    onSelect={setChosen}
                  />
                )}
              </div>
              {players.length > 0 && <DevelopmentDetail row={selected} roster={roster} version={version} />}
            </div>
        )}
      </Loaded>
    </>
  );
}
