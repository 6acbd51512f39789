// The leaderboards: the season's player leader boards, or every team's season statistics.
import { useState } from 'react';

import { ErrorRetry, Loaded, PageHeader, SegmentedControl } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { RecordBook } from '../history/RecordBook.tsx';
import { conferenceIdByAbbrev, useRecordsMeta } from '../history/records-meta.ts';
import { LeaderboardsTeams } from './LeaderboardsTeams.tsx';

type Board = 'players' | 'teams';

export function LeaderboardsPage({ programId, eyebrow, actions, version, roster }: ViewProps) {
  const [board, setBoard] = useState<Board>('players');
  const { meta, error, retry } = useRecordsMeta(version);
  const userConference = meta ? conferenceIdByAbbrev(meta, roster?.program.conference) : null;

  const lead = (
    <SegmentedControl
      label="Leaderboard"
      options={[
        { value: 'players', label: 'Players' },
        { value: 'teams', label: 'Teams' },
      ]}
      value={board}
      onChange={setBoard}
    />
  );

  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Leaderboards">
        {actions}
      </PageHeader>
      <Loaded
        state={{ data: meta, error }}
        laterError="none"
        failed={(failure) => <ErrorRetry className="lb-failed" small error={failure} retry={retry} label="Retry" />}
      >
        {(meta) =>
          board === 'players' ? (
            <RecordBook meta={meta} programId={programId} confId={userConference} version={version} mode="leaderboards" lead={lead} />
          ) : (
            <LeaderboardsTeams meta={meta} programId={programId} userConference={userConference} version={version} lead={lead} />
          )
        }
      </Loaded>
    </>
  );
}
