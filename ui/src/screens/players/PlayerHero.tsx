// The head of the player page on his school's band: portrait, position and status, his name,
// and his program.
import type { PlayerProfile } from '../../api/players.ts';
import { ConferenceLink, PositionTag, ProgramLink } from '../../kit/index.ts';
import { Portrait } from '../../portrait/Portrait.tsx';
import { ageStep, chestMark, faceFromSeed, portraitSeed } from '../../portrait/face.ts';
import { statusChip } from './player-facts.ts';

export function PlayerHero({ profile: p }: { profile: PlayerProfile }) {
  const chip = statusChip(p.status);
  return (
    <header className="profile-hero">
      <Portrait
        face={faceFromSeed(portraitSeed(p))}
        colors={p.program?.colors}
        mark={p.program ? chestMark(p.program.school) : undefined}
        year={ageStep(p.class)}
        size={148}
        className="profile-portrait"
      />
      <div className="profile-name">
        <span className="profile-tags">
          <PositionTag pos={p.playing ?? p.position} />
          {chip && <span className="status-chip profile-chip">{chip}</span>}
        </span>
        <span className="profile-first">{p.first_name}</span>
        <span className="profile-last">{p.last_name}</span>
      </div>
      {p.program && (
        <div className="profile-team">
          <span className="profile-conf">
            <ConferenceLink conference={p.program.conference} />
          </span>
          <span className="profile-school">
            <ProgramLink id={p.program.id} bare>
              {p.program.school}
            </ProgramLink>
          </span>
          <span className="nickname">{p.program.nickname}</span>
        </div>
      )}
    </header>
  );
}
