// The national review of a finished season: the champion, the semifinal teams, the biggest
// prestige moves, the faces carved that year and a filterable table of every school's season.
import { useState, type ReactNode } from 'react';

import { commandClient, type ProgramCard, type SeasonRow } from '../../api/index.ts';
import {
  applyNaming,
  Button,
  ConferenceLink,
  DataTable,
  Delta,
  EmptyState,
  finishLabel,
  formatOrdinal,
  Icon,
  Loaded,
  PageHeader,
  ProgramLink,
  SearchInput,
  Section,
  Select,
  teamColorVars,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import { CarvingsOfYear } from './CarvingsOfYear.tsx';
import {
  conferenceOptions,
  diffText,
  filterReview,
  finishOptions,
  finishRank,
  perGame,
  prestigeChange,
  prestigeMovers,
  REVIEW_START,
  reviewFiltered,
  reviewOrder,
  semifinalists,
  winShare,
  type ReviewFilters,
} from './national-review.ts';

export interface NationalReviewProps {
  programId: number;
  year: number;
  eyebrow: string;
  actions: ReactNode;
  version: number;
}

async function loadReview() {
  const [rows, programs] = await Promise.all([commandClient.seasonReview(), commandClient.listPrograms()]);
  return { rows: reviewOrder(rows), programs };
}
type ReviewData = Awaited<ReturnType<typeof loadReview>>;

const record = (w: number, l: number) => `${w}-${l}`;

export const REVIEW_COLUMNS: Column<SeasonRow>[] = [
  {
    key: 'school',
    label: 'School',
    sort: (r) => r.school,
    render: (r) => (
      <strong>
        <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
      </strong>
    ),
  },
  { key: 'conference', label: 'Conference', sort: (r) => r.conference, render: (r) => <span className="muted"><ConferenceLink conference={r.conference} /></span> },
  { key: 'wl', label: 'W-L', title: 'Overall record', sort: (r) => winShare(r.w, r.l), render: (r) => <span className="num">{record(r.w, r.l)}</span> },
  {
    key: 'ppg',
    label: 'PPG',
    title: 'Points per game',
    align: 'right',
    sort: (r) => perGame(r.points_for, r),
    render: (r) => <span className="num">{perGame(r.points_for, r).toFixed(1)}</span>,
  },
  {
    key: 'opp',
    label: 'Opp PPG',
    title: 'Points allowed per game',
    align: 'right',
    sort: (r) => -perGame(r.points_against, r),
    render: (r) => <span className="num">{perGame(r.points_against, r).toFixed(1)}</span>,
  },
  {
    key: 'diff',
    label: 'Diff',
    title: 'Points scored minus points allowed',
    align: 'right',
    sort: (r) => r.points_for - r.points_against,
    render: (r) => <span className="num">{diffText(r.points_for - r.points_against)}</span>,
  },
  { key: 'conf', label: 'Conf', title: 'Conference record', sort: (r) => winShare(r.conf_w, r.conf_l), render: (r) => <span className="num">{record(r.conf_w, r.conf_l)}</span> },
  { key: 'confRank', label: 'Conf Rank', title: 'Conference finish', sort: (r) => -r.conf_rank, render: (r) => <span className="num">{formatOrdinal(r.conf_rank)}</span> },
  {
    key: 'net',
    label: 'NET',
    title: 'Final national NET rank',
    align: 'right',
    sort: (r) => (r.net_rank === null ? -Number.MAX_SAFE_INTEGER : -r.net_rank),
    render: (r) => <span className="num">{r.net_rank ?? '—'}</span>,
  },
  {
    key: 'finish',
    label: 'Finish',
    sort: (r) => finishRank(r.finish),
    render: (r) => <span className={r.finish === 'champion' ? 'good' : undefined}>{finishLabel[r.finish] ?? ''}</span>,
  },
  {
    key: 'prestige',
    label: 'Prestige',
    align: 'right',
    sort: (r) => r.prestige_after,
    render: (r) => (
      <span className="nr-prestige num">
        {r.prestige_after} <Delta value={prestigeChange(r)} />
      </span>
    ),
  },
];

function ChampionBand({ row, program, year }: { row: SeasonRow; program: ProgramCard | undefined; year: number }) {
  const style = program ? teamColorVars(program.colors.primary, program.colors.secondary) : undefined;
  return (
    <section className="nr-champion" style={style} aria-label="National champion">
      <Icon name="trophy" size={40} />
      <div className="nr-champion-school">
        <span className="eyebrow">{`${year} National Champion`}</span>
        <span className="nr-champion-name">
          <ProgramLink id={row.program_id} bare>
            {row.school}
          </ProgramLink>
          {program && <span className="nickname">{program.nickname}</span>}
        </span>
        <span className="nr-champion-meta">
          <ConferenceLink conference={row.conference} />
          {` · NET ${row.net_rank ?? '—'}`}
        </span>
      </div>
      <div className="nr-champion-record">
        <span className="eyebrow">Final record</span>
        <span className="num">{record(row.w, row.l)}</span>
      </div>
    </section>
  );
}

function SchoolLine({ row, children }: { row: SeasonRow; children: ReactNode }) {
  return (
    <li>
      <ProgramLink id={row.program_id}>{row.school}</ProgramLink>
      <span className="nr-line-note">{children}</span>
    </li>
  );
}

function Movers({ label, rows }: { label: string; rows: SeasonRow[] }) {
  return (
    <Section label={label}>
      {rows.length === 0 ? (
        <p className="faint nr-none">No prestige changes</p>
      ) : (
        <ul className="nr-list">
          {rows.map((r) => (
            <SchoolLine key={r.program_id} row={r}>
              <span className="num muted">{`${r.prestige_before} \u2192 ${r.prestige_after}`}</span> <Delta value={prestigeChange(r)} />
            </SchoolLine>
          ))}
        </ul>
      )}
    </Section>
  );
}

export function NationalReview({ programId, year, eyebrow, actions, version }: NationalReviewProps) {
  const review = useViewData(loadReview, [version, year]);
  const [filters, setFilters] = useState<ReviewFilters>(REVIEW_START);
  const change = (f: Partial<ReviewFilters>) => setFilters((old) => ({ ...old, ...f }));

  const body = (data: ReviewData) => {
    const { rows, programs } = data;
    const champion = rows.find((r) => r.finish === 'champion');
    const semis = semifinalists(rows);
    const shown = filterReview(rows, filters);
    return (
      <>
        {champion && <ChampionBand row={champion} program={programs.find((p) => p.id === champion.program_id)} year={year} />}
        <div className="nr-blocks">
          <Section label={applyNaming('National Semifinals')} count={semis.length}>
            {semis.length === 0 ? (
              <p className="faint nr-none">Not played</p>
            ) : (
              <ul className="nr-list nr-four">
                {semis.map(({ row, label }) => (
                  <SchoolLine key={row.program_id} row={row}>
                    <span className={row.finish === 'champion' ? 'good' : 'muted'}>{label}</span>
                  </SchoolLine>
                ))}
              </ul>
            )}
          </Section>
          <Movers label="Biggest prestige gains" rows={prestigeMovers(rows, 'gains')} />
          <Movers label="Biggest prestige drops" rows={prestigeMovers(rows, 'drops')} />
        </div>
        <CarvingsOfYear year={year} programId={programId} yours={false} version={version} />
        <div className="lb-toolbar">
          <SearchInput value={filters.query} onChange={(query) => change({ query })} placeholder="Find a school" width={200} />
          <Select label="Conference" width={200} value={filters.conference} options={conferenceOptions(rows)} onChange={(conference) => change({ conference })} />
          <Select label="Postseason finish" width={200} value={filters.finish} options={finishOptions()} onChange={(finish) => change({ finish })} />
          {reviewFiltered(filters) && (
            <Button variant="quiet" size="sm" onClick={() => setFilters(REVIEW_START)}>
              Clear filters
            </Button>
          )}
          <span className="lb-count num">{`${shown.length} of ${rows.length} schools`}</span>
        </div>
        {shown.length === 0 ? (
          <EmptyState title="No schools match" />
        ) : (
          <DataTable
            className="nr-table"
            compact
            columns={REVIEW_COLUMNS}
            rows={shown}
            rowKey={(r) => r.program_id}
            defaultSort={{ key: 'finish', desc: true }}
            rowClass={(r) => (r.program_id === programId ? 'rank-mine' : undefined)}
          />
        )}
      </>
    );
  };

  return (
    <>
      <PageHeader eyebrow={eyebrow} title="National Review">
        {actions}
      </PageHeader>
      <div className="national-review">
        <Loaded state={review}>{body}</Loaded>
      </div>
    </>
  );
}
