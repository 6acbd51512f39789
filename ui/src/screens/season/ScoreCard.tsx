// One game of the league as a card: its status, its marks and the two lines, away then home. A
// final selects itself; a game still to play opens its preview.
import type { KeyboardEvent } from 'react';

import type { NationalGame } from '../../api/index.ts';
import { ProgramLink, useSchool } from '../../kit/index.ts';
import { useGamePreview } from './GamePreviewProvider.tsx';
import { cardHead, isFinal, winnerId } from './scoreboard-model.ts';

export interface ScoreCardProps {
  game: NationalGame;
  // The user's program, whose line is marked.
  userId: number;
  selected?: boolean;
  onSelect?: (game: NationalGame) => void;
}

export function ScoreCard({ game, userId, selected, onSelect }: ScoreCardProps) {
  const openPreview = useGamePreview();
  const final = isFinal(game);
  const winner = winnerId(game);
  const press = () => (final ? onSelect?.(game) : openPreview(game.id));
  const onKey = (e: KeyboardEvent) => {
    if ((e.key === 'Enter' || e.key === ' ') && e.target === e.currentTarget) {
      e.preventDefault();
      press();
    }
  };
  const classes = ['score-card', final ? 'final' : 'upcoming', selected ? 'selected' : ''].filter(Boolean).join(' ');
  return (
    <article
      className={classes}
      data-game={game.id}
      tabIndex={0}
      aria-current={selected || undefined}
      aria-label={`${game.away} at ${game.home}`}
      onClick={press}
      onKeyDown={onKey}
    >
      <div className="sc-head">
        <span className="sc-status">{cardHead(game)}</span>
        <span className="sc-marks">
          {game.conference && <span className="sc-mark">Conf</span>}
          {game.neutral && <span className="sc-mark">Neutral</span>}
          {game.rival && <span className="sc-mark">Rival</span>}
        </span>
        <span className="sc-t">T</span>
      </div>
      <ScoreLine id={game.away_id} school={game.away} points={game.away_pts} won={winner === game.away_id} mine={game.away_id === userId} />
      <ScoreLine id={game.home_id} school={game.home} points={game.home_pts} won={winner === game.home_id} mine={game.home_id === userId} />
    </article>
  );
}

function ScoreLine({ id, school, points, won, mine }: { id: number; school: string; points: number | null; won: boolean; mine: boolean }) {
  const colors = useSchool(id);
  const classes = ['sc-line', 'school-edge', won ? 'school-wash won' : '', mine ? 'mine' : ''].filter(Boolean).join(' ');
  return (
    <div className={classes} style={colors?.vars}>
      <span className="sc-school">
        <ProgramLink id={id} bare>
          {school}
        </ProgramLink>
      </span>
      <span className="sc-pts num">{points ?? ''}</span>
    </div>
  );
}
