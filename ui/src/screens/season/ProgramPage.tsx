// The page of one program: its season at a glance, roster, statistics, schedule, rivalries and
// history, with the chosen game's box score or the chosen rivalry beside them.
import { useCallback, useState } from 'react';

import { commandClient } from '../../api/index.ts';
import { ConferenceLink, DataTable, EmptyState, Loaded, PageHeader, SegmentedControl, useViewData } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { STAT_COLUMNS, StatGroupControl, type StatGroup } from '../team/stat-columns.tsx';
import { useGamePreview } from './GamePreviewProvider.tsx';
import { ProgramBoxScore } from './ProgramBoxScore.tsx';
import { ProgramHistory } from '../history/ProgramHistory.tsx';
import { ProgramOverview } from './ProgramOverview.tsx';
import { ProgramRoster } from './ProgramRoster.tsx';
import { ProgramSchedule } from './ProgramSchedule.tsx';
import { RivalriesTab } from './RivalriesTab.tsx';
import { conferenceName, findStanding, locationText, paneGame, PROGRAM_TABS, type ProgramTab } from './program-model.ts';

async function loadProgram(programId: number) {
  const [roster, schedule, stats, standings] = await Promise.all([
    commandClient.roster(programId),
    commandClient.schedule(programId),
    commandClient.teamStats(programId),
    commandClient.standings(),
  ]);
  return { programId, roster, schedule, stats, standings };
}

// A choice made on one program's page is forgotten on another's.
function useProgramChoice(programId: number): [number | null, (id: number) => void] {
  const [choice, setChoice] = useState<{ programId: number; id: number } | null>(null);
  const set = useCallback((id: number) => setChoice({ programId, id }), [programId]);
  return [choice?.programId === programId ? choice.id : null, set];
}

export function ProgramPage(props: ViewProps) {
  const { version, actions } = props;
  const programId = props.place.program ?? props.programId;
  const [tab, setTab] = useState<ProgramTab>('overview');
  const [group, setGroup] = useState<StatGroup>('per_game');
  const [chosenGame, setChosenGame] = useProgramChoice(programId);
  const [rival, setRival] = useProgramChoice(programId);
  const preview = useGamePreview();

  const loaded = useViewData(() => loadProgram(programId), [programId, version]);
  // The answers of the program shown before stay out of this one's page.
  const data = loaded.data?.programId === programId ? loaded.data : undefined;
  const state = { data, error: loaded.error };

  const program = data?.roster.program;
  const standing = data ? findStanding(data.standings, programId) : null;
  const eyebrow = program ? (
    <>
      <ConferenceLink conference={program.conference}>{conferenceName(data.standings, program.conference)}</ConferenceLink>
      {locationText(program.city, program.state) && ` · ${locationText(program.city, program.state)}`}
    </>
  ) : (
    props.eyebrow
  );
  const shownGame = data ? paneGame(data.schedule, chosenGame) : null;

  return (
    <>
      <PageHeader eyebrow={eyebrow} title={program?.school ?? 'Program'} school={program?.colors ?? null} nickname={program?.nickname}>
        <SegmentedControl label="Program view" options={PROGRAM_TABS} value={tab} onChange={setTab} size="sm" />
        {tab === 'stats' && <StatGroupControl value={group} onChange={setGroup} small />}
        {actions}
      </PageHeader>
      <Loaded state={state}>
        {(d) => {
          const pane = tab === 'overview' || tab === 'schedule';
          return (
            <div className={pane || tab === 'rivalries' ? 'view-split program-layout' : 'view-split program-layout full'}>
              {tab === 'rivalries' ? (
                <RivalriesTab key={programId} programId={programId} school={d.roster.program.school} version={version} selected={rival} onSelect={setRival} />
              ) : (
                <div className="program-main">
                  {tab === 'overview' && (
                    <ProgramOverview
                      roster={d.roster}
                      schedule={d.schedule}
                      stats={d.stats}
                      standing={standing}
                      own={programId === props.programId}
                      onShowGame={setChosenGame}
                      onPreview={preview}
                    />
                  )}
                  {tab === 'roster' && <ProgramRoster roster={d.roster} stats={d.stats} />}
                  {tab === 'stats' &&
                    (d.stats.players.length === 0 ? (
                      <EmptyState title="No games played" />
                    ) : (
                      <DataTable
                        key={group}
                        className="stats-table"
                        stickyLead
                        compact
                        columns={STAT_COLUMNS[group]}
                        rows={d.stats.players}
                        rowKey={(l) => l.player_id}
                        defaultSort={{ key: 'min', desc: true }}
                      />
                    ))}
                  {tab === 'schedule' && (
                    <ProgramSchedule schedule={d.schedule} shownGame={shownGame?.id ?? null} onShowGame={setChosenGame} />
                  )}
                  {tab === 'history' && <ProgramHistory key={programId} programId={programId} school={d.roster.program.school} version={version} />}
                </div>
              )}
              {pane && <ProgramBoxScore gameId={shownGame?.id ?? null} programId={programId} version={version} />}
            </div>
          );
        }}
      </Loaded>
    </>
  );
}
