// The roster by position with the recruits in play set among the players: the returning, the
// signed and the picks (this wave's, or the leads of the pitching weeks), best first.
import type { RecruitRow, RosterPlayer } from '../../api/index.ts';
import { PositionTag, Rating } from '../../kit/index.ts';
import { rosterBoard } from './signing-model.ts';

export function RosterBoard({
  players,
  picks,
  label,
  selectedId,
  onSelect,
}: {
  players: readonly RosterPlayer[];
  picks: readonly RecruitRow[];
  label: string;
  selectedId: number | null;
  onSelect: (r: RecruitRow) => void;
}) {
  const board = rosterBoard(players, picks, label);
  const byId = new Map(picks.map((r) => [r.id, r]));
  return (
    <div className="roster-board">
      <div className="roster-board-legend faint">
        <span>{board.returning} returning</span>
        <span className="incoming">{board.signed} signed</span>
        <span className="pick">
          {board.picks} {label}
        </span>
      </div>
      <div className="roster-board-columns">
        {board.columns.map((col) => (
          <div key={col.pos} className="roster-board-col">
            <div className="roster-board-head">
              <PositionTag pos={col.pos} /> <span className="num faint">{col.cells.length}</span>
            </div>
            {col.cells.map((c) =>
              c.kind === 'player' ? (
                <div key={c.key} className={c.incoming ? 'roster-board-cell incoming' : 'roster-board-cell'} title={c.title}>
                  <Rating value={c.rating} />
                  <span className="roster-board-name">{c.last}</span>
                  <span className="faint">{c.cls}</span>
                </div>
              ) : (
                <button
                  key={c.key}
                  type="button"
                  className={c.recruitId === selectedId ? 'roster-board-cell pick selected' : 'roster-board-cell pick'}
                  title={c.title}
                  onClick={() => {
                    const r = byId.get(c.recruitId!);
                    if (r) onSelect(r);
                  }}
                >
                  <Rating value={c.range} />
                  <span className="roster-board-name">{c.last}</span>
                </button>
              ),
            )}
          </div>
        ))}
      </div>
    </div>
  );
}
