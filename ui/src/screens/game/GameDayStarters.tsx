// Before the tip: both starting fives.
import type { GameDayView } from '../../api/game_day.ts';
import { formatHeight, PositionTag, ProgramLink, Section } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';

export function GameDayStarters({ view }: { view: GameDayView }) {
  return (
    <Section label="Starting fives">
      <div className="gd-starters">
        {view.teams.map((t, side) => (
          <div key={side} className="gd-starters-team">
            <span className="gd-starters-school">
              <ProgramLink id={t.program_id}>{t.school}</ProgramLink>
            </span>
            <ul>
              {view.state.teams[side]!.court.map((c) => {
                const p = view.players[String(c.id)];
                return (
                  <li key={c.id}>
                    <PositionTag pos={c.slot} />
                    <PlayerLink id={c.id}>{p?.name ?? 'Player'}</PlayerLink>
                    <span className="faint num">{p ? formatHeight(p.height) : ''}</span>
                  </li>
                );
              })}
            </ul>
          </div>
        ))}
      </div>
    </Section>
  );
}
