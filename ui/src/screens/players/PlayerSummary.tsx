// The player page's facts, its tiles (stars, overall, potential, his latest season) and his
// ratings in groups.
import type { PlayerProfile } from '../../api/players.ts';
import {
  displayRating,
  GradeBadge,
  RATING_KEYS,
  RATING_LABELS,
  RATING_SHORT_LABELS,
  RatingGroups,
  Section,
  Stars,
  StatTile,
  TileGrid,
} from '../../kit/index.ts';
import { noRatingsText, playerFacts, RATING_GROUPS, seasonTiles, starsTile } from './player-facts.ts';

const RATING_NAMES = RATING_KEYS.map((k) => RATING_LABELS[k]);

export function PlayerSummary({ profile: p }: { profile: PlayerProfile }) {
  return (
    <div className="profile-summary">
      <div className="profile-overview">
        <PlayerFacts profile={p} />
        <PlayerTiles profile={p} />
      </div>
      <Section label="Ratings">
        {p.ratings ? (
          <RatingGroups groups={RATING_GROUPS} labels={RATING_SHORT_LABELS} names={RATING_NAMES} values={p.ratings} />
        ) : (
          <p className="muted profile-unrated">{noRatingsText(p.status)}</p>
        )}
      </Section>
    </div>
  );
}

function PlayerFacts({ profile }: { profile: PlayerProfile }) {
  return (
    <dl className="profile-facts">
      {playerFacts(profile).map((f) => (
        <div key={f.label}>
          <dt>{f.label}</dt>
          <dd>
            {f.text}
            {f.note && <span className="muted"> {f.note}</span>}
          </dd>
        </div>
      ))}
    </dl>
  );
}

function PlayerTiles({ profile: p }: { profile: PlayerProfile }) {
  const stars = p.stars !== null ? starsTile(p) : null;
  const season = seasonTiles(p.seasons);
  return (
    <div className="profile-tiles">
      <TileGrid columns={stars ? 3 : 2}>
        {stars && p.stars !== null && <StatTile label={stars.label} value={<Stars count={p.stars} />} sub={stars.sub ?? undefined} />}
        {p.ovr !== null ? (
          <StatTile label="OVR" value={displayRating(p.ovr)} rating={p.ovr} numeric />
        ) : (
          <StatTile label="OVR" value="—" numeric />
        )}
        <StatTile label="Potential" value={<GradeBadge grade={p.potential} />} />
      </TileGrid>
      {season && (
        <TileGrid columns={4}>
          {season.map((t) => (
            <StatTile key={t.label} label={t.label} value={t.value} numeric />
          ))}
        </TileGrid>
      )}
    </div>
  );
}
