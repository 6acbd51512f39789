// The user's games of the year with results and the running record, the box score of a played
// one beside them, and the boxes that mark the games he coaches himself on Game Day.
import { useMemo, useState } from 'react';

import { commandClient } from '../../api/index.ts';
import { DetailPane, EmptyState, ErrorLine, Loaded, PageHeader, useViewData } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { BoxScorePanel } from '../game/BoxScorePanel.tsx';
import { scheduleRows, shownGameId, type ScheduleRow } from './schedule-model.ts';
import { ScheduleTable } from './ScheduleTable.tsx';

export function SchedulePage({ eyebrow, actions, version, programId, onState }: ViewProps) {
  const schedule = useViewData(() => commandClient.schedule(programId), [programId, version]);
  const [picked, setPicked] = useState<number | null>(null);
  const [busy, setBusy] = useState<ReadonlySet<number>>(new Set());
  const [error, setError] = useState<unknown>(undefined);
  // Flags set here, until the next answer of the schedule brings them itself.
  const [flags, setFlags] = useState<{ of: unknown; on: ReadonlyMap<number, boolean> }>({ of: undefined, on: new Map() });

  const games = schedule.data;
  const rows = useMemo(() => {
    if (!games) return undefined;
    const on = flags.of === games ? flags.on : new Map<number, boolean>();
    return scheduleRows(games.map((g) => (on.has(g.id) ? { ...g, managed: on.get(g.id)! } : g)));
  }, [games, flags]);

  const setManaged = async (row: ScheduleRow, on: boolean) => {
    setBusy((b) => new Set(b).add(row.id));
    setError(undefined);
    try {
      const state = await commandClient.setManaged(row.id, on);
      setFlags((f) => ({ of: games, on: new Map(f.of === games ? f.on : []).set(row.id, on) }));
      onState(state);
    } catch (e) {
      setError(e ?? 'failed');
    } finally {
      setBusy((b) => {
        const next = new Set(b);
        next.delete(row.id);
        return next;
      });
    }
  };

  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Schedule">
        {actions}
      </PageHeader>
      <ErrorLine error={error} />
      <Loaded state={{ data: rows, error: schedule.error }}>
        {(list) => {
          const shown = shownGameId(list, picked);
          return (
            <div className="view-split schedule-layout">
              {list.length === 0 ? (
                <EmptyState title="No games scheduled" />
              ) : (
                <ScheduleTable rows={list} selectedId={shown} onSelect={(r) => setPicked(r.id)} play={{ busy, onChange: (r, on) => void setManaged(r, on) }} />
              )}
              {shown !== null ? (
                <BoxScorePanel gameId={shown} version={version} programId={programId} />
              ) : (
                <DetailPane>
                  <EmptyState title="No games played" />
                </DetailPane>
              )}
            </div>
          );
        }}
      </Loaded>
    </>
  );
}
