// The in-game shell: the sidebar with the school, the navigation and the season's cycle, and the
// main area with one view at a time, every view headed by the phase actions that move the
// season forward. It keeps the GameState and applies every new one through the game flow.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';

import { commandClient, type GameState } from '../api/index.ts';
import {
  Button,
  CycleTracker,
  Frame,
  FrameBody,
  Icon,
  Page,
  PHASES,
  SchoolsProvider,
  ShellLinksContext,
  Sidebar,
  TeamBlock,
  ToastHost,
  useTeamColors,
  useToast,
  useViewData,
  type SchoolEntry,
} from '../kit/index.ts';
import { defaultView, useGameFlow } from '../app/game-flow.ts';
import { takePhaseHint } from '../settings/preferences.ts';
import { ScaleControl } from '../settings/ScaleControl.tsx';
import { SettingsDialog } from '../settings/SettingsDialog.tsx';
import type { CoachSkillsView } from './mandate-labels.ts';
import { eyebrow, navItems, parseSeen, prestigeRank, seenKey, shownView, type StandingRecord } from './navigation.ts';
import { NavList } from './NavList.tsx';
import { PhaseActions, runCommand } from './PhaseActionBar.tsx';
import { phaseActions, resultToast, type ActionCommand, type PhaseAction } from './phase-actions.ts';
import { CoachPageProvider } from '../screens/history/CoachPageProvider.tsx';
import { PlayerPageProvider } from '../screens/players/PlayerPageProvider.tsx';
import { GamePreviewProvider } from '../screens/season/GamePreviewProvider.tsx';
import { ShellView } from './views.tsx';
import { isPreseasonTask, VIEWS, viewTitle, type ViewKey } from './view-records.ts';
import { useLeaveGuard } from './LeaveGuard.tsx';

export interface GameShellProps {
  initial: GameState;
  onExit: () => void;
}

const NO_UNUSED_ACTIONS = { pitches: 0, scouts: 0 };

export function GameShell(props: GameShellProps) {
  return (
    <ToastHost>
      <Shell {...props} />
    </ToastHost>
  );
}

const readSeen = (key: string) => {
  try {
    return parseSeen(localStorage.getItem(key));
  } catch {
    return [];
  }
};

function Shell({ initial, onExit }: GameShellProps) {
  const flow = useGameFlow(initial, initial.game_day ? 'game' : defaultView(initial.phase));
  const { state: game, version, nav, navigate } = flow;
  const toast = useToast();
  const programId = game.user_program_id ?? 0;
  const phase = game.phase;
  const view = shownView(game, nav.view);

  // Reported by the views themselves: an editor's unsaved changes, the recruiting week's unused
  // actions. Both are kept with the view that reported them, so a view left behind counts no more.
  const [dirtyReport, setDirtyReport] = useState<{ view: ViewKey; dirty: boolean } | null>(null);
  const [unusedReport, setUnusedReport] = useState<{ view: ViewKey; unused: typeof NO_UNUSED_ACTIONS } | null>(null);
  const dirty = dirtyReport !== null && dirtyReport.view === view && dirtyReport.dirty;
  const budgetDirty = dirty && phase === 'program_investment';
  const unused = unusedReport !== null && unusedReport.view === view ? unusedReport.unused : NO_UNUSED_ACTIONS;
  const onDirty = useCallback((d: boolean) => setDirtyReport({ view, dirty: d }), [view]);
  const onUnused = useCallback((u: typeof NO_UNUSED_ACTIONS) => setUnusedReport({ view, unused: u }), [view]);
  // Every move away from an editor asks first while it holds unsaved edits. The budget is not
  // among them: it stores a pending split as it closes, so leaving it loses nothing.
  const leave = useLeaveGuard(dirty && VIEWS[view].editor === true);
  const [busyLabel, setBusyLabel] = useState<string | null>(null);
  const [viewBusy, setViewBusy] = useState(false);
  const [actionError, setActionError] = useState<unknown>(null);
  const [seen, setSeen] = useState<string[]>([]);
  const [settingsOpen, setSettingsOpen] = useState(false);

  // What the shell reads for itself: the user's school and roster, every program, his standings
  // row, and the things the phase actions weigh.
  const roster = useViewData(() => commandClient.roster(programId), [programId, version]);
  const programs = useViewData(commandClient.listPrograms, []);
  // A failed standings read only goes to the log: the eyebrow simply goes without the record.
  const record = useViewData(
    () =>
      commandClient.standings().then((groups): StandingRecord | null => {
        for (const g of groups) {
          const row = g.rows.find((r) => r.program_id === programId);
          if (row) return { w: row.w, l: row.l, conf_w: row.conf_w, conf_l: row.conf_l };
        }
        return null;
      }),
    [programId, version],
  );
  useEffect(() => {
    if (record.error !== undefined) void Promise.reject(record.error);
  }, [record.error]);
  // The user's schedule while the phase's actions may sim: the week menu reads it, and a sim's
  // result toast compares it with the one after.
  const readSchedule = useCallback(() => commandClient.schedule(programId), [programId]);
  const sims = phase === 'regular_season' || phase === 'postseason';
  const schedule = useViewData(sims ? readSchedule : null, [sims, version, readSchedule]);
  const training = useViewData(phase === 'preseason' ? commandClient.training : null, [phase, version]);
  const rotation = useViewData(phase === 'preseason' ? commandClient.rotation : null, [phase, version]);
  const careerShown = phase === 'postseason_wrap' || view === 'career';
  const career = useViewData(careerShown ? commandClient.coachingCareer : null, [careerShown, version]);
  const [spent, setSpent] = useState<{ version: number; coach: CoachSkillsView } | null>(null);
  const coach: CoachSkillsView | null =
    spent && spent.version === version ? spent.coach : ((career.data?.coach as CoachSkillsView | undefined) ?? null);

  const loadError = [roster, programs, schedule, training, rotation, career].find((d) => d.error !== undefined)?.error;
  const shownError = actionError ?? loadError ?? null;

  const card = roster.data?.program ?? null;
  const picksLeft = training.data ? Math.max(0, training.data.max - training.data.used) : 0;
  const lineupSet = rotation.data?.custom ?? false;

  const seenStore = seenKey(game.save_id, game.year);
  useEffect(() => setSeen(readSeen(seenStore)), [seenStore]);
  useEffect(() => {
    if (phase !== 'preseason' || !isPreseasonTask(view) || seen.includes(view)) return;
    const next = [...seen, view];
    setSeen(next);
    try {
      localStorage.setItem(seenStore, JSON.stringify(next));
    } catch {
      // Storage may be full or off; the task simply shows as not done next time.
    }
  }, [phase, view, seen, seenStore]);

  // The phase's hint, once per phase change and when the shell opens.
  const hinted = useRef<string | null>(null);
  useEffect(() => {
    if (hinted.current === phase) return;
    hinted.current = phase;
    const hint = takePhaseHint(phase);
    if (hint) toast({ title: hint.title, body: hint.body, hold: true });
  }, [phase, toast]);

  const unplacedPoints = phase === 'postseason_wrap' ? (coach?.points ?? 0) : 0;
  const preseason = { picksLeft, lineupSet, seen };
  const scheduleRows = schedule.data ?? [];
  const actions = phaseActions({ game, preseason, view, budgetDirty, unplacedPoints, schedule: scheduleRows, unused });
  const items = navItems({ game, view, preseason, unplacedPoints });

  const openProgram = (id: number) => leave.guard(() => navigate({ type: 'openProgram', id, userProgram: programId }));
  const openConference = ({ id, abbrev }: { id?: number; abbrev?: string }) => {
    if (abbrev !== undefined) return leave.guard(() => navigate({ type: 'openConference', abbrev }));
    commandClient.recordsMeta().then(
      (meta) => {
        const found = meta.conferences.find((c) => c.id === id);
        if (found) leave.guard(() => navigate({ type: 'openConference', abbrev: found.abbrev }));
        else setActionError(new Error('Conference unavailable'));
      },
      () => setActionError(new Error('Conference unavailable')),
    );
  };
  const choose = (key: ViewKey) => {
    const go = () => navigate({ type: 'choose', key, userProgram: programId });
    if (key === view) go();
    else leave.guard(go);
  };

  const runAction = async (action: PhaseAction, run: ActionCommand | undefined = action.run) => {
    if (!run) return;
    setBusyLabel(action.label);
    setActionError(null);
    try {
      // The schedule the shell holds for this version is the one before the sim.
      const held = !schedule.loading && schedule.error === undefined ? schedule.data : undefined;
      const before = action.sim ? (held ?? (await readSchedule())) : [];
      const next = await runCommand(run);
      flow.applyGameState(next);
      if (action.sim) {
        const shown = resultToast(before, await readSchedule());
        if (shown) toast(shown);
      }
    } catch (e) {
      setActionError(e);
    } finally {
      setBusyLabel(null);
    }
  };

  const allPrograms = programs.data;
  const schools: SchoolEntry[] = useMemo(() => (allPrograms ?? []).map((p) => ({ id: p.id, colors: p.colors })), [allPrograms]);
  const rank = useMemo(() => {
    if (!card || !allPrograms || allPrograms.length === 0) return null;
    return { rank: prestigeRank(card.prestige, allPrograms.map((p) => p.prestige)), of: allPrograms.length };
  }, [card, allPrograms]);
  useTeamColors(card?.colors ?? null);
  const title = viewTitle(view, game);
  // The dialogs over a view close when the user goes to another place.
  const navigationKey = `${view}-${nav.program ?? ''}-${nav.conference ?? ''}`;
  const headerEyebrow = eyebrow(game, record.data ?? null, !VIEWS[view].plainEyebrow);

  const actionBar = (
    <>
      {VIEWS[view].page && (
        <Button variant="quiet" onClick={() => leave.guard(() => navigate({ type: 'back' }))}>
          <Icon name="back" /> Back
        </Button>
      )}
      <PhaseActions actions={actions} busyLabel={busyLabel} held={viewBusy} error={shownError} onGo={choose} onRun={runAction} />
    </>
  );

  return (
    <SchoolsProvider schools={schools}>
      <ShellLinksContext.Provider value={{ openProgram, openConference }}>
        <PlayerPageProvider version={version} previews={!(view === 'phase' && phase === 'recruiting')} navigationKey={navigationKey}>
          <GamePreviewProvider navigationKey={navigationKey} version={version}>
            <CoachPageProvider navigationKey={navigationKey}>
              <Frame
                sidebar={
                  <Sidebar>
                    {card ? (
                      <TeamBlock conference={card.conference} school={card.school} nickname={card.nickname} />
                    ) : (
                      <div className="team-block">
                        <span className="school">{game.name}</span>
                      </div>
                    )}
                    <NavList items={items} current={view} onChange={choose} />
                    <div className="sidebar-foot">
                      <CycleTracker phases={PHASES.map((p) => p.id)} current={phase} year={game.year} />
                      <div className="sidebar-controls">
                        <Button variant="quiet" size="sm" title="Main Menu" aria-label="Main Menu" onClick={() => leave.guard(onExit)}>
                          <Icon name="exit" /> <span className="main-menu-label">Main Menu</span>
                        </Button>
                        <Button variant="quiet" size="sm" title="Settings" aria-label="Settings" onClick={() => setSettingsOpen(true)}>
                          <Icon name="settings" />
                        </Button>
                        <ScaleControl compact />
                      </div>
                    </div>
                  </Sidebar>
                }
              >
                <FrameBody school={card?.colors ?? null}>
                  <Page className={`view-${view}`}>
                    <div className="page-scroll">
                      <ShellView
                        view={view}
                        title={title}
                        eyebrow={headerEyebrow}
                        actions={actionBar}
                        version={version}
                        programId={programId}
                        game={game}
                        onState={flow.applyGameState}
                        onChanged={flow.bumpVersion}
                        roster={roster.data ?? null}
                        prestigeRank={rank}
                        place={{ program: nav.program, conference: nav.conference, tab: nav.tab }}
                        onTab={(tab) => navigate({ type: 'setTab', tab })}
                        go={choose}
                        onDirty={onDirty}
                        onUnused={onUnused}
                        onBusy={setViewBusy}
                        coach={coach}
                        conference={nav.conference}
                        onSpent={(c) => {
                          setSpent({ version: version + 1, coach: c });
                          flow.bumpVersion();
                        }}
                      />
                    </div>
                  </Page>
                </FrameBody>
              </Frame>
            </CoachPageProvider>
          </GamePreviewProvider>
        </PlayerPageProvider>
        {settingsOpen && <SettingsDialog onClose={() => setSettingsOpen(false)} />}
        {leave.dialog}
      </ShellLinksContext.Provider>
    </SchoolsProvider>
  );
}
