// Every program's signed class, ranked: the user's class as the hero with its signees, the table
// of every class, and the chosen class's signees beside it.
import { useState } from 'react';

import { commandClient } from '../../api/index.ts';
import type { ClassRankingRow, RecruitRow } from '../../api/index.ts';
import {
  chestMark,
  ConferenceLink,
  DataTable,
  DetailPane,
  EmptyState,
  ErrorLine,
  faceFromSeed,
  formatOrdinal,
  GradeBadge,
  PageHeader,
  Portrait,
  portraitSeed,
  PositionTag,
  ProgramLink,
  Rating,
  SchoolScope,
  Section,
  Skeleton,
  Stars,
  StatTile,
  TileGrid,
  useSchool,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import type { ViewProps } from '../../shell/view-props.ts';
import { anySignees, conferencePlace, heroLine, signeesOf, starBreakdown, starCount } from './class-rankings-model.ts';

const SIDE_SIGNEES = 12;

const starColumn = (stars: 1 | 2 | 3 | 4 | 5): Column<ClassRankingRow> => ({
  key: `s${stars}`,
  label: `${stars}★`,
  align: 'right',
  render: (c) => <span className="num">{starCount(c, stars) || ''}</span>,
  sort: (c) => starCount(c, stars),
});

const COLUMNS: Column<ClassRankingRow>[] = [
  { key: 'rank', label: 'Rank', align: 'right', render: (c) => <span className="num">{c.rank}</span>, sort: (c) => -c.rank },
  {
    key: 'team',
    label: 'Team',
    render: (c) => (
      <b>
        <ProgramLink id={c.program_id}>{c.school}</ProgramLink>
      </b>
    ),
    sort: (c) => c.school,
  },
  { key: 'conf', label: 'Conference', render: (c) => <ConferenceLink conference={c.conference} />, sort: (c) => c.conference },
  { key: 'pts', label: 'Pts', title: 'Class points', align: 'right', render: (c) => <span className="num">{c.points}</span>, sort: (c) => c.points },
  starColumn(5),
  starColumn(4),
  starColumn(3),
  starColumn(2),
  starColumn(1),
  {
    key: 'best',
    label: 'Top Signee',
    render: (c) => (c.best === null ? <span className="faint">—</span> : c.best_id !== null ? <PlayerLink id={c.best_id}>{c.best}</PlayerLink> : c.best),
  },
];

function SignedCard({ r, colors, school }: { r: RecruitRow; colors: { primary: string; secondary: string } | null; school: string }) {
  return (
    <div className="class-signee">
      <Portrait face={faceFromSeed(portraitSeed(r))} year={0} size={64} colors={colors} mark={chestMark(school)} />
      <div className="class-signee-text">
        <span>
          <PositionTag pos={r.position} /> <PlayerLink id={r.id}>{`${r.first_name} ${r.last_name}`}</PlayerLink>
        </span>
        <Stars count={r.stars} />
        <span className="faint">
          #{r.national_rank} nationally · #{r.position_rank} {r.position}
        </span>
        <span>
          <Rating value={r.ovr ? [r.ovr.lo, r.ovr.hi] : null} /> <GradeBadge grade={r.potential} />
        </span>
      </div>
    </div>
  );
}

function SidePane({ entry, recruits }: { entry: ClassRankingRow; recruits: readonly RecruitRow[] }) {
  const school = useSchool(entry.program_id);
  const signees = signeesOf(recruits, entry.school);
  return (
    <DetailPane>
      <span className="eyebrow">
        <ConferenceLink conference={entry.conference} />
      </span>
      <h2 className="class-side-school">
        <ProgramLink id={entry.program_id}>{entry.school}</ProgramLink>
      </h2>
      <TileGrid columns={3}>
        <StatTile label="Rank" value={entry.rank} numeric />
        <StatTile label="Points" value={entry.points} numeric />
        <StatTile label="Signees" value={entry.signees} numeric />
      </TileGrid>
      <Section label="Signees" count={signees.length}>
        {signees.length === 0 ? (
          <p className="faint">None</p>
        ) : (
          <ul className="class-side-list stack-list">
            {signees.slice(0, SIDE_SIGNEES).map((r) => (
              <li key={r.id}>
                <Portrait face={faceFromSeed(portraitSeed(r))} year={0} size={44} colors={school?.colors ?? null} mark={chestMark(entry.school)} />
                <span className="class-side-name">
                  <PlayerLink id={r.id}>{`${r.first_name} ${r.last_name}`}</PlayerLink>
                  <span className="faint">
                    {r.position} · #{r.national_rank} nationally
                  </span>
                </span>
                <Stars count={r.stars} />
              </li>
            ))}
          </ul>
        )}
      </Section>
    </DetailPane>
  );
}

export function ClassRankingsPage({ programId, eyebrow, actions, version, roster }: Pick<ViewProps, 'programId' | 'eyebrow' | 'actions' | 'version' | 'roster'>) {
  const rankings = useViewData(commandClient.classRankings, [version]);
  const recruits = useViewData(commandClient.recruits, [version]);
  const [picked, setPicked] = useState<number | null>(null);
  const list = rankings.data;
  const mine = list?.find((c) => c.program_id === programId) ?? null;
  const colors = roster?.program.colors ?? null;

  let body;
  if (!list) body = rankings.error === undefined ? <Skeleton /> : null;
  else if (!anySignees(list)) body = <EmptyState title="No signees yet" />;
  else {
    const all = recruits.data ?? [];
    const mySignees = mine ? signeesOf(all, mine.school) : [];
    const place = conferencePlace(list, programId);
    const side = list.find((c) => c.program_id === picked) ?? mine;
    body = (
      <div className="view-split class-layout">
        <div className="class-main">
          {mine && (
            <SchoolScope colors={colors ?? { primary: '#555', secondary: '#222' }} className="class-hero school-band">
              <div className="class-hero-main">
                <span className="eyebrow">Your class</span>
                <span className="rank display">{formatOrdinal(mine.rank)}</span>
                <span>{heroLine(mine)}</span>
                <span className="class-stars-line">
                  {starBreakdown(mine).map((t) => (
                    <span key={t}>{t}</span>
                  ))}
                </span>
              </div>
              <div className="class-hero-side">
                <span className="eyebrow">
                  <ConferenceLink conference={mine.conference} />
                </span>
                {place && (
                  <b>
                    {formatOrdinal(place.place)} of {place.of}
                  </b>
                )}
                {mine.best !== null && (
                  <>
                    <span className="eyebrow">Top signee</span>
                    {mine.best_id !== null ? <PlayerLink id={mine.best_id}>{mine.best}</PlayerLink> : <span>{mine.best}</span>}
                  </>
                )}
              </div>
            </SchoolScope>
          )}
          {mySignees.length > 0 && mine && (
            <Section label="Your signees" count={mySignees.length}>
              <div className="class-signees">
                {mySignees.map((r) => (
                  <SignedCard key={r.id} r={r} colors={colors} school={mine.school} />
                ))}
              </div>
            </Section>
          )}
          <Section label="Every class" count={list.length}>
            <DataTable
              className="class-table"
              compact
              columns={COLUMNS}
              rows={list}
              rowKey={(c) => c.program_id}
              defaultSort={{ key: 'rank', desc: true }}
              selectedKey={side?.program_id ?? null}
              onSelect={(c) => setPicked(c.program_id)}
              rowClass={(c) => (c.program_id === programId ? 'me' : undefined)}
            />
          </Section>
        </div>
        {/* The pane comes with the recruits; when they fail, the error line says so and no pane stands. */}
        {side && recruits.data && <SidePane entry={side} recruits={recruits.data} />}
      </div>
    );
  }

  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Class Rankings">
        {actions}
      </PageHeader>
      <ErrorLine error={rankings.error ?? recruits.error} />
      {body}
    </>
  );
}
