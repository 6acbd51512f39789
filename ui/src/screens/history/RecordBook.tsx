// The record book: short boards of every category for one season, the best single seasons or
// whole careers, nationally, in a conference or at one program; any category opens as its full,
// paged board. In its leaderboards form it can switch to a search over current ratings.
import { useState, type ReactNode } from 'react';

import { commandClient, type RecordScope, type RecordSpan, type RecordsMeta } from '../../api/index.ts';
import { Button, ConferenceLink, EmptyState, Loaded, SegmentedControl, Select, Stepper, useViewData } from '../../kit/index.ts';
import { LeaderBoard, LeaderBoardCard } from './LeaderBoard.tsx';
import { PlayerSearch } from './PlayerSearch.tsx';
import { CATEGORIES, inCategoryOrder } from './record-boards.ts';
import { scopeKey, scopeOfKey, seasonItems, shownSeason } from './records-meta.ts';
import { RetryLine } from './RetryLine.tsx';

export type RecordBookMode = 'records' | 'leaderboards';
type SpanKind = RecordSpan['kind'];
type BoardType = 'stats' | 'ratings';

export interface RecordBookProps {
  meta: RecordsMeta;
  programId: number;
  confId: number | null;
  version: number;
  mode: RecordBookMode;
  fixedScope?: RecordScope;
  lead?: ReactNode;
}

const MIN_NOTE =
  'Rate leaders must meet the minimum games or shooting attempts for the selected category and span. Counting categories need a positive total.';

export function RecordBook({ meta, programId, confId, version, mode, fixedScope, lead }: RecordBookProps) {
  const [spanKind, setSpanKind] = useState<SpanKind>(mode === 'records' ? 'best_seasons' : 'season');
  const [chosenSeason, setSeason] = useState<number | null>(null);
  const [chosenScope, setScope] = useState('n');
  const [category, setCategory] = useState<string | null>(null);
  const [type, setType] = useState<BoardType>('stats');
  const season = shownSeason(chosenSeason, meta.years);
  const scope = fixedScope ?? scopeOfKey(chosenScope);
  const key = scopeKey(scope);

  const span: RecordSpan | null = spanKind === 'season' ? (season === null ? null : { kind: 'season', year: season }) : { kind: spanKind };
  const spanText = span ? JSON.stringify(span) : '';
  // The boards belong to the scope, span and category they were asked for: a change of any of
  // them shows a Skeleton, never the last boards under the new choice.
  const boards = useViewData(
    span === null || type === 'ratings'
      ? null
      : () =>
          (category === null ? commandClient.leaders(span, scope) : commandClient.leaderboard(span, scope, category)).then((a) => inCategoryOrder(a.boards)),
    [type, version],
    { scope: `${key} ${spanText} ${category ?? ''}` },
  );

  // Without a season there is nothing to choose; only a caller's own switch stays above.
  if (mode === 'records' && meta.years.length === 0) {
    return (
      <div className="record-book">
        {lead && <div className="lb-toolbar">{lead}</div>}
        <EmptyState title="No games played" />
      </div>
    );
  }

  const showYears = spanKind !== 'season';
  const pickScope = (kind: RecordScope['kind']) => {
    if (kind === 'national') setScope('n');
    const first = confId ?? meta.conferences[0]?.id;
    if (kind === 'conference' && first !== undefined) setScope(`c:${first}`);
    if (kind === 'program') setScope(`p:${programId}`);
  };
  const programs = [...meta.programs].sort((a, b) => a.school.localeCompare(b.school));
  const conference = scope.kind === 'conference' ? meta.conferences.find((c) => c.id === scope.id) : undefined;

  const body = () => {
    if (type === 'ratings') return <PlayerSearch scope={scope} programId={programId} version={version} />;
    if (meta.years.length === 0 || span === null) return <EmptyState title="No games played" />;
    return (
      <>
        {category !== null && (
          <div className="lb-toolbar">
            <Button variant="quiet" size="sm" onClick={() => setCategory(null)}>
              All categories
            </Button>
            <Select label="Category" value={category} options={CATEGORIES.map((c) => ({ value: c, label: c }))} onChange={setCategory} />
          </div>
        )}
        <Loaded state={boards} laterError="instead" failed={(error) => <RetryLine error={error} retry={boards.reload} label="Retry rankings" />}>
          {(data) =>
            category !== null ? (
              data[0] ? (
                <LeaderBoard key={`${key}-${spanText}-${category}`} board={data[0]} programId={programId} showYears={showYears} />
              ) : (
                <EmptyState title="No qualifiers" />
              )
            ) : (
              <div className="boards lb-boards">
                {data.map((b) => (
                  <LeaderBoardCard
                    key={b.stat}
                    board={b}
                    programId={programId}
                    showYears={showYears}
                    limit={mode === 'records' ? 10 : 5}
                    onOpen={() => setCategory(b.stat)}
                  />
                ))}
              </div>
            )
          }
        </Loaded>
      </>
    );
  };

  return (
    <div className="record-book">
      <div className="lb-toolbar">
        {lead}
        {mode === 'records' && (
          <SegmentedControl
            label="Span"
            options={[
              { value: 'best_seasons', label: 'Single season' },
              { value: 'career', label: 'Career' },
            ]}
            value={spanKind}
            onChange={setSpanKind}
          />
        )}
        {spanKind === 'season' && type === 'stats' && season !== null && (
          <Stepper label="Season" items={seasonItems(meta.years)} value={season} onChange={setSeason} />
        )}
        {!fixedScope && (
          <>
            <SegmentedControl
              label="Scope"
              options={[
                { value: 'national', label: 'National' },
                { value: 'conference', label: 'Conference' },
                { value: 'program', label: 'Program' },
              ]}
              value={scope.kind}
              onChange={pickScope}
            />
            {scope.kind === 'conference' && (
              <>
                <Select
                  label="Conference"
                  width={220}
                  value={scope.id}
                  options={meta.conferences.map((c) => ({ value: c.id, label: c.name, sub: c.id === confId ? 'Yours' : undefined }))}
                  onChange={(id) => setScope(`c:${id}`)}
                />
                {conference && (
                  <ConferenceLink conference={conference.abbrev} conferenceId={conference.id}>
                    Conference page
                  </ConferenceLink>
                )}
              </>
            )}
            {scope.kind === 'program' && (
              <Select
                label="Program"
                width={220}
                value={scope.id}
                options={programs.map((p) => ({ value: p.id, label: p.school, sub: p.id === programId ? 'Yours' : undefined }))}
                onChange={(id) => setScope(`p:${id}`)}
              />
            )}
          </>
        )}
        {mode === 'leaderboards' && (
          <SegmentedControl
            label="Leaderboard type"
            options={[
              { value: 'stats', label: 'Stats' },
              { value: 'ratings', label: 'Ratings' },
            ]}
            value={type}
            onChange={(t) => {
              setType(t);
              setCategory(null);
            }}
          />
        )}
        {type === 'ratings' ? (
          <span className="records-note">Current roster ratings</span>
        ) : (
          <span className="records-note" title={MIN_NOTE}>
            Minimum games and attempts apply
          </span>
        )}
      </div>
      {body()}
    </div>
  );
}
