// The story of one rivalry: a band in the rival's colours with the state of the series, its
// postseason meetings and its results season by season.
import { commandClient, type ProgramCard } from '../../api/index.ts';
import type { RivalrySeries } from '../../api/rivals.ts';
import { DetailPane, EmptyState, Loaded, ProgramLink, SchoolScope, Section, useViewData } from '../../kit/index.ts';
import { Result } from './RivalriesTab.tsx';
import { seasonTone, seriesLine, stageName } from './rivalry-texts.ts';

export interface RivalrySeriesPanelProps {
  programId: number;
  school: string;
  rivalId: number;
  version: number;
}

export function RivalrySeriesPanel({ programId, school, rivalId, version }: RivalrySeriesPanelProps) {
  const series = useViewData(() => commandClient.rivalrySeries(programId, rivalId), [programId, rivalId, version]);
  // The rival's colours and nickname come with the program list, which changes only with the save.
  const programs = useViewData(() => commandClient.listPrograms(), [version]);

  // Keyed by the rival, so only the first answer of a pair is waited for. A failed answer reads
  // like a pair that is no rivalry any more.
  const gone = <EmptyState title="No longer rivals" />;
  return (
    <DetailPane>
      <Loaded state={series} rows={6} laterError="instead" failed={() => gone}>
        {(data) => (data === null ? gone : <SeriesStory data={data} school={school} programs={programs.data} />)}
      </Loaded>
    </DetailPane>
  );
}

function SeriesStory({ data, school, programs }: { data: RivalrySeries; school: string; programs: readonly ProgramCard[] | undefined }) {
  const { rival } = data;
  const card = programs?.find((p) => p.id === rival.program_id);

  const band = (
    <div className="rivalry-band school-band">
      <span className="eyebrow">
        Rival since {rival.since} · {rival.conference}
      </span>
      <span className="rivalry-school title">
        <ProgramLink id={rival.program_id} bare>
          {rival.school}
        </ProgramLink>
      </span>
      {card && <span className="nickname">{card.nickname}</span>}
      <span className="rivalry-line">{seriesLine(school, rival)}</span>
    </div>
  );

  return (
    <>
      {card ? <SchoolScope colors={card.colors}>{band}</SchoolScope> : band}
      {data.postseason.length > 0 && (
        <Section label="Postseason" count={data.postseason.length}>
          <ul className="rivalry-list">
            {data.postseason.map((m) => (
              <li key={m.game_id}>
                <span className="num">{m.year}</span>
                <span className="stage">
                  {stageName(m.stage)}
                  {m.eliminated && ' · Elimination'}
                </span>
                <Result pointsFor={m.points_for} pointsAgainst={m.points_against} />
              </li>
            ))}
          </ul>
        </Section>
      )}
      {data.seasons.length > 0 && (
        <Section label="By season">
          <ul className="rivalry-list">
            {data.seasons.map((s) => (
              <li key={s.year}>
                <span className="num">{s.year}</span>
                <span className={`num ${seasonTone(s.w, s.l) ?? ''}`}>
                  {s.w}-{s.l}
                </span>
                <span className="num muted" title="Points scored and allowed">
                  {s.points_for}-{s.points_against}
                </span>
              </li>
            ))}
          </ul>
        </Section>
      )}
    </>
  );
}
