// Running one Game Day command: one at a time (a request made while one runs is dropped), then
// the new plays staged one by one at the playback speed, then the new view made current.
import type { GameDayView, Play } from '../../api/game_day.ts';
import { playWeight } from './game-day-model.ts';

// One play being staged: the play, its index and the plays up to it, with whatever board the
// court draws it on.
export interface StagedPlay<B = unknown> {
  board: B;
  play: Play;
  index: number;
  plays: Play[];
}

export interface RunHooks<B> {
  closed: () => boolean;
  // Read before each play, so a change of speed takes effect during staging.
  baseTime: () => number;
  steps: (previous: GameDayView, next: GameDayView) => StagedPlay<B>[];
  stage: (step: StagedPlay<B> | null) => void;
  wait: Waiter;
  // The new view made current (the chosen call goes back to straight).
  show: (view: GameDayView) => void;
  // The game ended with this view.
  over: (view: GameDayView) => void;
  // The shell asks game_state afresh and takes it.
  refreshState: () => Promise<void>;
  setBusy: (busy: boolean) => void;
  setError: (error: unknown) => void;
  autoOff: () => void;
}

export interface RunOptions {
  // Stage the new plays (every command but start_game and game_sim).
  stage: boolean;
}

// A timer that Skip or closing the view can end early.
export interface Waiter {
  wait: (ms: number) => Promise<void>;
  skip: () => void;
  skipped: () => boolean;
  reset: () => void;
}

// The timers are called as plain functions: the browser's refuse to run as another object's method.
const TIMERS = { set: (done: () => void, ms: number) => setTimeout(done, ms), clear: (t: ReturnType<typeof setTimeout>) => clearTimeout(t) };

export function createWaiter(timers: typeof TIMERS = TIMERS): Waiter {
  let requested = false;
  let pending: { timer: ReturnType<typeof setTimeout>; done: () => void } | null = null;
  const end = () => {
    if (!pending) return;
    timers.clear(pending.timer);
    const done = pending.done;
    pending = null;
    done();
  };
  return {
    wait: (ms) =>
      new Promise<void>((resolve) => {
        end();
        if (requested) return resolve();
        const timer = timers.set(() => end(), ms);
        pending = { timer, done: resolve };
      }),
    skip: () => {
      requested = true;
      end();
    },
    skipped: () => requested,
    reset: () => {
      requested = false;
    },
  };
}

export interface Runner {
  readonly running: boolean;
  // Resolves once the command and its staging are done; false when it was dropped.
  run: (call: () => Promise<GameDayView>, options: RunOptions) => Promise<boolean>;
}

export function createRunner<B>(current: () => GameDayView | null, hooks: RunHooks<B>): Runner {
  let running = false;
  const run = async (call: () => Promise<GameDayView>, options: RunOptions): Promise<boolean> => {
    if (running) return false;
    running = true;
    hooks.setBusy(true);
    hooks.setError(undefined);
    hooks.wait.reset();
    const previous = current();
    try {
      const next = await call();
      // Closed meanwhile: only the shell hears of it, so its actions follow the game.
      if (hooks.closed()) {
        await hooks.refreshState().catch(() => {});
        return true;
      }
      if (options.stage && previous && hooks.baseTime() > 0) {
        for (const step of hooks.steps(previous, next)) {
          const base = hooks.baseTime();
          if (hooks.closed() || hooks.wait.skipped() || base <= 0) break;
          hooks.stage(step);
          await hooks.wait.wait(base * playWeight(step.play.kind));
        }
        if (hooks.closed()) {
          await hooks.refreshState().catch(() => {});
          return true;
        }
      }
      hooks.stage(null);
      hooks.show(next);
      if (next.state.over) hooks.over(next);
      if (next.state.over || !previous?.started) await hooks.refreshState();
    } catch (e) {
      if (hooks.closed()) await hooks.refreshState().catch(() => {});
      else {
        hooks.setError(e ?? 'failed');
        hooks.autoOff();
      }
    } finally {
      running = false;
      if (!hooks.closed()) {
        hooks.setBusy(false);
        hooks.stage(null);
      }
    }
    return true;
  };
  return {
    get running() {
      return running;
    },
    run,
  };
}
