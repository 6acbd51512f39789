// The in-season hub of the user's program: the week ahead, the program at a glance, its latest
// games and leaders, and the conference race and national picture beside them.
import { useMemo, useState } from 'react';

import { commandClient, type NetMove } from '../../api/index.ts';
import { ErrorLine, PageHeader, Skeleton, useViewData } from '../../kit/index.ts';
import { viewWeek } from '../../shell/navigation.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { BoxScorePanel } from '../game/BoxScorePanel.tsx';
import { ConferenceRace, LeagueNotes, NetBlock } from './HomeLeague.tsx';
import { LastGame, RecentGames, TeamLeaders } from './HomeLastGame.tsx';
import { MandateTile, NetTile, RecordTile } from './HomeTiles.tsx';
import { WeekAhead } from './HomeWeekAhead.tsx';
import { recordOf } from './home-model.ts';
import { isPlayed } from './standings-model.ts';

export function HomePage({ programId, eyebrow, actions, version, game, go, roster }: ViewProps) {
  const week = viewWeek(game);
  const year = game.year;
  const inputs = [programId, year, week, version];
  const schedule = useViewData(() => commandClient.schedule(programId), inputs);
  const standings = useViewData(commandClient.standings, inputs);
  const leaders = useViewData(() => commandClient.leaders({ kind: 'season', year }, { kind: 'program', id: programId }), inputs);
  const moves = useViewData(() => commandClient.netMoves(week), inputs);
  const hub = useViewData(() => commandClient.homeWeek(programId), inputs);
  // The mandate and the notes only hide their blocks when they fail.
  const mandate = useViewData(commandClient.mandate, inputs);
  const notes = useViewData(() => commandClient.weekNotes(week), inputs);
  const [box, setBox] = useState<number | null>(null);
  // The last game's "Box score" opens; a recent game's button opens and, pressed again, closes.
  const toggleBox = (id: number) => setBox((b) => (b === id ? null : id));

  const conferences = standings.data;
  const rows = useMemo(() => new Map((conferences ?? []).flatMap((c) => c.rows.map((r) => [r.program_id, r] as const))), [conferences]);
  // The roster is the shell's, whose failure the shell shows.
  const error = schedule.error ?? standings.error ?? leaders.error ?? moves.error ?? hub.error;
  const header = (
    <PageHeader eyebrow={eyebrow} title="Home">
      {actions}
    </PageHeader>
  );
  if (!schedule.data || !conferences) {
    return (
      <>
        {header}
        <ErrorLine error={error} />
        {(schedule.loading || standings.loading) && <Skeleton />}
      </>
    );
  }

  const games = schedule.data;
  const played = games.filter(isPlayed);
  const last = played[played.length - 1];
  const recent = played.slice(-5).reverse();
  const mine = rows.get(programId);
  const conference = conferences.find((c) => c.rows.some((r) => r.program_id === programId));
  const programs = rows.size;
  const schoolOf = (id: number) => rows.get(id)?.school ?? games.find((g) => g.opponent_id === id)?.opponent ?? '';
  const moveRows = moves.data ?? [];
  const myMove = moveRows.find((m) => m.program_id === programId);
  const netRows: NetMove[] =
    moveRows.length > 0
      ? moveRows
      : [...rows.values()].flatMap((r) =>
          r.net_rank !== null ? [{ program_id: r.program_id, school: r.school, w: r.w, l: r.l, rank: r.net_rank, prior: r.net_rank }] : [],
        );
  const hubGames = hub.data?.games ?? [];
  const rosterView = roster ?? undefined;

  return (
    <>
      {header}
      <ErrorLine error={error} />
      <div className="home-page">
        <div className="home-main">
          {hubGames.length > 0 && (
            <WeekAhead games={hubGames} programId={programId} schoolOf={schoolOf} rowOf={(id) => rows.get(id)} ourGames={games} version={version} />
          )}
          <div className="home-tiles">
            <RecordTile record={recordOf(mine)} games={games} />
            <NetTile
              rank={mine?.net_rank ?? null}
              move={myMove ? myMove.prior - myMove.rank : 0}
              path={(hub.data?.net ?? []).map((p) => p.rank)}
            />
            {mandate.data && mandate.error === undefined && <MandateTile mandate={mandate.data} programs={programs} />}
          </div>
          {last && <LastGame game={last} programId={programId} roster={rosterView} version={version} onBox={setBox} />}
          {recent.length > 0 && <RecentGames games={recent} open={box} onBox={toggleBox} />}
          {last && leaders.data && <TeamLeaders boards={leaders.data.boards} roster={rosterView} />}
        </div>
        <div className="home-side">
          {box !== null ? (
            <BoxScorePanel key={box} gameId={box} version={version} programId={programId} onClose={() => setBox(null)} />
          ) : (
            <>
              {conference && <ConferenceRace conference={conference} programId={programId} />}
              {netRows.length > 0 && (
                <NetBlock moves={netRows} withMoves={moveRows.length > 0} programId={programId} onScoreboard={() => go('scoreboard')} />
              )}
              {notes.data && notes.error === undefined && notes.data.length > 0 && <LeagueNotes notes={notes.data} />}
            </>
          )}
        </div>
      </div>
    </>
  );
}
