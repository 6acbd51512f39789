// The card of a departing player: why he leaves, his college career in figures and his honours.
import type { RosterPlayer, RosterView } from '../../api/index.ts';
import { commandClient } from '../../api/index.ts';
import { Loaded, Section, StatTile, TileGrid, useViewData } from '../../kit/index.ts';
import { PlayerCard } from '../players/PlayerCard.tsx';
import { honorTitle } from '../players/honours.ts';
import { careerLine, panelStatus } from './turnover-model.ts';

export function DeparturePanel({ player, program, version }: { player: RosterPlayer; program: RosterView['program']; version: number }) {
  const profile = useViewData(() => commandClient.playerProfile(player.id), [player.id, version]);
  // A failed profile leaves the summary loading.
  const loaded = profile.error === undefined && !profile.loading ? profile.data : undefined;
  const career = loaded ? careerLine(loaded.seasons) : null;
  const honors = loaded ? [...loaded.honors].sort((a, b) => b.year - a.year) : [];
  return (
    <PlayerCard player={player} program={program} status={panelStatus(player)}>
      <Loaded state={{ data: loaded, error: undefined }} rows={3}>
        {() => (
          <>
            <Section label={career ? `Career · ${career.seasons} ${career.seasons === 1 ? 'season' : 'seasons'}` : 'Career'}>
              {career ? (
                <TileGrid columns={3} dense>
                  {career.tiles.map(([label, value]) => (
                    <StatTile key={label} label={label} value={value} numeric />
                  ))}
                </TileGrid>
              ) : (
                <p className="muted">No college games.</p>
              )}
            </Section>
            {honors.length > 0 && (
              <Section label="Honors" count={honors.length}>
                <ul className="departure-honors">
                  {honors.map((h, i) => (
                    <li key={i}>
                      <span className="num muted">{h.year}</span>
                      <span>{honorTitle(h)}</span>
                    </li>
                  ))}
                </ul>
              </Section>
            )}
          </>
        )}
      </Loaded>
    </PlayerCard>
  );
}
