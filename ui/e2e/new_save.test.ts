// A new save from the page: created through commandClient in the built game in loopback mode,
// listed, its programs listed and previewed, a program chosen, closed, reopened and deleted.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import type { Browser, Page } from 'playwright-core';

import { launchBrowser } from './support/browser.ts';
import { callClient } from './support/page-client.ts';
import { clientModuleSource } from './support/client-bundle.ts';
import { startGame, type RunningGame } from './support/game.ts';

async function value(page: Page, source: string, method: string, args: unknown[] = []): Promise<any> {
  const outcome = await callClient(page, source, method, args);
  assert.ok(outcome.ok, `${method} failed: ${JSON.stringify(outcome)}`);
  return outcome.value;
}

describe('a new save from the page', { timeout: 180_000 }, () => {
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

  test('create, list, choose a program, reopen and delete', async () => {
    const state = await value(page, client, 'createSave', ['Page League', null, null]);
    assert.equal(state.save_id, 'page-league');
    assert.equal(state.user_program_id, null);
    assert.equal(state.phase, 'preseason');
    assert.equal(state.week, 1, 'the first schedule is made');

    const saves = await value(page, client, 'listSaves');
    assert.deepEqual(
      saves.map((s: any) => [s.id, s.name, s.universe, s.school]),
      [['page-league', 'Page League', 'Fictional D1', null]],
    );

    const programs = await value(page, client, 'listPrograms');
    assert.equal(programs.length, 365);
    const pick = programs[0];
    const preview = await value(page, client, 'programPreview', [pick.id]);
    assert.ok(preview, 'a preview answers');

    const chosen = await value(page, client, 'chooseProgram', [pick.id, 'Pat', 'Page', [40, 30, 30]]);
    assert.equal(chosen.user_program_id, pick.id);
    assert.equal(chosen.can_advance, true);
    const again = await callClient(page, client, 'chooseProgram', [pick.id, 'Pat', 'Page', [40, 30, 30]]);
    assert.deepEqual(again, { ok: false, error: 'this save already has a program' });

    assert.equal(await value(page, client, 'closeSave'), null);
    const reopened = await value(page, client, 'openSave', ['page-league']);
    assert.equal(reopened.user_program_id, pick.id);
    const listed = await value(page, client, 'listSaves');
    assert.equal(listed[0].school, pick.school);

    const refused = await callClient(page, client, 'deleteSave', ['page-league']);
    assert.deepEqual(refused, { ok: false, error: 'close this save before deleting it' });
    await value(page, client, 'closeSave');
    await value(page, client, 'deleteSave', ['page-league']);
    assert.deepEqual(await value(page, client, 'listSaves'), []);
  });
});
