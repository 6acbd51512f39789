// The leaderboards: the season's player leader boards, or every team's season statistics.
import { useState } from 'react';

import { commandClient } from '../../api/index.ts';
import { Button, ErrorLine, PageHeader, SegmentedControl, Skeleton, useViewData } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { LeaderboardsPlayers } from './LeaderboardsPlayers.tsx';
import { LeaderboardsTeams } from './LeaderboardsTeams.tsx';
import { conferenceIdByAbbrev } from './leaderboards-model.ts';

import '../../styles/screens/rankings.css';

type Board = 'players' | 'teams';

export function LeaderboardsPage({ programId, eyebrow, actions, version, roster }: ViewProps) {
  const [board, setBoard] = useState<Board>('players');
  const meta = useViewData(commandClient.recordsMeta, [version]);
  const userConference = meta.data ? conferenceIdByAbbrev(meta.data, roster?.program.conference) : null;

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
      {meta.data === undefined ? (
        meta.error !== undefined ? (
          <div className="lb-failed">
            <ErrorLine error={meta.error} />
            <Button size="sm" onClick={meta.reload}>
              Retry
            </Button>
          </div>
        ) : (
          <Skeleton />
        )
      ) : board === 'players' ? (
        <LeaderboardsPlayers meta={meta.data} programId={programId} userConference={userConference} version={version} lead={lead} />
      ) : (
        <LeaderboardsTeams meta={meta.data} programId={programId} userConference={userConference} version={version} lead={lead} />
      )}
    </>
  );
}
