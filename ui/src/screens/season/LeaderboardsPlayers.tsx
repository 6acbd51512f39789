// The player leader boards of one season: short boards of every category for the nation, a
// conference or a program, and any category opened as its full, paged board.
import { useState, type ReactNode } from 'react';

import { commandClient, type RecordScope, type RecordsMeta } from '../../api/index.ts';
import {
  Button,
  ConferenceLink,
  EmptyState,
  ErrorLine,
  SegmentedControl,
  Select,
  Skeleton,
  Stepper,
  useViewData,
} from '../../kit/index.ts';
import { LeaderBoardCard, LeaderBoardFull } from './LeaderboardsBoard.tsx';
import { LeaderboardsRatings } from './LeaderboardsRatings.tsx';
import { CATEGORIES } from './leaderboards-boards.ts';
import { seasonItems, shownSeason } from './leaderboards-model.ts';

type ScopeKind = RecordScope['kind'];

export function LeaderboardsPlayers({
  meta,
  programId,
  userConference,
  version,
  lead,
}: {
  meta: RecordsMeta;
  programId: number;
  userConference: number | null;
  version: number;
  lead: ReactNode;
}) {
  const [chosenSeason, setSeason] = useState<number | null>(null);
  const [scopeKind, setScopeKind] = useState<ScopeKind>('national');
  const [conferenceId, setConferenceId] = useState<number | null>(null);
  const [scopeProgram, setScopeProgram] = useState<number>(programId);
  const [category, setCategory] = useState<string | null>(null);
  const [type, setType] = useState<'stats' | 'ratings'>('stats');
  const season = shownSeason(chosenSeason, meta.years);

  const scope: RecordScope =
    scopeKind === 'conference' && conferenceId !== null
      ? { kind: 'conference', id: conferenceId }
      : scopeKind === 'program'
        ? { kind: 'program', id: scopeProgram }
        : { kind: 'national' };
  const scopeKey = scope.kind === 'national' ? 'n' : `${scope.kind[0]}:${scope.id}`;
  const boards = useViewData(
    season === null || type === 'ratings'
      ? null
      : () => {
          const span = { kind: 'season', year: season } as const;
          const asked = category;
          const answer = asked === null ? commandClient.leaders(span, scope) : commandClient.leaderboard(span, scope, asked);
          return answer.then((a) => ({ category: asked, boards: a.boards }));
        },
    [season, scopeKey, category, type, version],
  );

  const pickScope = (kind: ScopeKind) => {
    setScopeKind(kind);
    if (kind === 'conference') setConferenceId(userConference ?? meta.conferences[0]?.id ?? null);
    if (kind === 'program') setScopeProgram(programId);
  };
  const programs = [...meta.programs].sort((a, b) => a.school.localeCompare(b.school));
  const conference = meta.conferences.find((c) => c.id === conferenceId);

  return (
    <>
      <div className="lb-toolbar">
        {lead}
        {season !== null && type === 'stats' && <Stepper label="Season" items={seasonItems(meta.years)} value={season} onChange={setSeason} />}
        <SegmentedControl
          label="Scope"
          options={[
            { value: 'national', label: 'National' },
            { value: 'conference', label: 'Conference' },
            { value: 'program', label: 'Program' },
          ]}
          value={scopeKind}
          onChange={pickScope}
        />
        {scopeKind === 'conference' && (
          <>
            <Select
              label="Conference"
              width={220}
              value={conferenceId}
              options={meta.conferences.map((c) => ({ value: c.id, label: c.name, sub: c.id === userConference ? 'Yours' : undefined }))}
              onChange={setConferenceId}
            />
            {conference && <ConferenceLink conference={conference.abbrev} conferenceId={conference.id}>Conference page</ConferenceLink>}
          </>
        )}
        {scopeKind === 'program' && (
          <Select
            label="Program"
            width={220}
            value={scopeProgram}
            options={programs.map((p) => ({ value: p.id, label: p.school, sub: p.id === programId ? 'Yours' : undefined }))}
            onChange={setScopeProgram}
          />
        )}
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
        {type === 'ratings' ? (
          <span className="records-note">Current roster ratings</span>
        ) : (
          <span
            className="records-note"
            title="Rate leaders must meet the minimum games or shooting attempts for the selected category and span. Counting categories need a positive total."
          >
            Minimum games and attempts apply
          </span>
        )}
      </div>
      {type === 'ratings' ? (
        <LeaderboardsRatings scope={scope} programId={programId} version={version} />
      ) : season === null ? (
        <EmptyState title="No games played" />
      ) : (
        <>
          {category !== null && (
            <div className="lb-toolbar">
              <Button variant="quiet" size="sm" onClick={() => setCategory(null)}>
                All categories
              </Button>
              <Select label="Category" value={category} options={CATEGORIES.map((c) => ({ value: c, label: c }))} onChange={setCategory} />
            </div>
          )}
          {boards.error !== undefined ? (
            <div className="lb-failed">
              <ErrorLine error={boards.error} />
              <Button size="sm" onClick={boards.reload}>
                Retry rankings
              </Button>
            </div>
          ) : boards.data === undefined || boards.data.category !== category ? (
            // The last answer stays while a new scope or season loads, but never under another
            // category's heading.
            <Skeleton />
          ) : category !== null ? (
            boards.data.boards[0] ? (
              <LeaderBoardFull key={`${scopeKey}-${season}-${category}`} board={boards.data.boards[0]} programId={programId} />
            ) : (
              <EmptyState title="No qualifiers" />
            )
          ) : (
            <div className="boards lb-boards">
              {boards.data.boards.map((b) => (
                <LeaderBoardCard key={b.stat} board={b} programId={programId} onOpen={() => setCategory(b.stat)} />
              ))}
            </div>
          )}
        </>
      )}
    </>
  );
}
