// The user coach's career: his totals, his ratings with the skill points to place, his current
// job with its mandate and job security, his season grades, his stops and the offers he turned
// down.
import { useEffect, useState, type ReactNode } from 'react';

import { commandClient } from '../../api/index.ts';
import type { CareerStop, CoachingCareer, EvaluatedSeason, Mandate, TurnedDownOffer } from '../../api/index.ts';
import {
  applyNaming,
  DataTable,
  Delta,
  Loaded,
  PageHeader,
  ProgramLink,
  Section,
  StatTile,
  TileGrid,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import { CoachPoints, SecurityMeter } from '../../shell/MandateCard.tsx';
import { firingLine, goalLong, SECURITY_LABELS, VERDICT_LABELS, type CoachSkillsView } from '../../shell/mandate-labels.ts';
import { bestSeason, finishText, plural, stopTotals, verdictChip, winPct } from './coach-career.ts';
import { CoachGradeChart } from './CoachGradeChart.tsx';
import { CoachStopsTable } from './CoachStops.tsx';
import { VerdictChip } from './VerdictChip.tsx';

export interface CareerPageProps {
  eyebrow: string;
  actions: ReactNode;
  version: number;
  onSpent: (coach: CoachSkillsView) => void;
}

const SEASON_COLUMNS: Column<EvaluatedSeason>[] = [
  { key: 'year', label: 'Year', render: (s) => <strong className="num">{s.year}</strong>, sort: (s) => s.year },
  { key: 'school', label: 'School', render: (s) => <ProgramLink id={s.program_id}>{s.school}</ProgramLink>, sort: (s) => s.school },
  { key: 'wl', label: 'W-L', align: 'right', render: (s) => <span className="num">{`${s.w}-${s.l}`}</span>, sort: (s) => s.w },
  { key: 'net', label: 'NET', align: 'right', render: (s) => <span className="num">{s.net ?? '—'}</span>, sort: (s) => (s.net === null ? -1e9 : -s.net) },
  { key: 'finish', label: 'Finish', render: (s) => finishText(s.finish) },
  {
    key: 'score',
    label: 'Score',
    title: "Season score against the AD's expectation",
    align: 'right',
    render: (s) => <span className="num">{`${Math.round(s.score ?? 0)} vs ${Math.round(s.expectation ?? 0)}`}</span>,
    sort: (s) => s.score ?? 0,
  },
  { key: 'verdict', label: 'Verdict', render: (s) => <VerdictChip chip={verdictChip(s)} />, sort: (s) => s.grade ?? 0 },
  { key: 'security', label: 'Security', align: 'right', render: (s) => <span className="num">{s.security}</span>, sort: (s) => s.security },
];

const OFFER_COLUMNS: Column<TurnedDownOffer>[] = [
  { key: 'year', label: 'Year', render: (o) => <span className="num">{o.year}</span>, sort: (o) => o.year },
  { key: 'school', label: 'School', render: (o) => <ProgramLink id={o.program_id}>{o.school}</ProgramLink>, sort: (o) => o.school },
  { key: 'prestige', label: 'Prestige', align: 'right', render: (o) => <span className="num">{o.prestige}</span>, sort: (o) => o.prestige },
];

export function CareerPage({ eyebrow, actions, version, onSpent }: CareerPageProps) {
  const career = useViewData(commandClient.coachingCareer, [version]);
  // A failed mandate read counts as no mandate.
  const mandate = useViewData(commandClient.mandate, [version]);
  const [coach, setCoach] = useState<CoachSkillsView | null>(null);
  const data = career.data;
  useEffect(() => setCoach(data?.coach ?? null), [data]);

  return (
    <>
      <PageHeader eyebrow={eyebrow} title={data ? `Coach ${data.name}` : 'Career'}>
        {actions}
      </PageHeader>
      <Loaded state={career}>
        {(data) => (
          <CareerBody
            career={data}
            coach={coach ?? data.coach}
            mandate={mandate.error === undefined ? (mandate.data ?? null) : null}
            onSpent={(c) => {
              setCoach(c);
              onSpent(c);
            }}
          />
        )}
      </Loaded>
    </>
  );
}

function CareerBody({
  career,
  coach,
  mandate,
  onSpent,
}: {
  career: CoachingCareer;
  coach: CoachSkillsView;
  mandate: Mandate | null;
  onSpent: (coach: CoachSkillsView) => void;
}) {
  const t = stopTotals(career.stops);
  const best = bestSeason(career.seasons);
  const graded = career.seasons.length;
  const current = career.stops.find((s) => s.ended === null) ?? null;
  return (
    <div className="career stack">
      <TileGrid columns={4}>
        <StatTile
          label="Record"
          value={`${t.w}-${t.l}`}
          sub={`${winPct(t.w, t.l)} · ${plural(graded, 'season')}`}
          numeric
        />
        <StatTile
          label={applyNaming('National Tournaments')}
          value={t.tournaments}
          sub={applyNaming(`${t.finalFours} National Semifinals · ${plural(t.titles, 'title')}`)}
          tone={t.titles > 0 ? 'team' : undefined}
          numeric
        />
        <StatTile
          label="Best season"
          value={best ? best.year : '—'}
          sub={best ? `${best.school} · ${best.w}-${best.l} · ${VERDICT_LABELS[best.verdict][0]}` : 'Graded at Season Review'}
          numeric
        />
        <StatTile label="Reputation" value={career.reputation === null || graded === 0 ? '—' : Math.round(career.reputation)} sub="What other ADs see" numeric />
      </TileGrid>
      <div className="career-cards">
        <Section label="Coach ratings">
          <CoachPoints coach={coach} onSpent={onSpent} />
        </Section>
        <Section label="Current job">
          <CurrentJob stop={current} mandate={mandate} />
        </Section>
      </div>
      {graded > 0 && (
        <Section label="Grades">
          <CoachGradeChart seasons={career.seasons} />
        </Section>
      )}
      <Section label="Seasons" count={graded}>
        {graded === 0 ? (
          <p className="faint">Your first grade comes at Season Review.</p>
        ) : (
          <DataTable compact columns={SEASON_COLUMNS} rows={career.seasons} rowKey={(s) => s.year} />
        )}
      </Section>
      <Section label="Stops" count={career.stops.length}>
        <CoachStopsTable stops={career.stops} />
      </Section>
      {career.turned_down.length > 0 && (
        <Section label="Offers turned down" count={career.turned_down.length}>
          <DataTable compact columns={OFFER_COLUMNS} rows={career.turned_down} rowKey={(o) => `${o.year}-${o.program_id}`} />
        </Section>
      )}
    </div>
  );
}

function CurrentJob({ stop, mandate }: { stop: CareerStop | null; mandate: Mandate | null }) {
  if (!stop) return <p className="muted">Between jobs.</p>;
  const [status, tone] = mandate ? SECURITY_LABELS[mandate.status] : ['', undefined];
  return (
    <div className="career-job">
      <div className="career-job-school">
        <strong>
          <ProgramLink id={stop.program_id}>{stop.school}</ProgramLink>
        </strong>
        <span className="faint">Since {stop.first}</span>
      </div>
      <TileGrid columns={3} dense>
        <StatTile label="Here" value={`${stop.w}-${stop.l}`} numeric />
        <StatTile label="Bids" value={stop.tournaments} numeric />
        <StatTile
          label="Prestige"
          value={
            <>
              {stop.prestige_end} <Delta value={stop.prestige_end - stop.prestige_start} />
            </>
          }
          numeric
        />
      </TileGrid>
      {mandate && (
        <>
          <div className="career-job-line">
            <span className="eyebrow">Mandate</span>
            <b>{goalLong(mandate.goal)}</b>
            {mandate.goal.kind !== 'net' && <span className="faint">NET top {mandate.goal.net}</span>}
          </div>
          <div className="career-job-line">
            <span className="eyebrow">Job security</span>
            <span>
              <b className={tone}>{status}</b> <span className="faint num">{mandate.security}</span>
            </span>
            <SecurityMeter value={mandate.security} />
            <span className="faint">{firingLine(mandate)}</span>
          </div>
        </>
      )}
    </div>
  );
}
