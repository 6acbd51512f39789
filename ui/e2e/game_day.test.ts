// Game Day on the regular-season scenario, where the user's game of the week waits and the shell
// opens on it: the tip-off, playback, coaching actions, auto play's stop at halftime, the two
// clicks of Sim to End with its toast, box score and Continue, a reload mid-game, and leaving
// while the game is being simulated.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Browser, Page } from 'playwright-core';

import type { GameAction, GameDayView } from '../src/api/game_day.ts';
import type { GameState } from '../src/api/index.ts';
import { launchBrowser } from './support/browser.ts';
import { callLog, failOnce, type CallLog } from './support/channel.ts';
import { loadFromMenu, openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as value, closeToasts } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };

const toTop = (page: Page) => page.locator('.page-scroll').evaluate((el) => el.scrollTo(0, 0));
const heading = (page: Page) => page.getByRole('heading', { level: 1 });
const button = (page: Page, name: string) => page.getByRole('button', { name, exact: true });
const idle = (page: Page) => page.locator('.gd-controls button:enabled', { hasText: 'Next Possession' }).waitFor({ timeout: 60_000 });

// Waits until the page has sent the command and its answer has been taken in.
async function settled(page: Page, log: CallLog, command: string): Promise<void> {
  for (let i = 0; i < 600 && !log.names().includes(command); i++) await page.waitForTimeout(50);
  assert.ok(log.names().includes(command), `no ${command} in ${log.names().join(' ')}`);
  await idle(page);
}
const feedTexts = (page: Page) => page.locator('.play-feed .play-line').allTextContents();
const actionsSent = (log: CallLog) => log.calls.filter((c) => c.command === 'game_action').map((c) => (c.args as { action: GameAction }).action);

async function setSpeed(page: Page, label: string): Promise<void> {
  await page.getByRole('group', { name: 'Playback speed' }).getByRole('button', { name: label }).click();
}

describe('game day', { timeout: 600_000 }, () => {
  let browser: Browser;
  let app: ScenarioPage;
  let log: CallLog;

  before(async () => {
    browser = await launchBrowser();
    app = await openScenario('regular_season', {
      viewport: VIEWPORT,
      browser,
      beforeLoad: async (page) => {
        log = await callLog(page);
      },
    });
    await heading(app.page).filter({ hasText: 'Game Day' }).waitFor();
  });
  after(async () => {
    await app?.close();
    await browser?.close();
  });

  test('before the tip: both starting fives; Tip Off starts without staging and refreshes the game state once', async () => {
    const { page } = app;
    await page.getByText('Starting fives').waitFor();
    assert.equal(await page.locator('.gd-starters-team li').count(), 10);
    assert.equal(await page.locator('.gd-line').textContent(), 'Ready for tip-off');
    log.clear();
    await button(page, 'Tip Off').click();
    await settled(page, log, 'start_game');
    const names = log.names();
    const start = names.indexOf('start_game');
    assert.ok(start >= 0, names.join(' '));
    assert.equal(names.slice(start).filter((n) => n === 'game_state').length, 1, names.join(' '));
    assert.equal(await button(page, 'Skip').count(), 0);
    assert.ok((await feedTexts(page)).length > 0);
    assert.equal(await button(page, 'Tip Off').count(), 0);
  });

  test('Instant shows the next possession at once; Normal stages it with Skip', async () => {
    const { page } = app;
    await setSpeed(page, 'Instant');
    const before = (await value<GameDayView>(app, 'gameDay')).state.plays.length;
    log.clear();
    await button(page, 'Next Possession').click();
    await settled(page, log, 'game_action');
    assert.equal(await button(page, 'Skip').count(), 0);
    const after = (await value<GameDayView>(app, 'gameDay')).state.plays.length;
    assert.ok(after > before);
    assert.equal(await page.locator('.gd-main .section-head .count').textContent(), String(after));
    await setSpeed(page, 'Normal');
    await button(page, 'Next Possession').click();
    await button(page, 'Skip').waitFor();
    await button(page, 'Skip').click();
    await idle(page);
    assert.equal(await button(page, 'Skip').count(), 0);
    await setSpeed(page, 'Instant');
  });

  test('a substitution, a switch and a timeout', async () => {
    const { page } = app;
    const day = await value<GameDayView>(app, 'gameDay');
    const ours = day.state.teams[day.user_side]!;
    const five = page.getByRole('group', { name: 'Your five' }).locator('button');
    const bench = page.getByRole('group', { name: 'Bench' }).locator('button');
    const firstName = day.players[String(ours.court[0]!.id)]!.name;
    const onName = day.players[String(ours.bench.find((b) => !b.out)!.id)]!.name;

    // Bench players wait until a court player is armed.
    assert.ok(await bench.first().isDisabled());
    log.clear();
    await five.filter({ hasText: firstName }).click();
    await page.getByText(`In for ${day.players[String(ours.court[0]!.id)]!.last}`).waitFor();
    await bench.filter({ hasText: onName }).click();
    await settled(page, log, 'game_action');
    assert.deepEqual(actionsSent(log), [{ kind: 'sub', off: ours.court[0]!.id, on: ours.bench.find((b) => !b.out)!.id }]);

    const now = await value<GameDayView>(app, 'gameDay');
    const court = now.state.teams[now.user_side]!.court;
    log.clear();
    await five.filter({ hasText: now.players[String(court[1]!.id)]!.name }).click();
    await five.filter({ hasText: now.players[String(court[2]!.id)]!.name }).click();
    await settled(page, log, 'game_action');
    assert.deepEqual(actionsSent(log), [{ kind: 'switch', a: court[1]!.id, b: court[2]!.id }]);

    const left = now.state.teams[now.user_side]!.timeouts;
    log.clear();
    await page.getByRole('button', { name: `Timeout (${left})` }).click();
    await settled(page, log, 'game_action');
    assert.deepEqual(actionsSent(log), [{ kind: 'timeout' }]);
    await page.getByRole('button', { name: `Timeout (${left - 1})` }).waitFor();
    assert.equal(await page.locator('.gd-main .error').count(), 0);
  });

  test('a player picked on the court shows his card until closed', async () => {
    const { page } = app;
    const day = await value<GameDayView>(app, 'gameDay');
    const id = day.state.teams[day.user_side]!.court[0]!.id;
    const name = day.players[String(id)]!.name;
    await page.locator('.game-court [role=button]', { hasText: '' }).and(page.getByRole('button', { name, exact: true })).first().click();
    const card = page.locator('.detail .section').filter({ has: page.locator('.section-head', { hasText: name }) }).first();
    await card.locator('.gd-player-line').waitFor();
    assert.match((await card.locator('.gd-player-line').textContent()) ?? '', /^(PG|SG|SF|PF|C) · \d-\d+/);
    assert.equal(await card.locator('.stat').count(), 5 + 14);
    await card.getByRole('button', { name: 'Close' }).click();
    await card.waitFor({ state: 'detached' });
  });

  test('the live box lists starters first with a totals row', async () => {
    const { page } = app;
    await page.getByRole('group', { name: 'View' }).getByRole('button', { name: 'Box' }).click();
    const rows = page.locator('.gd-main .box-table tbody tr');
    await rows.last().waitFor();
    assert.equal(await rows.last().locator('td').first().textContent(), 'Totals');
    await page.getByRole('group', { name: 'View' }).getByRole('button', { name: 'Plays' }).click();
  });

  test('a reload mid-game shows the same feed', async () => {
    const { page } = app;
    const before = await feedTexts(page);
    await app.reload();
    await loadFromMenu(page, app.scenario.saveName);
    await heading(page).filter({ hasText: 'Game Day' }).waitFor();
    await idle(page);
    assert.deepEqual(await feedTexts(page), before);
    await setSpeed(page, 'Instant');
  });

  test('auto play stops at halftime with pause for decisions on, and goes on past it afterwards', async () => {
    const { page } = app;
    const status = page.locator('.gd-status');
    const auto = () => page.locator('.gd-controls').getByRole('button', { name: 'Auto Play' });
    // Other stops (the staff's advice) restart it until the half.
    for (let i = 0; i < 60; i++) {
      await auto().click();
      await auto().waitFor({ timeout: 120_000 });
      const text = (await status.textContent()) ?? '';
      if (text === 'Halftime') break;
      assert.ok(text.startsWith('Staff: ') || text === 'Crunch time', `stopped with "${text}"`);
    }
    assert.equal(await status.textContent(), 'Halftime');
    const half = await value<GameDayView>(app, 'gameDay');
    assert.equal(half.state.period, 2);
    assert.ok(half.state.clock >= 1200);

    const played = half.state.plays.length;
    await auto().click();
    await page.locator('.gd-controls').getByRole('button', { name: 'Pause' }).waitFor();
    // Let it play a while, then stop it ourselves unless it stopped itself.
    await page.waitForTimeout(1500);
    const pause = page.locator('.gd-controls').getByRole('button', { name: 'Pause' });
    if ((await pause.count()) > 0) await pause.click();
    await auto().waitFor({ timeout: 60_000 });
    const later = await value<GameDayView>(app, 'gameDay');
    assert.ok(later.state.plays.length > played + 1, 'auto play went on after halftime');
    assert.ok(later.state.clock < 1200 || later.state.period > 2);
    assert.notEqual(await status.textContent().catch(() => ''), 'Halftime');
    await closeToasts(page);
    await toTop(page);
    await screenshot(page, 'game-day');
  });

  test('Sim to End takes two clicks, then the result toast, the box score and Continue', async () => {
    const { page } = app;
    log.clear();
    await button(page, 'Sim to End').click();
    assert.ok(!log.names().includes('game_sim'));
    await button(page, 'Finish this game').click();
    const toast = page.locator('.toast').filter({ hasText: /^[WL] \d+-\d+/ });
    await toast.waitFor({ timeout: 60_000 });
    assert.deepEqual(log.names().filter((n) => n === 'game_sim'), ['game_sim']);
    const box = page.locator('.box-panel');
    await box.locator('.box-table').waitFor();
    assert.match((await box.locator('.box-head .eyebrow').textContent()) ?? '', /^Week \d+ · \w{3} · Final/);
    assert.equal(await page.locator('.gd-line').textContent(), 'Final');
    assert.equal(await page.locator('.gd-controls').count(), 0);
    const state = await value<GameState>(app, 'gameState');
    assert.equal(state.game_day ?? null, null);
    await closeToasts(page);
    await toTop(page);
    await screenshot(page, 'box-score');
    await button(page, 'Continue').click();
    await heading(page).filter({ hasNotText: 'Game Day' }).waitFor();
    assert.equal(await page.getByRole('button', { name: 'Resume Game' }).count(), 0);
  });
});

describe('game day failing and left', { timeout: 300_000 }, () => {
  let app: ScenarioPage;
  let log: CallLog;
  after(async () => {
    await app?.close();
  });

  test('a failed game_day shows its error without a skeleton and asks the shell to refresh', async () => {
    app = await openScenario('regular_season', {
      viewport: VIEWPORT,
      beforeLoad: async (page) => {
        log = await callLog(page);
        await failOnce(page, 'game_day', 'no game today');
        // Holds every simulation back a while so the view can be left before it answers.
        await page.route(
          (url) => url.pathname === '/invoke/game_sim',
          async (route) => {
            await new Promise((r) => setTimeout(r, 1500));
            await route.fallback();
          },
        );
      },
    });
    const { page } = app;
    await heading(page).filter({ hasText: 'Game Day' }).waitFor();
    await page.locator('.page-scroll .error', { hasText: 'no game today' }).waitFor();
    assert.equal(await page.locator('.page-scroll .skeleton').count(), 0);
    const names = log.names();
    assert.ok(names.lastIndexOf('game_state') > names.indexOf('game_day'), names.join(' '));
  });

  test('the answer arriving after the view closed leaves the shell on the sims', async () => {
    const { page } = app;
    // Opened again from the shell, the view reads the game afresh.
    await page.locator('nav.side-nav').getByRole('button', { name: /^Home/ }).click();
    await page.getByRole('button', { name: 'Game Day', exact: true }).first().click();
    await button(page, 'Tip Off').click();
    await idle(page);
    await setSpeed(page, 'Instant');
    await button(page, 'Sim to End').click();
    await button(page, 'Finish this game').click();
    await page.locator('nav.side-nav').getByRole('button', { name: /^Home/ }).click();
    await heading(page).filter({ hasNotText: 'Game Day' }).waitFor();
    // Once the game is recorded, the shell's actions move on from it.
    await page.getByRole('button', { name: /^Sim Week/ }).first().waitFor({ timeout: 60_000 });
    assert.equal(await page.getByRole('button', { name: 'Resume Game' }).count(), 0);
    const state = await value<GameState>(app, 'gameState');
    assert.equal(state.game_day ?? null, null);
  });
});
