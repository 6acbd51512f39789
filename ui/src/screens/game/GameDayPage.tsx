// Game Day: the user's game coached live. The back end re-simulates the game on every call and
// answers the whole view; this page sends one command at a time and stages the new plays.
import { useEffect, useMemo, useRef, useState } from 'react';

import { commandClient } from '../../api/index.ts';
import type { GameAction, GameDayView, PlayCall } from '../../api/game_day.ts';
import {
  Button,
  DetailPane,
  ErrorLine,
  Loaded,
  PageHeader,
  prefersReducedMotion,
  Section,
  SchoolRecolor,
  useSchool,
  useToast,
  useViewData,
} from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { BoxScorePanel } from './BoxScorePanel.tsx';
import { CourtView } from './Court.tsx';
import { boardOfView, stagingSteps, type Board } from './court-board.ts';
import { GameDayBench } from './GameDayBench.tsx';
import { GameDayControls } from './GameDayControls.tsx';
import { GameDayFeed } from './GameDayFeed.tsx';
import { GameDayPlayerPanel } from './GameDayPlayerPanel.tsx';
import { GameDayScoreboard } from './GameDayScoreboard.tsx';
import { GameDayStarters } from './GameDayStarters.tsx';
import { GameDayTactics } from './GameDayTactics.tsx';
import { GameReport } from './GameReport.tsx';
import { WinChart } from './WinChart.tsx';
import {
  autoDelay,
  autoStep,
  awaySideColors,
  baseTime,
  finalToast,
  isCrunch,
  isHalftime,
  playWeight,
  shownCall,
  swappedMatchups,
  type Speed,
} from './game-day-model.ts';
import { createRunner, createWaiter, type StagedPlay } from './game-day-runner.ts';
import { gameFlow, runText } from './game-flow-runs.ts';
import { narratePlay } from './narration.ts';

export function GameDayPage(props: ViewProps) {
  const toast = useToast();
  // Asked once: every later view comes with the answer of a command.
  const day = useViewData(commandClient.gameDay, []);
  const [answered, setAnswered] = useState<GameDayView | null>(null);
  const view = answered ?? day.data ?? null;

  const [step, setStep] = useState<StagedPlay<Board> | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(undefined);
  const [auto, setAuto] = useState(false);
  const [pause, setPause] = useState(true);
  const [speed, setSpeed] = useState<Speed>('normal');
  const [call, setCall] = useState<PlayCall>('normal');
  const [armedId, setArmed] = useState<number | null>(null);
  const [selected, setSelected] = useState<number | null>(null);
  const [status, setStatus] = useState('');

  const latest = useRef({ view, speed, props, toast });
  latest.current = { view, speed, props, toast };
  const closed = useRef(false);
  const autoFrom = useRef(0);
  const waiter = useMemo(() => createWaiter(), []);
  const refreshState = async () => latest.current.props.onState(await commandClient.gameState());

  const runner = useMemo(
    () =>
      createRunner<Board>(() => latest.current.view, {
        closed: () => closed.current,
        baseTime: () => baseTime(latest.current.speed, prefersReducedMotion()),
        steps: stagingSteps,
        stage: setStep,
        wait: waiter,
        show: (next) => {
          setAnswered(next);
          setCall('normal');
        },
        over: (next) => {
          setAuto(false);
          latest.current.toast(finalToast(next));
        },
        refreshState,
        setBusy,
        setError,
        autoOff: () => setAuto(false),
      }),
    // The runner lives with the view; it reads everything else through refs.
    [waiter],
  );

  useEffect(() => {
    closed.current = false;
    return () => {
      closed.current = true;
      waiter.skip();
    };
  }, [waiter]);

  // A game that is no longer there (recorded meanwhile) must not keep the shell on it.
  useEffect(() => {
    if (day.error !== undefined) refreshState().catch(() => {});
  }, [day.error]);

  const send = (command: () => Promise<GameDayView>, options: { stage: boolean; coaching?: boolean }) => {
    if (runner.running) return;
    if (options.coaching) setAuto(false);
    setStatus('');
    void runner.run(command, { stage: options.stage });
  };
  const act = (action: GameAction) => send(() => commandClient.gameAction(action), { stage: true, coaching: true });

  // Auto play: one staff possession after another until a decision point.
  useEffect(() => {
    if (!auto || busy || !view) return;
    const next = autoStep(view, autoFrom.current, pause);
    if (next !== 'play') {
      setAuto(false);
      setStatus(next.stop);
      return;
    }
    const timer = setTimeout(
      () => send(() => commandClient.gameAction({ kind: 'staff' }), { stage: true }),
      autoDelay(baseTime(speed, prefersReducedMotion())),
    );
    return () => clearTimeout(timer);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [view, busy, auto, pause]);

  // Two close primaries would run together on the court and in the line score.
  const awaySchool = useSchool(view?.teams[0].program_id);
  const homeSchool = useSchool(view?.teams[1].program_id);
  const awayColors = awaySchool && homeSchool ? awaySideColors(awaySchool.colors, homeSchool.colors) : null;

  const header = (
    <PageHeader eyebrow={props.eyebrow} title="Game Day">
      {view?.state.over && (
        <Button
          variant="primary"
          onClick={() => {
            props.go('home');
            props.onChanged();
          }}
        >
          Continue
        </Button>
      )}
      {view && !view.started && (
        <Button variant="primary" busy={busy} onClick={() => send(commandClient.startGame, { stage: false })}>
          Tip Off
        </Button>
      )}
      {props.actions}
    </PageHeader>
  );

  if (!view)
    return (
      <>
        {header}
        <Loaded state={day}>{() => null}</Loaded>
      </>
    );

  const s = view.state;
  const board = step?.board ?? boardOfView(view);
  const plays = step?.plays ?? s.plays;
  const shownPlays = step ? step.index + 1 : s.plays.length;
  const crunch = view.started && !s.over && isCrunch(board);
  const locked = busy || auto || !view.started || s.over;
  const ours = s.teams[view.user_side]!;
  const armed = armedId !== null && ours.court.some((c) => c.id === armedId) ? armedId : null;
  const schools: [string, string] = [view.teams[0].school, view.teams[1].school];
  const run = view.started ? gameFlow(plays).run : null;
  const duration = step ? baseTime(speed, prefersReducedMotion()) * playWeight(step.play.kind) : 0;

  let line: string;
  if (step) line = narratePlay(step.plays, step.index, view.players, schools);
  else if (s.over) line = 'Final';
  else if (view.started && s.plays.length > 0) line = narratePlay(s.plays, s.plays.length - 1, view.players, schools);
  else line = view.started ? 'Opening possession' : 'Ready for tip-off';

  const pickCourt = (id: number) => {
    if (armed === null) setArmed(id);
    else if (armed === id) setArmed(null);
    else {
      setArmed(null);
      act({ kind: 'switch', a: armed, b: id });
    }
  };
  const pickBench = (id: number) => {
    if (armed === null) return;
    setArmed(null);
    act({ kind: 'sub', off: armed, on: id });
  };
  const setMatchup = (defender: number, man: number) => {
    const pairs = swappedMatchups(
      ours.court.map((c) => c.id),
      ours.guarding,
      defender,
      man,
    );
    if (pairs) act({ kind: 'matchups', pairs });
  };

  const side = s.over ? (
    <BoxScorePanel gameId={view.game_id} programId={view.teams[view.user_side]!.program_id} version={props.version} />
  ) : (
    <DetailPane>
      {selected !== null && view.players[String(selected)] ? (
        <GameDayPlayerPanel view={view} id={selected} onClose={() => setSelected(null)} />
      ) : null}
      <GameDayBench
        view={view}
        locked={locked}
        armed={armed}
        onCourtPick={pickCourt}
        onBenchPick={pickBench}
        onAutoSubs={(on) => act({ kind: 'auto_subs', on })}
      />
      <GameDayTactics
        view={view}
        locked={locked}
        onFeature={(player) => act({ kind: 'feature', player })}
        onMatchup={setMatchup}
        onResetMatchups={() => act({ kind: 'matchups', pairs: [] })}
        onDouble={(player) => act({ kind: 'double', player })}
        onStrategy={(strategy) => act({ kind: 'strategy', strategy })}
      />
    </DetailPane>
  );

  return (
    <>
      {header}
      <ErrorLine error={error} />
      <SchoolRecolor id={view.teams[0].program_id} colors={awayColors === awaySchool?.colors ? null : awayColors}>
        <div className="gd-layout">
          <div className="gd gd-main">
            <GameDayScoreboard view={view} board={board} shown={shownPlays} crunch={crunch} run={run ? runText(run, schools) : null} />
            <CourtView
              view={view}
              board={board}
              play={step?.play ?? null}
              duration={duration}
              selected={selected}
              onPick={(id) => setSelected(id)}
            />
            <p className="gd-line" aria-live="polite">
              {line}
            </p>
            {view.started && !s.over && (
              <GameDayControls
                view={view}
                busy={busy}
                auto={auto}
                staging={step !== null}
                call={call}
                speed={speed}
                pause={pause}
                status={status}
                onCall={setCall}
                onNext={() => send(() => commandClient.gameAction({ kind: 'call', call: shownCall(call, s.calls) }), { stage: true, coaching: true })}
                onAuto={(on) => {
                  if (on) autoFrom.current = s.plays.length;
                  setAuto(on);
                }}
                onSkip={() => waiter.skip()}
                onTimeout={() => act({ kind: 'timeout' })}
                onSim={(until) => send(() => commandClient.gameSim(until), { stage: false, coaching: true })}
                onSpeed={setSpeed}
                onPause={setPause}
                onFollow={() => s.advice && act(s.advice)}
                onStaff={() => act({ kind: 'staff' })}
              />
            )}
            {view.started && !step && (s.over || isHalftime(s)) && <GameReport view={view} />}
            {view.started && (
              <Section label="Win probability">
                <WinChart view={view} plays={plays} />
              </Section>
            )}
            {!view.started && <GameDayStarters view={view} />}
            {view.started && <GameDayFeed view={view} plays={plays} />}
          </div>
          {side}
        </div>
      </SchoolRecolor>
    </>
  );
}
