// Every conference ranked by next year's payout per school: its move, membership and season,
// its prestige, and a bar of the payout against last year's.
import type { ConferenceSummaryRow } from '../../api/index.ts';
import { ConferenceLink, Delta, formatMoney, Icon, InfoTip, Section } from '../../kit/index.ts';
import { membersText, moveBadge, payoutChange, payoutScale, prestigeChange, prestigeText, seasonParts } from './conference-summary-model.ts';

export function MoveBadge({ row }: { row: Pick<ConferenceSummaryRow, 'rank' | 'rank_before'> }) {
  const badge = moveBadge(row);
  if (!badge) return null;
  return (
    <span className={`conf-move ${badge.tone ?? ''}`} aria-label={badge.label} title={badge.label}>
      {badge.text}
    </span>
  );
}

function SeasonCell({ row }: { row: ConferenceSummaryRow }) {
  const s = seasonParts(row);
  if (s.none) return <span className="faint">No season</span>;
  return (
    <span className="conf-season">
      <span>{s.bids}</span>
      {s.semifinals && <span>{s.semifinals}</span>}
      {s.champion && (
        <span className="conf-champion">
          <Icon name="trophy" size={13} /> Champion
        </span>
      )}
      {s.best && <span className="faint">{s.best}</span>}
    </span>
  );
}

function PayoutCell({ row, scale }: { row: ConferenceSummaryRow; scale: number }) {
  const pct = (v: number | null) => (v === null || scale <= 0 ? 0 : Math.min(100, (v / scale) * 100));
  const change = payoutChange(row);
  return (
    <span className="conf-payout">
      <span className="conf-payout-track" aria-hidden="true">
        <span className="conf-payout-bar" style={{ width: `${pct(row.payout)}%` }} />
        {row.payout_before !== null && <span className="conf-payout-was" style={{ left: `${pct(row.payout_before)}%` }} />}
      </span>
      <span className="conf-payout-text">
        <b className="num">{row.payout === null ? '—' : formatMoney(row.payout)}</b>
        {change === null ? <span className="faint">—</span> : <Delta value={change} asMoney />}
      </span>
    </span>
  );
}

export function PayoutTip({ year }: { year: number }) {
  return (
    <InfoTip label="How conference revenue works" title="Conference distribution">
      <p>
        Annual payout per school: $250,000, doubled for every 10 points of average conference prestige above 20, rounded to
        $1,000 and never below $400,000. Rankings follow the payout.
      </p>
      <p>Every member receives the same payout. Each 10-point gain in the conference average doubles it.</p>
      <p>
        Last year is what each conference paid at the {year - 1} Budget. Next year uses current membership and updated prestige,
        and enters the books when Budget opens.
      </p>
    </InfoTip>
  );
}

export function ConferenceRankings({ rows, mine, year }: { rows: readonly ConferenceSummaryRow[]; mine: number | null; year: number }) {
  const scale = payoutScale(rows);
  const ranked = rows.filter((r) => r.rank !== null).length;
  return (
    <Section
      label="Conference rankings"
      count={ranked}
      actions={
        <>
          <span className="conf-legend faint">
            <span className="conf-payout-was legend" aria-hidden="true" /> Last year's payout
          </span>
          <PayoutTip year={year} />
        </>
      }
    >
      <div className="conf-board" role="table" aria-label="Conference rankings">
        <div className="conf-board-head" role="row">
          <span role="columnheader">Rank</span>
          <span role="columnheader">Conference</span>
          <span role="columnheader">Season</span>
          <span role="columnheader">Avg prestige</span>
          <span role="columnheader">Payout per school</span>
        </div>
        {rows.map((r) => (
          <div key={r.conference_id} role="row" className={r.conference_id === mine ? 'conf-row mine' : 'conf-row'}>
            <span role="cell" className="conf-rank">
              <b className="num">{r.rank ?? '—'}</b>
              <MoveBadge row={r} />
            </span>
            <span role="cell" className="conf-name">
              <ConferenceLink conference={r.conference} conferenceId={r.conference_id}>
                {r.name}
              </ConferenceLink>
              <span className="faint">{membersText(r)}</span>
            </span>
            <span role="cell">
              <SeasonCell row={r} />
            </span>
            <span role="cell" className="conf-prestige">
              <span className="num">{prestigeText(r.prestige)}</span>
              <Delta value={prestigeChange(r)} digits={1} />
            </span>
            <span role="cell">
              <PayoutCell row={r} scale={scale} />
            </span>
          </div>
        ))}
      </div>
    </Section>
  );
}
