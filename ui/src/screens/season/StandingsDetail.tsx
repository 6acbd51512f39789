// The panel of one program of a conference table: its odds against opening day, its résumé,
// its form and the conference games it has left.
import type { ConferenceStandings, ProgramOdds, StandingsOddsEntry, StandingsRow } from '../../api/index.ts';
import { commandClient } from '../../api/index.ts';
import { applyNaming, formatOrdinal, KeyValues, ProgramLink, Section, Skeleton, useSchool, useViewData } from '../../kit/index.ts';
import { OddsCell } from './StandingsTable.tsx';
import { DASH, lastTen, netValueText, oddsChange, oddsText, powerText, recordText, remainingConferenceGames } from './standings-model.ts';

const ODDS_ROWS: ReadonlyArray<{ key: keyof ProgramOdds; label: string }> = [
  { key: 'conf_title', label: 'Conference title' },
  { key: 'field', label: 'National Tournament field' },
  { key: 'final_four', label: 'National Semifinals' },
];

function Change({ value }: { value: number }) {
  if (value === 0) return <span className="faint">{DASH}</span>;
  return <span className={value > 0 ? 'good num' : 'bad num'}>{value > 0 ? `↑${value}` : `↓${-value}`}</span>;
}

function OddsBlock({ odds }: { odds: StandingsOddsEntry }) {
  const opening = odds.opening;
  return (
    <Section label="Odds">
      <table className="st-odds">
        <thead>
          <tr>
            <th />
            <th className="al-right">Now</th>
            {opening && <th className="al-right" colSpan={2}>Opening Day</th>}
          </tr>
        </thead>
        <tbody>
          {ODDS_ROWS.map((o) => (
            <tr key={o.key}>
              <th scope="row">{applyNaming(o.label)}</th>
              <td className="al-right">
                <OddsCell value={odds.now[o.key]} />
              </td>
              {opening && (
                <>
                  <td className="al-right num faint">{oddsText(opening[o.key])}</td>
                  <td className="al-right">
                    <Change value={oddsChange(odds.now[o.key], opening[o.key])} />
                  </td>
                </>
              )}
            </tr>
          ))}
        </tbody>
      </table>
    </Section>
  );
}

export function StandingsDetail({
  conference,
  row,
  odds,
  nickname,
  version,
}: {
  conference: ConferenceStandings;
  row: StandingsRow;
  odds: StandingsOddsEntry | undefined;
  nickname?: string;
  version: number;
}) {
  const school = useSchool(row.program_id);
  const schedule = useViewData(() => commandClient.schedule(row.program_id), [row.program_id, version]);
  // A failed schedule counts as no games.
  const games = schedule.error !== undefined ? [] : schedule.data;
  const place = conference.rows.indexOf(row) + 1;
  const placeOf = new Map(conference.rows.map((r, i) => [r.program_id, { place: i + 1, row: r }]));
  const eyebrow = `${formatOrdinal(place)} in the ${conference.abbrev}${
    row.berth === 'clinched' ? ' · Clinched a berth' : row.berth === 'out' ? ' · Eliminated' : ''
  }`;
  const record = `${recordText(row.conf_w, row.conf_l)} conf · ${recordText(row.w, row.l)} overall${row.net_rank !== null ? ` · NET ${row.net_rank}` : ''}`;
  const chips = games ? lastTen(games) : [];
  const remaining = games ? remainingConferenceGames(games) : [];

  return (
    <aside className="detail st-detail" aria-label="Program detail">
      <div className="st-band school-band" style={school?.vars}>
        <span className="eyebrow">{eyebrow}</span>
        <span className="st-band-school">
          <ProgramLink id={row.program_id} bare>
            {row.school}
          </ProgramLink>
          {nickname && <span className="nickname"> {nickname}</span>}
        </span>
        <span className="st-band-record num">{record}</span>
      </div>
      {odds && <OddsBlock odds={odds} />}
      {row.net_rank !== null && (
        <Section label="Résumé">
          <KeyValues
            items={[
              ['NET', row.net !== null ? netValueText(row.net, row.net_rank) : formatOrdinal(row.net_rank)],
              ['Schedule strength', row.sos_rank !== null ? formatOrdinal(row.sos_rank) : DASH],
              ['Quad 1', recordText(row.quad1[0], row.quad1[1])],
              ...(row.power && row.power.rating !== null
                ? [['Computer', powerText(row.power.rating, row.power.rank)] as const]
                : []),
            ]}
          />
        </Section>
      )}
      <Section label="Last 10">
        {!games ? (
          <Skeleton rows={1} />
        ) : chips.length === 0 ? (
          <p className="faint">No games played</p>
        ) : (
          <div className="st-form">
            {chips.map((c, i) => (
              <span key={i} className={c.won ? 'st-chip win' : 'st-chip loss'} title={c.title}>
                {c.won ? 'W' : 'L'}
              </span>
            ))}
          </div>
        )}
      </Section>
      <Section label="Conference games left" count={row.conf_rem}>
        {!games ? (
          <Skeleton rows={3} />
        ) : remaining.length === 0 ? (
          <p className="faint">Conference play complete</p>
        ) : (
          <ul className="st-left">
            {remaining.map((g, i) => {
              const opp = placeOf.get(g.opponent_id);
              return (
                <li key={i}>
                  <span className="faint num">Wk {g.week}</span>
                  <span className="faint">{g.home ? 'vs' : 'at'}</span>
                  <ProgramLink id={g.opponent_id}>{g.opponent}</ProgramLink>
                  {opp && (
                    <span className="faint num" title="Conference place and record">
                      {formatOrdinal(opp.place)} · {recordText(opp.row.conf_w, opp.row.conf_l)}
                    </span>
                  )}
                  <span className="num">×{g.games}</span>
                </li>
              );
            })}
          </ul>
        )}
      </Section>
    </aside>
  );
}
