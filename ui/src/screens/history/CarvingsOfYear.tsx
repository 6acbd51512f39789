// The faces carved in one season close: the user's program's (with where else each went up), or
// the nation's and the conference's; nothing when none were carved or the load failed.
import { commandClient } from '../../api/index.ts';
import { ProgramLink, Section, useViewData } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { CompactCard } from './LegendCards.tsx';
import { carvedCards } from './legend-texts.ts';

export function CarvingsOfYear({ year, programId, yours, version }: { year: number; programId: number; yours: boolean; version: number }) {
  const carvings = useViewData(() => commandClient.rushmoreCarvings(year), [year, version]);
  const cards = carvings.data ? carvedCards(carvings.data, programId, yours) : [];
  if (cards.length === 0) return null;
  return (
    <Section label="Carved · Mount Rushmore" count={cards.length}>
      <div className="carved-cards">
        {cards.map(({ carving: c, also }) => (
          <CompactCard
            key={`${c.scope}-${c.scope_id}-${c.face.player_id}`}
            face={c.face}
            rank={c.rank}
            band={<span className="legend-band-title">{c.title}</span>}
            meta={
              c.scope !== 'program' && (
                <ProgramLink id={c.face.program_id} bare>
                  {c.face.school}
                </ProgramLink>
              )
            }
            foot={
              <span className="legend-foot-text">
                {c.replaced_id !== null ? (
                  <>
                    {'Replaces '}
                    <PlayerLink id={c.replaced_id}>{c.replaced ?? ''}</PlayerLink>
                  </>
                ) : (
                  'Open slot'
                )}
                {also.length > 0 && <span className="legend-also">{`Also ${also.join(' · ')}`}</span>}
              </span>
            }
          />
        ))}
      </div>
    </Section>
  );
}
