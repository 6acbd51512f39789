import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { GameDayView, Play } from '../../api/game_day.ts';
import { createRunner, createWaiter, type RunHooks, type StagedPlay } from './game-day-runner.ts';

const play = (kind: Play['kind']): Play =>
  ({ period: 1, clock: 1000, team: 0, kind, player: null, other: null, made: false, zone: null, set: null, foul: null, offensive: false, score: [0, 0], spot: null, defender: null, setup: null, turnover: null }) as Play;

function view(plays: Play['kind'][], over = false, started = true): GameDayView {
  return { started, state: { over, plays: plays.map(play) } } as unknown as GameDayView;
}

function harness(start: GameDayView | null, base = 100) {
  const log: string[] = [];
  let shown = start;
  let closed = false;
  let speed = base;
  const waiter = createWaiter({
    set: (fn: () => void, ms: number) => {
      log.push(`wait ${ms}`);
      queueMicrotask(fn);
      return 0 as unknown as ReturnType<typeof setTimeout>;
    },
    clear: () => {},
  });
  const hooks: RunHooks<null> = {
    closed: () => closed,
    baseTime: () => speed,
    steps: (prev, next) =>
      next.state.plays.slice(prev.state.plays.length).map((p, i): StagedPlay<null> => ({ board: null, play: p, index: prev.state.plays.length + i, plays: [] })),
    stage: (s) => {
      log.push(s ? `stage ${s.index}` : 'unstage');
      if (s && s.index === 1) onSecond();
    },
    wait: waiter,
    show: (v) => {
      shown = v;
      log.push(`show ${v.state.plays.length}`);
    },
    over: () => log.push('over'),
    refreshState: async () => {
      log.push('game_state');
    },
    setBusy: (b) => log.push(b ? 'busy' : 'idle'),
    setError: (e) => e !== undefined && log.push(`error ${String(e)}`),
    autoOff: () => log.push('auto off'),
  };
  let onSecond = () => {};
  const runner = createRunner(() => shown, hooks);
  return {
    runner,
    log,
    waiter,
    close: () => (closed = true),
    setSpeed: (ms: number) => (speed = ms),
    atSecond: (fn: () => void) => (onSecond = fn),
  };
}

describe('running a command', () => {
  test('stages each new play for base × weight, then shows the view', async () => {
    const h = harness(view(['jump']));
    await h.runner.run(async () => view(['jump', 'shot', 'rebound', 'sub']), { stage: true });
    assert.deepEqual(h.log, ['busy', 'stage 1', 'wait 160', 'stage 2', 'wait 60', 'stage 3', 'wait 35', 'unstage', 'show 4', 'idle', 'unstage']);
  });

  test('start_game and game_sim never stage; tip-off and the end refresh the game state', async () => {
    const h = harness(view([], false, false));
    await h.runner.run(async () => view(['jump', 'shot']), { stage: false });
    assert.deepEqual(h.log, ['busy', 'unstage', 'show 2', 'game_state', 'idle', 'unstage']);
    const e = harness(view(['jump']));
    await e.runner.run(async () => view(['jump', 'shot'], true), { stage: false });
    assert.deepEqual(e.log, ['busy', 'unstage', 'show 2', 'over', 'game_state', 'idle', 'unstage']);
  });

  test('a second request while one runs is dropped', async () => {
    const h = harness(view(['jump']), 0);
    let answer: (v: GameDayView) => void = () => {};
    const first = h.runner.run(() => new Promise((r) => (answer = r)), { stage: true });
    assert.equal(await h.runner.run(async () => view(['jump', 'shot']), { stage: true }), false);
    answer(view(['jump', 'timeout']));
    assert.equal(await first, true);
    assert.deepEqual(h.log, ['busy', 'unstage', 'show 2', 'idle', 'unstage']);
  });

  test('switching to Instant or pressing Skip ends the staging after the current play', async () => {
    for (const act of ['instant', 'skip'] as const) {
      const h = harness(view([]));
      h.atSecond(() => (act === 'instant' ? h.setSpeed(0) : h.waiter.skip()));
      await h.runner.run(async () => view(['jump', 'shot', 'shot', 'shot']), { stage: true });
      assert.deepEqual(h.log.slice(0, 6), ['busy', 'stage 0', 'wait 50', 'stage 1', act === 'instant' ? 'wait 160' : 'unstage', act === 'instant' ? 'unstage' : 'show 4']);
      assert.ok(h.log.includes('show 4'));
      assert.ok(!h.log.includes('stage 2'));
    }
  });

  test('a failure keeps the view, shows the error and stops auto play', async () => {
    const h = harness(view(['jump']));
    await h.runner.run(async () => Promise.reject(new Error('the game hasn\'t started')), { stage: true });
    assert.deepEqual(h.log, ['busy', "error Error: the game hasn't started", 'auto off', 'idle', 'unstage']);
  });

  test('an answer after the view closed changes nothing but hands the shell a fresh state', async () => {
    const h = harness(view(['jump']));
    let answer: (v: GameDayView) => void = () => {};
    const run = h.runner.run(() => new Promise((r) => (answer = r)), { stage: false });
    h.close();
    answer(view(['jump', 'shot'], true));
    await run;
    assert.deepEqual(h.log, ['busy', 'game_state']);
    const f = harness(view(['jump']));
    const failing = f.runner.run(() => Promise.reject(new Error('no game today')), { stage: false });
    f.close();
    await failing;
    assert.deepEqual(f.log, ['busy', 'game_state']);
  });
});

test('the waiter on real timers: a wait ends by its time or at once on Skip, and stays skipped until reset', async () => {
  const w = createWaiter();
  const t0 = Date.now();
  await w.wait(30);
  assert.ok(Date.now() - t0 >= 25);
  const long = w.wait(10_000);
  w.skip();
  await long;
  assert.ok(w.skipped());
  const t1 = Date.now();
  await w.wait(10_000);
  assert.ok(Date.now() - t1 < 1000);
  w.reset();
  assert.equal(w.skipped(), false);
});
