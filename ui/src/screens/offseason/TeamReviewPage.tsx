// The season-review phase page: how the user's season ended against his mandate, the prestige
// it left, the players who carried it, the legends carved at his school this year, how the team
// ranked against the field, and every player's statistics.
import { useState } from 'react';

import { commandClient } from '../../api/index.ts';
import { DataTable, EmptyState, Loaded, PageHeader, Section, useViewData } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { CarvingsOfYear } from '../history/CarvingsOfYear.tsx';
import { STAT_COLUMNS, StatGroupControl, type StatGroup } from '../team/stat-columns.tsx';
import { AgainstTheField } from './AgainstTheField.tsx';
import { TeamReviewHero, TeamReviewTiles } from './TeamReviewHero.tsx';
import { TeamStandouts } from './TeamStandouts.tsx';

const readReview = (programId: number) =>
  Promise.all([
    commandClient.seasonReview(),
    commandClient.evaluation(),
    commandClient.teamStats(programId),
    commandClient.teamRanks(programId),
    commandClient.roster(programId),
  ]);
type Review = Awaited<ReturnType<typeof readReview>>;

export function TeamReviewPage({ programId, eyebrow, actions, version, game }: ViewProps) {
  const year = game.year;
  // All five or nothing: the page reads one season, not pieces of several.
  const state = useViewData(() => readReview(programId), [programId, year, version]);

  const header = (
    <PageHeader eyebrow={eyebrow} title="Team Review">
      {actions}
    </PageHeader>
  );
  return (
    <>
      {header}
      <Loaded state={state}>{(data) => <TeamReview data={data} programId={programId} year={year} version={version} />}</Loaded>
    </>
  );
}

function TeamReview({ data, programId, year, version }: { data: Review; programId: number; year: number; version: number }) {
  const [group, setGroup] = useState<StatGroup>('per_game');
  const [seasons, evaluation, stats, ranks, roster] = data;
  const row = seasons.find((s) => s.program_id === programId);
  const players = stats.players;

  return (
    <>
      {!row ? (
        <EmptyState title="No season played" />
      ) : (
        <div className="team-review">
          <TeamReviewHero year={year} row={row} evaluation={evaluation} />
          <TeamReviewTiles row={row} ranks={ranks} />
          {players.length === 0 ? (
            <EmptyState title="No games played" />
          ) : (
            <>
              <TeamStandouts players={players} roster={roster} />
              <CarvingsOfYear year={year} programId={programId} yours version={version} />
              <AgainstTheField ranks={ranks} />
              <Section label="Players" count={players.length} actions={<StatGroupControl value={group} onChange={setGroup} small />}>
                <DataTable
                  key={group}
                  className="stats-table"
                  stickyLead
                  compact
                  columns={STAT_COLUMNS[group]}
                  rows={players}
                  rowKey={(l) => l.player_id}
                  defaultSort={{ key: 'min', desc: true }}
                />
              </Section>
            </>
          )}
        </div>
      )}
    </>
  );
}
