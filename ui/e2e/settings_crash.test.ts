// Settings and crash reports as the page uses them: through commandClient inside the page of
// the built game in loopback mode, each run with a data folder of its own.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import type { Browser, Page } from 'playwright-core';

import { launchBrowser } from './support/browser.ts';
import { callClient } from './support/page-client.ts';
import { clientModuleSource } from './support/client-bundle.ts';
import { startGame, type RunningGame } from './support/game.ts';

async function value(page: Page, source: string, method: string, args: unknown[] = []): Promise<unknown> {
  const outcome = await callClient(page, source, method, args);
  assert.ok(outcome.ok, `${method} failed: ${JSON.stringify(outcome)}`);
  return outcome.value;
}

describe('settings and crash reports from the page', { timeout: 120_000 }, () => {
  let game: RunningGame;
  let browser: Browser;
  let client: string;
  let page: Page;

  before(async () => {
    [game, browser, client] = await Promise.all([startGame(), launchBrowser(), clientModuleSource()]);
    page = await browser.newPage();
    await page.goto(game.address);
  });

  after(async () => {
    await browser?.close();
    await game?.stop();
  });

  test('settings start as their defaults and keep what was set', async () => {
    assert.deepStrictEqual(await value(page, client, 'getSettings'), { fullscreen: false, reduce_motion: false });
    const settings = (await value(page, client, 'getSettings')) as Record<string, unknown>;
    await value(page, client, 'setSettings', [{ ...settings, reduce_motion: true }]);
    assert.deepStrictEqual(await value(page, client, 'getSettings'), { fullscreen: false, reduce_motion: true });
    // A settings object of the wrong shape is refused with the argument text and changes nothing.
    const bad = await callClient(page, client, 'setSettings', [{ fullscreen: 'yes', reduce_motion: false }]);
    assert.equal(bad.ok, false);
    assert.match(String((bad as { error: unknown }).error), /^invalid args `settings` for command `set_settings`: /);
    assert.deepStrictEqual(await value(page, client, 'getSettings'), { fullscreen: false, reduce_motion: true });
  });

  test('a reported crash is offered once, until it is dismissed', async () => {
    assert.equal(await value(page, client, 'lastCrash'), null);
    const report = (await value(page, client, 'reportCrash', ['the board broke', 'at Board.render'])) as string;
    assert.match(report, /UI error: the board broke/);
    assert.match(report, /at Board\.render/);
    const last = (await value(page, client, 'lastCrash')) as { time: number; report: string };
    assert.equal(last.report, report);
    assert.equal(typeof last.time, 'number');
    await value(page, client, 'dismissCrash');
    assert.equal(await value(page, client, 'lastCrash'), null);
    // The front end's error log answers without a value the page needs.
    await value(page, client, 'logError', ['a caught error']);
  });
});
