// The building blocks of every awards page: a winner's card, and lists of picks grouped into
// teams, each pick with his portrait, school, class and stat line.
import type { CSSProperties } from 'react';

import type { AwardEntry } from '../../api/history.ts';
import { ageStep, chestMark, faceFromSeed, Portrait, PositionTag, ProgramLink, teamColorVars } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { awardFaceSeed, awardTeams, parseStatLine, teamName, type StatPair } from './award-texts.ts';

type Pick = AwardEntry;

const MAX_EXTRA = 3;

export function AwardPortrait({ pick, size = 120 }: { pick: Pick; size?: number }) {
  return (
    <Portrait
      face={faceFromSeed(awardFaceSeed(pick))}
      colors={pick.colors}
      mark={chestMark(pick.school)}
      year={ageStep(pick.class)}
      size={size}
      backdrop
      title={`${pick.name} portrait`}
    />
  );
}

function colorStyle(pick: Pick): CSSProperties {
  return teamColorVars(pick.colors.primary, pick.colors.secondary);
}

// A stat line as figures over their labels; the ceremony's cards draw it in their own class.
export function AwardFigures({ pairs, className = 'award-figures' }: { pairs: readonly StatPair[]; className?: string }) {
  if (pairs.length === 0) return null;
  return (
    <dl className={className}>
      {pairs.map((p, i) => (
        <div key={i}>
          <dd className="num">{p.value}</dd>
          <dt>{p.label}</dt>
        </div>
      ))}
    </dl>
  );
}

export function AwardPick({ pick, mine, wide }: { pick: Pick; mine: boolean; wide?: boolean }) {
  const extra = (pick.extra_stats ?? []).slice(0, MAX_EXTRA).map(([value, label]) => ({ value, label }));
  return (
    <li className={['award-pick', mine ? 'mine' : '', wide ? 'award-wide' : ''].filter(Boolean).join(' ')} style={colorStyle(pick)}>
      <span className="award-stripe" aria-hidden="true" />
      <span className="award-pick-face">
        <AwardPortrait pick={pick} size={wide ? 88 : 48} />
        {pick.slot && <PositionTag pos={pick.slot} quiet />}
      </span>
      <span className="award-pick-body">
        <strong className="award-pick-name">
          <PlayerLink id={pick.player_id}>{pick.name}</PlayerLink>
        </strong>
        <span className="award-pick-meta">
          <ProgramLink id={pick.program_id} bare>
            {pick.school}
          </ProgramLink>
          {' · '}
          {pick.class}
        </span>
        <AwardFigures pairs={[...parseStatLine(pick.line), ...extra]} />
      </span>
    </li>
  );
}

export function AwardGroup({
  name,
  picks,
  programId,
  tier,
  wide,
}: {
  name: string;
  picks: readonly Pick[];
  programId: number;
  tier: number;
  wide?: boolean;
}) {
  const yours = picks.filter((p) => p.program_id === programId).length;
  return (
    <section className={wide ? 'award-group award-wide' : 'award-group'} data-tier={tier}>
      <div className="award-group-head">
        <span className="eyebrow">{name}</span>
        {yours > 0 && <span className="award-yours">{`${yours} of ${picks.length} yours`}</span>}
      </div>
      <ul className="award-picks">
        {picks.map((p) => (
          <AwardPick key={`${p.kind}-${p.team}-${p.player_id}`} pick={p} mine={p.program_id === programId} wide={wide} />
        ))}
      </ul>
    </section>
  );
}

export function AwardList({ awards, teams, programId, title }: { awards: readonly Pick[]; teams: number; programId: number; title?: string }) {
  if (awards.length === 0) return <p className="faint award-none">Not awarded</p>;
  return (
    <div className={teams > 1 ? 'award-list tiered' : 'award-list'}>
      {awardTeams(awards, teams).map(({ team, picks }) => (
        <AwardGroup
          key={team}
          name={teams === 1 ? (title ?? 'Team') : teamName(team)}
          picks={picks}
          programId={programId}
          tier={team}
          wide={team === 1}
        />
      ))}
    </div>
  );
}

export function AwardCard({ label, winner, programId }: { label: string; winner: Pick | null | undefined; programId?: number }) {
  return (
    <article
      className={winner && winner.program_id === programId ? 'award-single mine' : 'award-single'}
      style={winner ? colorStyle(winner) : undefined}
      aria-label={label}
    >
      <span className="eyebrow">{label}</span>
      {winner ? (
        <>
          <strong className="award-single-name">
            <PlayerLink id={winner.player_id}>{winner.name}</PlayerLink>
          </strong>
          <span className="award-single-meta">
            {`${winner.position} · ${winner.class} · `}
            <ProgramLink id={winner.program_id} bare>
              {winner.school}
            </ProgramLink>
          </span>
          <span className="award-single-line num">{winner.line}</span>
        </>
      ) : (
        <span className="faint">Not awarded</span>
      )}
    </article>
  );
}
