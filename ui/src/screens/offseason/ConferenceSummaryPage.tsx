// The conference summary of the season review: the user's conference and what it will pay,
// the year's biggest movers, and every conference ranked by its payout per school.
import { commandClient, type ConferenceRevenueReview, type ConferenceSummaryRow } from '../../api/index.ts';
import { ConferenceLink, Delta, formatMoney, formatOrdinal, useViewData } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { ConferenceRankings, MoveBadge } from './ConferenceRankings.tsx';
import { prestigeNote, prestigeText, spotlights, type Spotlight } from './conference-summary-model.ts';
import { ReviewStepPage } from './ReviewStepPage.tsx';

function Hero({ row, ranked, review, year }: { row: ConferenceSummaryRow; ranked: number; review: ConferenceRevenueReview | null; year: number }) {
  const previous = review?.previous_payout ?? null;
  return (
    <section className="conf-hero" aria-label="Your conference">
      <div className="rv-card conf-hero-card">
        <span className="eyebrow">Your conference</span>
        <span className="conf-hero-name">
          <ConferenceLink conference={row.conference} conferenceId={row.conference_id}>
            {row.name}
          </ConferenceLink>
        </span>
        <span className="conf-hero-sub">
          {row.rank !== null && <span>{`Ranked ${formatOrdinal(row.rank)} of ${ranked}`}</span>}
          <MoveBadge row={row} />
          <span className="faint">{row.members} schools</span>
        </span>
      </div>
      <div className="rv-card conf-hero-card">
        <span className="eyebrow">Next payout</span>
        <span className="conf-hero-value num">{row.payout === null ? '—' : formatMoney(row.payout)}</span>
        <span className="conf-hero-sub">
          {previous !== null && row.payout !== null ? (
            <span>
              <Delta value={row.payout - previous} asMoney />
              {` vs. your ${year - 1} books`}
            </span>
          ) : (
            <span className="faint">Per school, at Budget</span>
          )}
        </span>
      </div>
      <div className="rv-card conf-hero-card">
        <span className="eyebrow">Avg prestige</span>
        <span className="conf-hero-value num">{prestigeText(row.prestige)}</span>
        <span className="conf-hero-sub faint">{prestigeNote(row)}</span>
      </div>
    </section>
  );
}

function Spot({ label, spot, tone }: { label: string; spot: Spotlight | null; tone: 'good' | 'bad' }) {
  return (
    <div className="rv-card conf-spot" data-spot={label}>
      <span className="eyebrow">{label}</span>
      {spot ? (
        <>
          <ConferenceLink conference={spot.row.conference} conferenceId={spot.row.conference_id}>
            {spot.row.name}
          </ConferenceLink>
          <span className={`num ${tone}`}>{spot.text}</span>
        </>
      ) : (
        <span className="faint">None</span>
      )}
    </div>
  );
}

export function ConferenceSummaryPage({ programId, eyebrow, actions, version, game }: ViewProps) {
  const year = game.year;
  const state = useViewData(
    () => Promise.all([commandClient.conferenceSummary(), commandClient.conferenceRevenueReview(programId)]),
    [programId, year, version],
  );
  return (
    <ReviewStepPage title="Conference Summary" eyebrow={eyebrow} actions={actions} state={state}>
      {([rows, review]) => {
        const mineId = review?.conference_id ?? null;
        const mine = rows.find((r) => r.conference_id === mineId);
        const ranked = rows.filter((r) => r.rank !== null).length;
        const spots = spotlights(rows);
        return (
          <div className="conf-summary">
            {mine && <Hero row={mine} ranked={ranked} review={review} year={year} />}
            <section className="conf-spots" aria-label="Spotlights">
              <Spot label="Biggest climb" spot={spots.climb} tone="good" />
              <Spot label="Largest raise" spot={spots.raise} tone="good" />
              <Spot label="Largest cut" spot={spots.cut} tone="bad" />
            </section>
            <ConferenceRankings rows={rows} mine={mineId} year={year} />
          </div>
        );
      }}
    </ReviewStepPage>
  );
}
