// The conference's leader boards: this season's leaders or the best seasons of all time, among
// players of the conference's programs.
import { useState } from 'react';

import { commandClient } from '../../api/index.ts';
import type { LeaderBoard, RecordSpan } from '../../api/records.ts';
import { EmptyState, Loaded, ProgramLink, SegmentedControl, useViewData } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';

type Mode = 'season' | 'records';

function boardValue(board: LeaderBoard, value: number | null): string {
  if (value === null) return '—';
  if (board.format === 'avg') return value.toFixed(3).replace(/^0/, '');
  if (board.format === 'dec1') return value.toFixed(1);
  return String(Math.round(value));
}

function Board({ board }: { board: LeaderBoard }) {
  return (
    <section className="leader-board">
      <div className="section-head">
        <span className="eyebrow" title={board.title}>
          {board.stat}
        </span>
      </div>
      {board.rows.length === 0 ? (
        <p className="faint">No qualifiers</p>
      ) : (
        <ol className="conference-list">
          {board.rows.slice(0, 5).map((r) => (
            <li key={`${r.player_id}-${r.years}`}>
              <span className="num faint">{r.rank}</span>
              <span className="leader-name">
                <PlayerLink id={r.player_id}>{r.name}</PlayerLink>
                <span className="sub muted">
                  <ProgramLink id={r.program_id} bare>
                    {r.school}
                  </ProgramLink>
                  {r.years ? ` · ${r.years}` : ''}
                </span>
              </span>
              <span className="num">{boardValue(board, r.value)}</span>
            </li>
          ))}
        </ol>
      )}
    </section>
  );
}

export function ConferenceLeaders({ conferenceId, year, version }: { conferenceId: number; year: number; version: number }) {
  const [mode, setMode] = useState<Mode>('season');
  const span: RecordSpan = mode === 'season' ? { kind: 'season', year } : { kind: 'best_seasons' };
  const boards = useViewData(() => commandClient.leaders(span, { kind: 'conference', id: conferenceId }), [mode, conferenceId, year, version]);
  return (
    <div className="conference-leaders">
      <SegmentedControl
        label="Conference leaders"
        size="sm"
        options={[
          { value: 'season', label: 'Season leaders' },
          { value: 'records', label: 'Record book' },
        ]}
        value={mode}
        onChange={setMode}
      />
      <Loaded state={boards}>
        {(b) =>
          b.boards.every((x) => x.rows.length === 0) ? (
            <EmptyState title="No games played" />
          ) : (
            <div className="leader-boards">
              {b.boards.map((board) => (
                <Board key={board.stat} board={board} />
              ))}
            </div>
          )
        }
      </Loaded>
    </div>
  );
}
