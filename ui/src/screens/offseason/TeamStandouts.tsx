// The six players who carried the season, by win shares.
import type { RosterView, SeasonLine } from '../../api/index.ts';
import { PositionTag, RosterPortrait, Section } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { perGameLine, standouts } from './team-review-model.ts';

export function TeamStandouts({ players, roster }: { players: readonly SeasonLine[]; roster: RosterView }) {
  const six = standouts(players);
  return (
    <Section label="Standouts" count={six.length}>
      <div className="team-stars">
        {six.map((p) => (
          <div key={p.player_id} className="team-star">
            <RosterPortrait roster={roster} id={p.player_id} size={64} />
            <div className="team-star-text">
              <span className="team-star-name">
                {p.position && <PositionTag pos={p.position} quiet />}
                <strong>
                  <PlayerLink id={p.player_id}>{p.name}</PlayerLink>
                </strong>
              </span>
              <span className="team-star-ws num">{(p.ws ?? 0).toFixed(1)} WS</span>
              <span className="faint num">{perGameLine(p)}</span>
            </div>
          </div>
        ))}
      </div>
    </Section>
  );
}
