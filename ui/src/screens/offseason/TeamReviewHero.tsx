// The season in one band: how it ended, the record, the mandate met or missed and the prestige
// it left behind; then the tiles of the record, the conference place, the NET and the scoring.
import type { EvaluationView, SeasonRow, TeamRank } from '../../api/index.ts';
import { ConferenceLink, formatOrdinal, formatStat, StatTile, TileGrid } from '../../kit/index.ts';
import { goalLong } from '../../shell/mandate-labels.ts';
import { mandateMet, prestigeChip, rankTone, reviewHeadline } from './team-review-model.ts';

export function TeamReviewHero({ year, row, evaluation }: { year: number; row: SeasonRow; evaluation: EvaluationView }) {
  const met = mandateMet(evaluation.goal, evaluation.finish, evaluation.net);
  const chip = prestigeChip(row.prestige_before, row.prestige_after);
  return (
    <section className="rv-card team-hero" aria-label="Season">
      <div className="team-hero-main">
        <span className="eyebrow">{year} season</span>
        <h2 className="title team-hero-title">{reviewHeadline(row.finish)}</h2>
        <span className="team-hero-line num">
          {row.w}-{row.l} · {row.conf_w}-{row.conf_l} in <ConferenceLink conference={row.conference} /> ({formatOrdinal(row.conf_rank)})
          {row.net_rank !== null && ` · NET ${row.net_rank}`}
        </span>
      </div>
      <div className="team-hero-side">
        <div className="team-hero-fact" data-fact="Mandate">
          <span className="eyebrow">Mandate</span>
          <span>{goalLong(evaluation.goal)}</span>
          <span className={`rv-chip ${met ? 'good' : 'bad'}`}>{met ? 'Met' : 'Missed'}</span>
        </div>
        <div className="team-hero-fact" data-fact="Prestige">
          <span className="eyebrow">Prestige</span>
          <span className="num">
            {row.prestige_before} → {row.prestige_after}
          </span>
          <span className={chip.tone ? `rv-chip num ${chip.tone}` : 'rv-chip num'}>{chip.text}</span>
        </div>
      </div>
    </section>
  );
}

function RankTile({ label, rank }: { label: string; rank: TeamRank | undefined }) {
  if (!rank || rank.value === null) return <StatTile label={label} value="--" numeric />;
  return (
    <StatTile
      label={label}
      value={formatStat(rank.kind, rank.value)}
      numeric
      sub={<span className={rankTone(rank.national, rank.teams)}>{`${formatOrdinal(rank.national)} of ${rank.teams}`}</span>}
    />
  );
}

export function TeamReviewTiles({ row, ranks }: { row: SeasonRow; ranks: readonly TeamRank[] }) {
  const of = (key: string) => ranks.find((r) => r.key === key);
  return (
    <TileGrid columns={5}>
      <StatTile label="Record" value={`${row.w}-${row.l}`} numeric />
      <StatTile label="Conference" value={`${row.conf_w}-${row.conf_l}`} numeric sub={`${formatOrdinal(row.conf_rank)} place`} />
      <StatTile label="NET" value={row.net_rank ?? '--'} numeric />
      <RankTile label="Points / game" rank={of('ppg')} />
      <RankTile label="Allowed / game" rank={of('oppg')} />
    </TileGrid>
  );
}
