// The in-game shell: the sidebar with the school, the navigation and the season's cycle, and the
// main area with one view at a time, every view headed by the phase actions that move the
// season forward. It keeps the GameState and applies every new one through the game flow.
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';

import { commandClient, type GameState, type ProgramCard, type TrainingPicks } from '../api/index.ts';
import type { RotationView } from '../api/team.ts';
import {
  Button,
  ConfirmButton,
  CycleTracker,
  EmptyState,
  ErrorLine,
  Frame,
  FrameBody,
  Icon,
  Page,
  PageHeader,
  PHASES,
  SchoolsProvider,
  ShellLinksContext,
  Sidebar,
  SplitButton,
  TeamBlock,
  ToastHost,
  useNavigationPosition,
  useTeamColors,
  useToast,
  type SchoolEntry,
} from '../kit/index.ts';
import { defaultView, useGameFlow } from '../app/game-flow.ts';
import { takePhaseHint } from '../settings/preferences.ts';
import { ScaleControl } from '../settings/ScaleControl.tsx';
import { SettingsDialog } from '../settings/SettingsDialog.tsx';
import { CoachPoints, MandateCard } from './MandateCard.tsx';
import type { CoachSkillsView } from './mandate-labels.ts';
import { eyebrow, navItems, parseSeen, seenKey, shownView, type NavItem, type StandingRecord } from './navigation.ts';
import {
  PRESEASON_TASKS,
  phaseActions,
  resultToast,
  type ActionCommand,
  type PhaseAction,
  type ShellScheduleGame,
} from './phase-actions.ts';

export interface GameShellProps {
  initial: GameState;
  onExit: () => void;
}

type ScheduleRow = ShellScheduleGame & { id: number };

const NO_UNUSED_ACTIONS = { pitches: 0, scouts: 0 };

interface Place {
  view: string;
  program: number | null;
  conference: string | null;
  tab: string;
}

interface StandingsGroup {
  rows: Array<StandingRecord & { program_id: number }>;
}

interface RecordsMeta {
  conferences: Array<{ id: number; abbrev: string }>;
}

export function GameShell(props: GameShellProps) {
  return (
    <ToastHost>
      <Shell {...props} />
    </ToastHost>
  );
}

const runCommand = (run: ActionCommand): Promise<GameState> => {
  switch (run.command) {
    case 'advance':
      return commandClient.advance();
    case 'play_next_game':
      return commandClient.playNextGame();
    case 'sim':
      return commandClient.sim(run.scope);
    case 'end_recruiting_week':
      return commandClient.endRecruitingWeek();
    case 'finish_signing':
      return commandClient.finishSigning();
  }
};

const readSeen = (key: string) => {
  try {
    return parseSeen(localStorage.getItem(key));
  } catch {
    return [];
  }
};

function Shell({ initial, onExit }: GameShellProps) {
  const flow = useGameFlow(initial, initial.game_day ? 'game' : defaultView(initial.phase));
  const { state: game, version } = flow;
  const toast = useToast();
  const programId = game.user_program_id ?? 0;

  const [card, setCard] = useState<ProgramCard | null>(null);
  const [programs, setPrograms] = useState<ProgramCard[]>([]);
  const [record, setRecord] = useState<StandingRecord | null>(null);
  const [schedule, setSchedule] = useState<ScheduleRow[]>([]);
  const [picksLeft, setPicksLeft] = useState(0);
  const [lineupSet, setLineupSet] = useState(false);
  const [seen, setSeen] = useState<string[]>([]);
  const [coach, setCoach] = useState<CoachSkillsView | null>(null);
  // Reported by the budget and recruiting pages once they are built; none report yet.
  const budgetDirty = false;
  const unused = NO_UNUSED_ACTIONS;
  const [busyLabel, setBusyLabel] = useState<string | null>(null);
  const [actionError, setActionError] = useState<unknown>(null);
  const [history, setHistory] = useState<Place[]>([]);
  const [programTarget, setProgramTarget] = useState<number | null>(null);
  const [conferenceTarget, setConferenceTarget] = useState<string | null>(null);
  const [conferenceTab, setConferenceTab] = useState('overview');
  const [settingsOpen, setSettingsOpen] = useState(false);

  const view = shownView(game, flow.view);
  const failed = useCallback((e: unknown) => setActionError(e), []);

  useEffect(() => {
    let live = true;
    (commandClient.roster(programId) as Promise<{ program: ProgramCard }>).then(
      (r) => live && setCard(r.program),
      (e: unknown) => live && failed(e),
    );
    return () => {
      live = false;
    };
  }, [programId, version, failed]);

  useEffect(() => {
    let live = true;
    commandClient.listPrograms().then(
      (list) => live && setPrograms(list),
      (e: unknown) => live && failed(e),
    );
    return () => {
      live = false;
    };
  }, [failed]);

  useEffect(() => {
    let live = true;
    // A failed standings read only goes to the log: the eyebrow simply goes without the record.
    void (commandClient.standings() as Promise<StandingsGroup[]>).then((groups) => {
      if (!live) return;
      for (const g of groups) {
        const row = g.rows.find((r) => r.program_id === programId);
        if (row) return setRecord({ w: row.w, l: row.l, conf_w: row.conf_w, conf_l: row.conf_l });
      }
      setRecord(null);
    });
    return () => {
      live = false;
    };
  }, [programId, version]);

  const readSchedule = useCallback(() => commandClient.schedule(programId) as Promise<ScheduleRow[]>, [programId]);
  useEffect(() => {
    if (game.phase !== 'regular_season') return setSchedule([]);
    let live = true;
    readSchedule().then(
      (s) => live && setSchedule(s),
      (e: unknown) => live && failed(e),
    );
    return () => {
      live = false;
    };
  }, [game.phase, version, readSchedule, failed]);

  useEffect(() => {
    if (game.phase !== 'preseason') {
      setPicksLeft(0);
      setLineupSet(false);
      return;
    }
    let live = true;
    (commandClient.training() as Promise<TrainingPicks>).then(
      (t) => live && setPicksLeft(Math.max(0, t.max - t.used)),
      (e: unknown) => live && failed(e),
    );
    (commandClient.rotation() as Promise<RotationView>).then(
      (r) => live && setLineupSet(r.custom),
      (e: unknown) => live && failed(e),
    );
    return () => {
      live = false;
    };
  }, [game.phase, version, failed]);

  useEffect(() => {
    if (game.phase !== 'postseason_wrap' && view !== 'career') return setCoach(null);
    let live = true;
    (commandClient.coachingCareer() as Promise<{ coach: CoachSkillsView }>).then(
      (c) => live && setCoach(c.coach),
      (e: unknown) => live && failed(e),
    );
    return () => {
      live = false;
    };
  }, [game.phase, view, version, failed]);

  const seenStore = seenKey(game.save_id, game.year);
  useEffect(() => setSeen(readSeen(seenStore)), [seenStore]);
  useEffect(() => {
    if (game.phase !== 'preseason' || !(PRESEASON_TASKS as readonly string[]).includes(view) || seen.includes(view)) return;
    const next = [...seen, view];
    setSeen(next);
    try {
      localStorage.setItem(seenStore, JSON.stringify(next));
    } catch {
      // Storage may be full or off; the task simply shows as not done next time.
    }
  }, [game.phase, view, seen, seenStore]);

  // The phase's hint, once per phase change and when the shell opens.
  const hinted = useRef<string | null>(null);
  useEffect(() => {
    if (hinted.current === game.phase) return;
    hinted.current = game.phase;
    const hint = takePhaseHint(game.phase);
    if (hint) toast({ title: hint.title, body: hint.body, hold: true });
  }, [game.phase, toast]);

  const unplacedPoints = game.phase === 'postseason_wrap' ? (coach?.points ?? 0) : 0;
  const preseason = { picksLeft, lineupSet, seen };
  const actions = phaseActions({ game, preseason, view, budgetDirty, unplacedPoints, schedule, unused });
  const items = navItems({ game, view, preseason, unplacedPoints });

  const here = (): Place => ({ view, program: programTarget, conference: conferenceTarget, tab: conferenceTab });
  const pushPlace = () => {
    const place = here();
    setHistory((h) => (view === 'program' || view === 'my-program' || view === 'conference' ? [...h, place] : [place]));
  };
  const openProgram = (id: number) => {
    const target = id === programId ? 'my-program' : 'program';
    if (view === target && programTarget === id) return;
    pushPlace();
    setProgramTarget(id);
    flow.setView(target);
  };
  const openConference = ({ id, abbrev }: { id?: number; abbrev?: string }) => {
    const show = (a: string) => {
      if (view === 'conference' && conferenceTarget === a) return;
      pushPlace();
      setConferenceTarget(a);
      setConferenceTab('overview');
      flow.setView('conference');
    };
    if (abbrev !== undefined) return show(abbrev);
    (commandClient.recordsMeta() as Promise<RecordsMeta>).then(
      (meta) => {
        const found = meta.conferences.find((c) => c.id === id);
        if (found) show(found.abbrev);
        else setActionError(new Error('Conference unavailable'));
      },
      () => setActionError(new Error('Conference unavailable')),
    );
  };
  const back = () => {
    const last = history[history.length - 1];
    if (!last) return flow.setView('home');
    setHistory(history.slice(0, -1));
    setProgramTarget(last.program);
    setConferenceTarget(last.conference);
    setConferenceTab(last.tab);
    flow.setView(last.view);
  };
  const choose = (key: string) => {
    if (key === 'my-program' && view !== 'my-program') {
      setHistory([here()]);
      setProgramTarget(programId);
    }
    flow.setView(key);
  };

  const runAction = async (action: PhaseAction, run: ActionCommand | undefined = action.run) => {
    if (!run) return;
    setBusyLabel(action.label);
    setActionError(null);
    try {
      const before = action.sim ? await readSchedule() : [];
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

  const schools: SchoolEntry[] = useMemo(
    () =>
programs.map((p) => ({ id: p.id, colors: p.colors })),
    [programs],
  );
  useTeamColors(card?.colors ?? null);
  const label = items.find((i) => i.key === view)?.label ?? VIEW_TITLES[view] ?? view;
  const withRecord = view !== 'rankings';
  const headerEyebrow = eyebrow(game, record, withRecord);

  const actionBar = (
    <PhaseActions actions={actions} busyLabel={busyLabel} error={actionError} onGo={(to) => choose(to)} onRun={runAction} />
  );

  return (
    <SchoolsProvider schools={schools}>
      <ShellLinksContext.Provider value={{ openProgram, openConference }}>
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
                <CycleTracker phases={PHASES.map((p) => p.id)} current={game.phase} year={game.year} />
                <div className="sidebar-controls">
                  <Button variant="quiet" size="sm" title="Main Menu" aria-label="Main Menu" onClick={onExit}>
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
              <PageHeader eyebrow={headerEyebrow} title={label}>
                {(view === 'program' || view === 'my-program' || view === 'conference') && (
                  <Button variant="quiet" onClick={back}>
                    <Icon name="back" /> Back
                  </Button>
                )}
                {actionBar}
              </PageHeader>
              <div className="page-scroll">
                <ViewBody
                  view={view}
                  label={label}
                  version={version}
                  coach={coach}
                  conference={conferenceTarget}
                  onSpent={(c) => {
                    setCoach(c);
                    flow.bumpVersion();
                  }}
                  onGameOver={() => {
                    flow.setView('home');
                    flow.bumpVersion();
                  }}
                  onState={flow.applyGameState}
                />
              </div>
            </Page>
          </FrameBody>
        </Frame>
        {settingsOpen && <SettingsDialog onClose={() => setSettingsOpen(false)} />}
      </ShellLinksContext.Provider>
    </SchoolsProvider>
  );
}

// Titles of the views that have no navigation item of their own.
const VIEW_TITLES: Record<string, string> = {
  game: 'Game Day',
  program: 'Program',
  conference: 'Conference',
};

function PhaseActions({
  actions,
  busyLabel,
  error,
  onGo,
  onRun,
}: {
  actions: PhaseAction[];
  busyLabel: string | null;
  error: unknown;
  onGo: (view: string) => void;
  onRun: (action: PhaseAction, run?: ActionCommand) => void;
}) {
  const anyBusy = busyLabel !== null;
  return (
    <div className="phase-actions">
      <ErrorLine error={error} />
      {actions.map((a) => {
        const busy = busyLabel === a.label;
        const variant = a.primary ? 'primary' : 'default';
        const content = (
          <>
            {a.icon && !busy && <Icon name={a.icon} size={14} />}
            {a.label}
          </>
        );
        if (a.menu) {
          const menu = a.menu;
          return (
            <SplitButton<number>
              key={a.label}
              variant={variant}
              label="More sims"
              busy={busy}
              disabled={anyBusy || a.disabled}
              title={a.title}
              onClick={() => onRun(a)}
              options={menu.map((m, i) => ({ value: i, label: m.label, ...(m.line ? { sub: m.line } : {}) }))}
              onPick={(i) => onRun({ ...a, sim: true }, menu[i]?.run)}
            >
              {content}
            </SplitButton>
          );
        }
        if (a.confirm) {
          return (
            <ConfirmButton
              key={a.label}
              variant={variant}
              confirm={a.confirm}
              busy={busy}
              disabled={anyBusy || a.disabled}
              title={a.title}
              onConfirm={() => onRun(a)}
            >
              {content}
            </ConfirmButton>
          );
        }
        return (
          <Button
            key={a.label}
            variant={variant}
            busy={busy}
            disabled={anyBusy || a.disabled}
            title={a.title}
            onClick={() => (a.go ? onGo(a.go) : onRun(a))}
          >
            {content}
          </Button>
        );
      })}
    </div>
  );
}

const section = (item: NavItem) => (item.task ? 'Tasks' : (item.group ?? 'Home'));

function NavList({ items, current, onChange }: { items: NavItem[]; current: string; onChange: (key: string) => void }) {
  const position = useNavigationPosition();
  const currentRef = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    currentRef.current?.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
  }, [current, position]);

  if (position === 'top') {
    return (
      <nav className="top-nav" aria-label="Main navigation">
        {items.map((item, i) => {
          const here = item.key === current;
          const before = items[i - 1];
          const divider = before !== undefined && section(before) !== section(item);
          const name =
            item.badge !== undefined
              ? `${item.label}, ${item.badge} needing attention`
              : item.done
                ? `${item.label}, done`
                : item.label;
          return (
            <span key={item.key} className="top-nav-slot">
              {divider && <span className="top-nav-divider" aria-hidden="true" />}
              <button
                type="button"
                ref={here ? currentRef : undefined}
                className="top-nav-item"
                title={item.label}
                aria-label={name}
                aria-current={here ? 'page' : undefined}
                data-task={item.task ? '' : undefined}
                onClick={() => onChange(item.key)}
              >
                <Icon name={item.icon} size={17} />
                {here && <span className="top-nav-label label">{item.label}</span>}
                {item.badge !== undefined ? (
                  <span className="top-nav-badge task-badge">{item.badge}</span>
                ) : item.done ? (
                  <span className="top-nav-badge task-badge done">
                    <Icon name="check" size={10} />
                  </span>
                ) : null}
              </button>
            </span>
          );
        })}
      </nav>
    );
  }

  const out: ReactNode[] = [];
  let group: string | undefined;
  for (const item of items) {
    if (item.group && item.group !== group) out.push(<span key={`g-${item.group}`} className="side-nav-group">{item.group}</span>);
    group = item.group;
    const here = item.key === current;
    const cls = `side-nav-item${item.task ? ' task' : ''}${item.task && item.done ? ' done' : ''}`;
    out.push(
      <button
        key={item.key}
        type="button"
        ref={here ? currentRef : undefined}
        className={cls}
        aria-current={here ? 'page' : undefined}
        aria-label={item.done && item.badge === undefined ? `${item.label}, done` : undefined}
        onClick={() => onChange(item.key)}
      >
        <Icon name={item.icon} size={17} />
        <span className="label side-nav-label">{item.label}</span>
        {item.badge !== undefined ? (
          <span className="badge">{item.badge}</span>
        ) : item.done ? (
          <span className="task-check nav-done">
            <Icon name="check" size={12} />
          </span>
        ) : null}
      </button>,
    );
  }
  return <nav className="side-nav sidebar-rule">{out}</nav>;
}

// The views that their own screens will fill: a plain page naming the view, so every
// navigation target and phase action works now. The mandate card and the skill points live on
// the career page; Game Day plays the user's game to its end.
function ViewBody({
  view,
  label,
  version,
  coach,
  conference,
  onSpent,
  onGameOver,
  onState,
}: {
  view: string;
  label: string;
  version: number;
  coach: CoachSkillsView | null;
  conference: string | null;
  onSpent: (coach: CoachSkillsView) => void;
  onGameOver: () => void;
  onState: (state: GameState) => void;
}) {
  if (view === 'game') return <GameDayStandIn onGameOver={onGameOver} onState={onState} />;
  if (view === 'career' || view === 'evaluation') {
    return (
      <div className="stack">
        <MandateCard version={version} />
        {coach && <CoachPoints coach={coach} onSpent={onSpent} />}
        <Placeholder label={label} />
      </div>
    );
  }
  if (view === 'home') {
    return (
      <div className="stack">
        <MandateCard version={version} />
        <Placeholder label={label} />
      </div>
    );
  }
  return <Placeholder label={view === 'conference' && conference ? `${label} · ${conference}` : label} />;
}

function Placeholder({ label, children }: { label: string; children?: ReactNode }) {
  return (
    <div className="view-placeholder" data-view-placeholder={label}>
      <EmptyState title={label}>
        <p className="faint">This page opens here in a coming version.</p>
        {children}
      </EmptyState>
    </div>
  );
}

function GameDayStandIn({ onGameOver, onState }: { onGameOver: () => void; onState: (state: GameState) => void }) {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const finish = () => {
    setBusy(true);
    setError(null);
    commandClient
      .gameDay()
      .then((day) => (day.started ? day : commandClient.startGame()))
      .then(() => commandClient.gameSim('end'))
      .then(() => commandClient.gameState())
      .then(
        (state) => {
          setBusy(false);
          onState(state);
          onGameOver();
        },
        (e: unknown) => {
          setBusy(false);
          setError(e);
        },
      );
  };
  return (
    <Placeholder label="Game Day">
      <Button variant="primary" busy={busy} onClick={finish}>
        <Icon name="forward" size={14} /> Sim to Final
      </Button>
      <ErrorLine error={error} />
    </Placeholder>
  );
}
