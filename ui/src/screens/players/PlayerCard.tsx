// The card of one rostered player, for a player of any program: his face in his school's
// colours, who he is, his overall and potential, and his ratings.
import type { ReactNode } from 'react';

import type { RosterPlayer } from '../../api/index.ts';
import {
  ageStep,
  chestMark,
  DetailPane,
  displayRating,
  faceFromSeed,
  Portrait,
  portraitSeed,
  PositionTag,
  RATING_SHORT_LABELS,
  RatingTiles,
  Section,
  StatTile,
  TileGrid,
} from '../../kit/index.ts';
import { PlayerLink } from './PlayerLink.tsx';
import { cardFacts } from './roster-model.ts';

export interface PlayerCardProps {
  player: RosterPlayer;
  program: { school: string; colors: { primary: string; secondary: string } };
  foot?: ReactNode;
  status?: string;
  ratings?: boolean;
  children?: ReactNode;
}

export function PlayerCard({ player, program, foot, status, ratings = true, children }: PlayerCardProps) {
  const facts = cardFacts(player);
  return (
    <DetailPane foot={foot}>
      <div className="player-card-head">
        <Portrait
          face={faceFromSeed(portraitSeed(player))}
          colors={program.colors}
          mark={chestMark(program.school)}
          year={ageStep(player.class)}
          size={92}
          backdrop
        />
        <div className="player-card-id">
          <div className="player-card-tags">
            <PositionTag pos={player.position} />
            {status && <span className="status-chip">{status}</span>}
          </div>
          <h2 className="player-card-name">
            <PlayerLink id={player.id}>
              {player.first_name} {player.last_name}
            </PlayerLink>
          </h2>
          {facts && <p className="player-card-facts muted">{facts}</p>}
        </div>
      </div>
      <TileGrid columns={2}>
        <StatTile label="OVR" value={displayRating(player.ovr)} rating={player.ovr} numeric />
        <StatTile label="Potential" value={player.potential || '?'} />
      </TileGrid>
      {ratings && (
        <Section label="Ratings">
          {/* Four to a row in a wide pane, three in the 300 px pane of a narrow window. */}
          <RatingTiles labels={RATING_SHORT_LABELS} values={player.ratings} minWidth={76} dense />
        </Section>
      )}
      {children}
    </DetailPane>
  );
}
