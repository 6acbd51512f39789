// The preseason's main page: the back end's projection of the user's season, its odds written as
// betting lines, the win-total curve, the units against last year, the opening-night lineup, the
// roster's turnover, the conference's outlook and the schedule with a win chance per opponent.
import { useState, type PointerEvent } from 'react';

import { commandClient, defaultRules, type Rules } from '../../api/index.ts';
import type { ConferenceTableRow, ScheduleSeries, SeasonPreview, SeasonPreviewSlot } from '../../api/odds.ts';
import {
  Button,
  ConferenceLink,
  DataTable,
  EN_DASH,
  finishLabel,
  formatOrdinal,
  Loaded,
  PageHeader,
  PositionTag,
  ProgramLink,
  Rating,
  Section,
  Stars,
  StatTile,
  TileGrid,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import { MandateCard } from '../../shell/MandateCard.tsx';
import type { ViewProps } from '../../shell/view-props.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { PollBadge } from './PollBadge.tsx';
import {
  atLeastLine,
  bettingLine,
  hoveredWins,
  lineTone,
  oddsRows,
  recordText,
  unitChange,
  winCurve,
  type WinCurve,
} from './season-preview-model.ts';

function Line({ line, title }: { line: string; title?: string }) {
  const tone = lineTone(line);
  return (
    <span className={tone ? `bet-line num bet-${tone}` : 'bet-line num'} title={title}>
      {line}
    </span>
  );
}

export function SeasonPreviewPage({ eyebrow, actions, version, programId, go }: ViewProps) {
  const preview = useViewData(commandClient.seasonPreview, [version]);
  const rules = useViewData(commandClient.leagueRules, []);
  const shownRules: Rules = rules.data ?? defaultRules;
  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Season Preview">
        {actions}
      </PageHeader>
      <Loaded state={preview}>
        {(p) => <PreviewBody p={p} rules={shownRules} version={version} programId={programId} onEdit={() => go('rotation')} />}
      </Loaded>
    </>
  );
}

function PreviewBody({ p, rules, version, programId, onEdit }: { p: SeasonPreview; rules: Rules; version: number; programId: number; onEdit: () => void }) {
  const proj = p.projection;
  return (
    <div className="season-preview">
      <div className="sp-top">
        <Hero p={p} />
        <MandateCard version={version} />
      </div>
      <TileGrid columns={4}>
        <StatTile label="Projected" value={recordText(proj.wins, proj.losses)} numeric sub={`${recordText(proj.conf_wins, proj.conf_losses)} in conference`} />
        {p.power !== null ? (
          <StatTile label="Power" value={(p.power + 19).toFixed(1)} rating={p.power} numeric sub={`${formatOrdinal(p.power_rank)} nationally`} />
        ) : (
          <StatTile label="Power" value="—" sub={`${formatOrdinal(p.power_rank)} nationally`} />
        )}
        <StatTile label="Last regular season" value={p.last_regular ? `${p.last_regular[0]}-${p.last_regular[1]}` : '—'} numeric sub={lastSeasonSub(p)} />
        <StatTile label="Schedule" value={formatOrdinal(p.sos_rank)} numeric sub={`${p.home_games} home · ${p.away_games} away`} />
      </TileGrid>
      <div className="sp-grid">
        <div className="sp-col">
          <Section label="Odds">
            <ul className="sp-odds">
              {oddsRows(proj, rules).map((r) => (
                <li key={r.key} title={r.tooltip} data-odds={r.key}>
                  <span>{r.label}</span>
                  <Line line={r.line} />
                </li>
              ))}
            </ul>
          </Section>
          <Section label="Win total">
            <WinTotal curve={winCurve(proj.wins, proj.win_counts, p.last_regular?.[0] ?? null)} last={p.last_regular?.[0] ?? null} />
          </Section>
          <Section label="Units">
            <ul className="sp-units">
              {p.units.map((u) => {
                const change = unitChange(u.value, u.last);
                return (
                  <li key={u.label} data-unit={u.label}>
                    <span className="sp-unit-label">{u.label}</span>
                    <Rating value={u.value === null ? null : Math.round(u.value)} size="lg" />
                    <span className="sp-unit-ranks">
                      <span>{formatOrdinal(u.national)} nationally</span>
                      <span>
                        {formatOrdinal(u.conference)} in <ConferenceLink conference={p.conference} />
                      </span>
                    </span>
                    {change && <span className={change.tone ? `sp-unit-change ${change.tone}` : 'sp-unit-change faint'}>{change.text}</span>}
                  </li>
                );
              })}
            </ul>
          </Section>
        </div>
        <div className="sp-col">
          <Section label="Opening Night five" actions={<Button onClick={onEdit}>Edit</Button>}>
            <LineupTable slots={p.lineup} />
          </Section>
          <Section label="Bench" actions={<Button onClick={onEdit}>Edit</Button>}>
            <LineupTable slots={p.bench} />
          </Section>
          <Turnover p={p} />
        </div>
      </div>
      <ConferenceOutlook p={p} programId={programId} />
      <PreviewSchedule p={p} />
    </div>
  );
}

function Hero({ p }: { p: SeasonPreview }) {
  return (
    <div className="sp-hero">
      <div className="sp-poll">
        <span className="eyebrow">Preseason poll</span>
        <span className="sp-poll-rank num">{p.poll_rank !== null && p.poll_rank <= 25 ? `No. ${p.poll_rank}` : 'NR'}</span>
      </div>
      <div className="sp-outlook">
        <p className="sp-picked">
          Picked {formatOrdinal(p.conf_poll_rank)} of {p.conf_size} in the <ConferenceLink conference={p.conference} />
        </p>
        {p.outlook.map((text, i) => (
          <p key={i}>{text}</p>
        ))}
      </div>
    </div>
  );
}

function lastSeasonSub(p: SeasonPreview): string {
  if (!p.last) return 'First season';
  const parts: string[] = [];
  if (p.last.finish !== 'none') parts.push(finishLabel[p.last.finish] ?? p.last.finish);
  else if (p.last.net_rank !== null) parts.push(`NET ${p.last.net_rank}`);
  if (p.last_poll_rank !== null && p.last_poll_rank <= 25) parts.push(`Preseason No. ${p.last_poll_rank}`);
  return parts.join(' · ');
}

function WinTotal({ curve, last }: { curve: WinCurve | null; last: number | null }) {
  const [hover, setHover] = useState<number | null>(null);
  if (!curve) return <p className="faint">No projection</p>;
  const onMove = (e: PointerEvent<SVGSVGElement>) => {
    const box = e.currentTarget.getBoundingClientRect();
    setHover(hoveredWins(curve, box.width > 0 ? (e.clientX - box.left) / box.width : 0));
  };
  const lastShown = last !== null && last >= curve.lo && last <= curve.hi;
  return (
    <div className="sp-wins">
      <div className="sp-wins-reading" aria-live="polite">
        {hover === null ? (
          curve.reading
        ) : (
          <>
            <b>{hover}+ wins</b> <Line line={atLeastLine(curve, hover)} />
          </>
        )}
      </div>
      <svg
        className="sp-curve"
        viewBox="0 0 100 120"
        preserveAspectRatio="none"
        role="img"
        aria-label={curve.label}
        onPointerMove={onMove}
        onPointerLeave={() => setHover(null)}
      >
        <path className="sp-curve-area" d={curve.area} />
        <path className="sp-curve-band" d={curve.band} />
        <line className="sp-curve-mean" x1={curve.x(curve.mean)} x2={curve.x(curve.mean)} y1={0} y2={120} vectorEffect="non-scaling-stroke" />
        {lastShown && <line className="sp-curve-last" x1={curve.x(last)} x2={curve.x(last)} y1={0} y2={120} vectorEffect="non-scaling-stroke" />}
        {hover !== null && <line className="sp-curve-hover" x1={curve.x(hover)} x2={curve.x(hover)} y1={0} y2={120} vectorEffect="non-scaling-stroke" />}
      </svg>
      <div className="sp-wins-axis">
        <span className="num">{curve.lo}</span>
        <span className="sp-key">
          <span className="sp-key-mean" /> Projection
        </span>
        {last !== null && (
          <span className="sp-key">
            <span className="sp-key-last" /> Last season ({last})
          </span>
        )}
        <span className="num">{curve.hi}</span>
      </div>
    </div>
  );
}

function LineupTable({ slots }: { slots: readonly SeasonPreviewSlot[] }) {
  return (
    <table className="sp-players">
      <tbody>
        {slots.map(({ slot, player }) => (
          <tr key={`${slot}-${player.id}`}>
            <td className="sp-slot faint">{slot}</td>
            <td>
              <PositionTag pos={player.position} quiet />
            </td>
            <td className="sp-name">
              <PlayerLink id={player.id}>{player.name}</PlayerLink> <span className="faint">{player.class}</span>
            </td>
            <td className="sp-line faint">{player.line}</td>
            <td className="sp-ovr">
              <Rating value={player.ovr} />
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

function Turnover({ p }: { p: SeasonPreview }) {
  const pct = p.ws_returning !== null ? ` · ${Math.round(p.ws_returning * 100)}% of win shares back` : '';
  return (
    <>
      <Section label="Departures" count={p.departures.length}>
        {p.departures.length === 0 ? (
          <p className="faint">No one from last season&apos;s roster left.</p>
        ) : (
          <table className="sp-players">
            <tbody>
              {p.departures.slice(0, 6).map((d) => (
                <tr key={d.id}>
                  <td>
                    <PositionTag pos={d.position} quiet />
                  </td>
                  <td className="sp-name">
                    <PlayerLink id={d.id}>{d.name}</PlayerLink> <span className="faint">{d.class}</span>
                  </td>
                  <td className="sp-line num" title={d.line}>
                    {d.ws !== null ? `${d.ws.toFixed(1)} WS` : ''}
                  </td>
                  <td className="sp-ovr">
                    <Rating value={d.ovr} />
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </Section>
      <Section label="Newcomers" count={p.newcomers.length}>
        {p.newcomers.length === 0 ? (
          <p className="faint">No freshmen</p>
        ) : (
          <table className="sp-players">
            <tbody>
              {p.newcomers.slice(0, 6).map((n) => (
                <tr key={n.id}>
                  <td>
                    <PositionTag pos={n.position} quiet />
                  </td>
                  <td className="sp-name">
                    <PlayerLink id={n.id}>{n.name}</PlayerLink>
                  </td>
                  <td className="sp-line">{n.stars ? <Stars count={n.stars} /> : <span className="faint">Walk-on</span>}</td>
                  <td className="sp-ovr">
                    <Rating value={n.ovr} />
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
      </Section>
      <Section label="Offseason risers">
        {p.breakouts.length === 0 ? (
          <p className="faint">No gains recorded</p>
        ) : (
          <table className="sp-players">
            <tbody>
              {p.breakouts.map((b) => (
                <tr key={b.id}>
                  <td>
                    <PositionTag pos={b.position} quiet />
                  </td>
                  <td className="sp-name">
                    <PlayerLink id={b.id}>{b.name}</PlayerLink>
                  </td>
                  <td className="sp-line num">
                    <span className="faint">{b.before + 19} →</span> <span className="good">+{b.after - b.before}</span>
                  </td>
                  <td className="sp-ovr">
                    <Rating value={b.after} />
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
        <p className="sp-foot faint">
          {p.returning} returning · {p.newcomers.length} new{pct}
        </p>
      </Section>
    </>
  );
}

function ConferenceOutlook({ p, programId }: { p: SeasonPreview; programId: number }) {
  const columns: Column<ConferenceTableRow & { place: number }>[] = [
    { key: 'place', label: '#', width: 36, render: (r) => <span className="num faint">{r.place}</span> },
    {
      key: 'team',
      label: 'Team',
      render: (r) => (
        <span className="sp-team">
          <PollBadge rank={r.poll_rank} />
          <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
        </span>
      ),
    },
    { key: 'pwr', label: 'Pwr', title: 'Power: projected team strength', align: 'right', render: (r) => <Rating value={r.power === null ? null : Math.round(r.power)} /> },
    { key: 'conf', label: 'Conf', title: 'Projected conference record', align: 'right', render: (r) => <span className="num">{recordText(r.conf_wins, r.conf_losses)}</span> },
    { key: 'overall', label: 'Overall', title: 'Projected overall record', align: 'right', render: (r) => <span className="num">{recordText(r.wins, r.losses)}</span> },
    { key: 'title', label: 'Title', title: 'Won or shared the regular-season title', align: 'right', render: (r) => <Line line={bettingLine(r.conf_title)} /> },
    { key: 'field', label: 'National Tournament', title: 'Made the National Tournament field', align: 'right', render: (r) => <Line line={bettingLine(r.field)} /> },
  ];
  return (
    <Section label={`${p.conference} outlook`} actions={<ConferenceLink conference={p.conference}>Conference page</ConferenceLink>}>
      <DataTable
        className="sp-conf-table"
        compact
        columns={columns}
        rows={p.conference_table.map((r, i) => ({ ...r, place: i + 1 }))}
        rowKey={(r) => r.program_id}
        rowClass={(r) => (r.program_id === programId ? 'sp-mine' : undefined)}
      />
    </Section>
  );
}

function daysText(days: readonly string[]): string {
  return days.length > 1 ? `${days[0]}${EN_DASH}${days[days.length - 1]}` : (days[0] ?? '');
}

function PreviewSchedule({ p }: { p: SeasonPreview }) {
  const columns: Column<ScheduleSeries & { key: string }>[] = [
    { key: 'wk', label: 'Wk', width: 40, render: (r) => <span className="num">{r.week}</span> },
    { key: 'days', label: 'Days', width: 80, render: (r) => daysText(r.days) },
    {
      key: 'opp',
      label: 'Opponent',
      render: (r) => (
        <span className="sp-team">
          <span className="faint">{r.home ? 'vs' : 'at'}</span>
          <PollBadge rank={r.poll_rank} />
          <ProgramLink id={r.opponent_id}>{r.opponent}</ProgramLink>
          {r.conference && <span className="sp-mark">Conf</span>}
        </span>
      ),
    },
    { key: 'pwr', label: 'Pwr', title: "Opponent's power", align: 'right', render: (r) => <Rating value={r.power === null ? null : Math.round(r.power)} /> },
    {
      key: 'chance',
      label: 'Win chance',
      title: 'Your chance in each game',
      width: 150,
      render: (r) =>
        r.win_prob === null ? (
          '—'
        ) : (
          <span className="sp-chance">
            <span className="sp-chance-bar">
              <span style={{ width: `${Math.round(r.win_prob * 100)}%` }} />
            </span>
            <span className="num">{Math.round(r.win_prob * 100)}%</span>
          </span>
        ),
    },
    {
      key: 'exp',
      label: 'Exp W',
      title: 'Expected wins against them',
      align: 'right',
      render: (r) =>
        r.record ? (
          <span className="num">{`${r.record[0]}-${r.record[1]}`}</span>
        ) : (
          <span className="num">
            {r.expected_wins === null ? '—' : r.expected_wins.toFixed(1)} <span className="faint">of {r.days.length}</span>
          </span>
        ),
    },
  ];
  return (
    <Section label="Schedule" actions={<span className="faint">{p.ranked_series} vs ranked teams</span>}>
      {p.schedule.length === 0 ? (
        <p className="faint">No schedule</p>
      ) : (
        <DataTable className="sp-schedule" compact columns={columns} rows={p.schedule.map((r, i) => ({ ...r, key: `${r.week}-${r.opponent_id}-${i}` }))} rowKey={(r) => r.key} />
      )}
    </Section>
  );
}
