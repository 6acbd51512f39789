// Small steps most browser tests share: a command's answer through the page, which must
// succeed, and closing the toasts that would cover what a test clicks next.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page, Request } from 'playwright-core';

import type { GameState } from '../../src/api/index.ts';
import type { AppPage } from './app-page.ts';
import { callLog, type LoggedCall } from './channel.ts';
import { loadFromMenu, openScenario, type ScenarioName, type ScenarioPage } from './scenarios.ts';

// The value a commandClient method answers in the page; a refusal fails the test with its text.
export async function answerOf<T>(app: Pick<AppPage, 'call'>, method: string, args: unknown[] = []): Promise<T> {
  const outcome = await app.call(method, args);
  assert.ok(outcome.ok, `${method}: ${JSON.stringify(outcome)}`);
  return outcome.value as T;
}

export async function closeToasts(page: Page): Promise<void> {
  const close = page.locator('.toast-close');
  while ((await close.count()) > 0) await close.first().click();
}

// Plays out every game of the user's that waits on Game Day, then opens the save afresh, so the
// shell offers the week's sim again.
export async function clearGameDay(app: ScenarioPage): Promise<GameState> {
  for (;;) {
    const state = await answerOf<GameState>(app, 'gameState');
    if (!state.game_day) break;
    if (!state.game_day.started) await answerOf(app, 'startGame');
    await answerOf(app, 'gameSim', ['end']);
  }
  await reopenSave(app);
  return answerOf<GameState>(app, 'gameState');
}

// The page loaded afresh and the save opened again from the menu: the page keeps what it read
// for as long as the save stands, so a test whose fixture or fault must reach a read already
// made starts the page over.
export async function reopenSave(app: ScenarioPage): Promise<void> {
  await app.reload();
  await loadFromMenu(app.page, app.scenario.saveName);
}

const QUIET_MS = 1500;
const isCommand = (r: Request) => r.method() === 'POST' && new URL(r.url()).pathname.startsWith('/invoke/');

export interface ActionCalls {
  calls: LoggedCall[];
  // Each command and arguments sent more than once, as "<command> <args> x<times>".
  repeated: string[];
}

// Runs the step and gathers what the page sends for it, until nothing has been sent or awaited
// for a while (and at least `least` calls went out: a pressed action's first request may leave
// a moment after the click).
export async function callsWhile(page: Page, step: () => Promise<void>, least = 0): Promise<ActionCalls> {
  const log = await callLog(page);
  // Only the requests sent from here on: an earlier one settling is none of the step's.
  const open = new Set<Request>();
  let moved = Date.now();
  const sent = (r: Request) => {
    if (!isCommand(r)) return;
    open.add(r);
    moved = Date.now();
  };
  const settled = (r: Request) => {
    if (!open.delete(r)) return;
    moved = Date.now();
  };
  page.on('request', sent);
  page.on('requestfinished', settled);
  page.on('requestfailed', settled);
  try {
    await step();
    moved = Math.max(moved, Date.now());
    const end = Date.now() + 120_000;
    while (!(log.calls.length >= least && open.size === 0 && Date.now() - moved > QUIET_MS)) {
      assert.ok(Date.now() < end, `still waiting on ${open.size} of: ${log.names().join(' ')}`);
      await page.waitForTimeout(100);
    }
  } finally {
    page.off('request', sent);
    page.off('requestfinished', settled);
    page.off('requestfailed', settled);
    log.stop();
  }
  return { calls: [...log.calls], repeated: repeatedCalls(log.calls) };
}

export const callKey = (c: LoggedCall) => `${c.command} ${JSON.stringify(c.args)}`;

export function repeatedCalls(calls: readonly LoggedCall[]): string[] {
  const times = new Map<string, number>();
  for (const c of calls) times.set(callKey(c), (times.get(callKey(c)) ?? 0) + 1);
  return [...times].filter(([, n]) => n > 1).map(([key, n]) => `${key} x${n}`);
}

// Presses the header's action and gathers what the page sends for it.
export function callsOfAction(page: Page, action: string | RegExp): Promise<ActionCalls> {
  return callsWhile(page, () => page.locator('.page-header').getByRole('button', { name: action }).first().click(), 1);
}

// The test of a sim pressed on a view: the sim was sent, the view still shows, and no command
// went out twice with the same arguments (the count goes to the test's diagnostics).
export async function assertAsksOnce(
  t: { diagnostic: (message: string) => void },
  page: Page,
  action: string | RegExp,
  stillShown: () => Promise<void>,
): Promise<void> {
  const { calls, repeated } = await callsOfAction(page, action);
  t.diagnostic(`${calls.length} calls: ${calls.map((c) => c.command).join(' ')}`);
  assert.ok(calls.some((c) => c.command === 'sim'), calls.map((c) => c.command).join(' '));
  await stillShown();
  assert.deepEqual(repeated, []);
}

export interface AsksOnceCase {
  scenario: ScenarioName;
  viewport: { width: number; height: number };
  // Shows the view, and tells that it still shows after the sim.
  open: (page: Page) => Promise<void>;
  shown: (page: Page) => Promise<void>;
  action: string;
  button: string | RegExp;
}

// A suite of its own for assertAsksOnce: the scenario opened (a waiting game of the user's
// played out first, so that the week's sim is offered), the view shown, the sim pressed.
export function describeAsksOnce(title: string, c: AsksOnceCase): void {
  describe(title, { timeout: 600_000 }, () => {
    let app: ScenarioPage;
    before(async () => {
      app = await openScenario(c.scenario, { viewport: c.viewport });
      await clearGameDay(app);
      await closeToasts(app.page);
      await c.open(app.page);
    });
    after(async () => {
      await app?.close();
    });
    test(`after "${c.action}" the page asks each command with the same arguments once`, (t) =>
      assertAsksOnce(t, app.page, c.button, () => c.shown(app.page)));
  });
}
