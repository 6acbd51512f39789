// The chosen player on the position board: his card and ratings, and a button for each
// position with his overall there, unless training has fixed his position for the season.
import type { Position, PositionBoardEntry, RosterPlayer, RosterView } from '../../api/index.ts';
import { Button, DetailPane, displayRating, POSITIONS, RATING_KEYS, RATING_LABELS, RATING_SHORT_LABELS, RatingTileGroups, Section } from '../../kit/index.ts';
import { PlayerCard } from '../players/PlayerCard.tsx';
import { buttonFaded, buttonNote, ovrAt } from './positions-model.ts';

const GROUPS = [
  { label: 'Scoring', items: [0, 1, 2, 3, 4] },
  { label: 'Playmaking', items: [5, 6, 7] },
  { label: 'Rebounding', items: [8, 9] },
  { label: 'Defense', items: [10, 11] },
  { label: 'Physical', items: [12, 13] },
];
const RATING_NAMES = RATING_KEYS.map((k) => RATING_LABELS[k]);

export interface PositionsPanelProps {
  row: PositionBoardEntry;
  player: RosterPlayer | null;
  program: RosterView['program'] | null;
  busy: boolean;
  onMove: (pos: Position) => void;
}

export function PositionsPanel({ row, player, program, busy, onMove }: PositionsPanelProps) {
  const moved = row.listed !== row.original;
  const foot =
    moved && !row.trained ? (
      <Button disabled={busy} onClick={() => onMove(row.original)}>
        Back to {row.original}
      </Button>
    ) : undefined;
  const body = (
    <>
      {player && (
        <Section label="Ratings">
          <RatingTileGroups groups={GROUPS} labels={RATING_SHORT_LABELS} names={RATING_NAMES} values={player.ratings} />
        </Section>
      )}
      <Section label={row.trained ? `Trained at ${row.listed}` : 'Move to'}>
        <div className="pos-grid" role="group" aria-label="Position">
          {POSITIONS.map((pos) => {
            const here = pos === row.listed;
            return (
              <button
                key={pos}
                type="button"
                className={buttonFaded(row, pos) ? 'pos-pick faded' : 'pos-pick'}
                aria-pressed={here}
                disabled={here || row.trained || busy}
                onClick={() => onMove(pos)}
              >
                <span className="pos-pick-pos">{pos}</span>
                <span className="pos-pick-ovr num">{displayRating(ovrAt(row, pos))}</span>
                <span className="pos-pick-note faint">{buttonNote(row, pos)}</span>
              </button>
            );
          })}
        </div>
      </Section>
    </>
  );
  if (player && program)
    return (
      <PlayerCard player={player} program={program} ratings={false} foot={foot}>
        {body}
      </PlayerCard>
    );
  return (
    <DetailPane foot={foot}>
      <h2 className="player-card-name">{row.name}</h2>
      {body}
    </DetailPane>
  );
}
