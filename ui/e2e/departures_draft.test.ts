// The roster turnover of a real save: the departing players with their pick texts and the
// career of the chosen one, a cut confirmed in two steps, the draft after it ran, and the books
// shown read-only outside the budget phase.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { DraftEntry } from '../src/api/records.ts';
import type { RosterView } from '../src/api/season_views.ts';
import type { RosterPlayer } from '../src/api/index.ts';
import { isLeaving, leavingText, openSlots } from '../src/screens/offseason/turnover-model.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as answer } from './support/page-helpers.ts';

const nav = (page: Page, label: RegExp) => page.locator('nav.side-nav').getByRole('button', { name: label });
const tile = (page: Page, label: string) =>
  page.locator('.roster-main .stat, .draft-page .stat', { has: page.locator('.label', { hasText: new RegExp(`^${label}$`) }) }).locator('.value');
const rows = (page: Page) => page.locator('.turnover-table tbody tr');

describe('roster turnover', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let players: RosterPlayer[];

  before(async () => {
    app = await openScenario('roster_attrition', { viewport: { width: 1280, height: 800 } });
    players = (await answer<RosterView>(app, 'roster', [app.scenario.programId])).players;
    await nav(app.page, /^Departing Players/).click();
    await app.page.locator('.roster-layout').waitFor({ timeout: 30_000 });
  });

  after(async () => {
    await app?.close();
  });

  test('departures: the counts, each leaver with his pick text, and the chosen one\u2019s career', async () => {
    const { page } = app;
    assert.equal(await page.locator('.page-header h1').first().textContent(), 'Departing Players');
    const leavers = players.filter(isLeaving);
    const returning = players.length - leavers.length;
    assert.equal(await tile(page, 'Departing').innerText(), String(leavers.length));
    assert.equal(await tile(page, 'Returning').innerText(), String(returning));
    assert.equal(await tile(page, 'Open Slots').innerText(), String(openSlots(returning)));
    assert.ok(leavers.length > 0, 'the scenario has seniors leaving');
    assert.equal(await rows(page).count(), leavers.length);
    for (const p of leavers) {
      const row = rows(page).filter({ hasText: `${p.first_name} ${p.last_name}` }).first();
      assert.match(await row.innerText(), new RegExp(leavingText(p)!.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')));
    }
    // The chosen leaver's career arrives from his profile.
    await page.locator('.detail .section .eyebrow', { hasText: /^Career/ }).waitFor();
    assert.match((await page.locator('.detail .status-chip').textContent()) ?? '', /^(Graduating|Declared for the draft · .+)$/);
    await screenshot(page, 'departures');
  });

  test('cuts: a returning player is released only on the second press', async () => {
    const { page } = app;
    await nav(page, /^Cut Players/).click();
    await page.locator('.page-header h1', { hasText: 'Cut Players' }).waitFor();
    const before = Number(await tile(page, 'Returning').innerText());
    const name = (await page.locator('.detail .player-card-name').innerText()).trim();
    await page.getByRole('button', { name: 'Cut Player', exact: true }).click();
    const confirm = page.getByRole('button', { name: `Cut ${name}` });
    await confirm.waitFor();
    assert.equal(await confirm.evaluate((el) => el.classList.contains('btn-danger')), true);
    assert.equal((await answer<RosterView>(app, 'roster', [app.scenario.programId])).players.length, players.length, 'nothing released on the first press');
    await screenshot(page, 'cuts');
    // While the release runs the season waits: the phase actions hold until it answers.
    let letGo = () => {};
    const held = new Promise<void>((resolve) => (letGo = resolve));
    await page.route('**/invoke/release_player', async (route) => {
      await held;
      await route.continue();
    });
    await confirm.click();
    await page.waitForFunction(() => {
      const buttons = [...document.querySelectorAll<HTMLButtonElement>('.page-header .phase-actions button')];
      return buttons.length > 0 && buttons.every((b) => b.disabled);
    });
    const released = page.waitForResponse((r) => r.url().includes('/invoke/release_player'));
    letGo();
    await released;
    await page.unroute('**/invoke/release_player');
    const toast = page.locator('.toast', { has: page.locator('.toast-title', { hasText: `Released ${name}` }) });
    await toast.waitFor();
    assert.match(await toast.locator('.toast-body').innerText(), /^(PG|SG|SF|PF|C) · (FR|SO|JR|SR|--) · \d+ OVR$/);
    await page.waitForFunction((n) => {
      const tiles = [...document.querySelectorAll('.roster-main .stat')];
      const returning = tiles.find((t) => t.querySelector('.label')?.textContent === 'Returning');
      return returning?.querySelector('.value')?.textContent === String(n);
    }, before - 1);
    assert.equal(await tile(page, 'Open Slots').innerText(), String(openSlots(before - 1)));
    assert.equal(await page.locator('.page-header .phase-actions button:disabled').count(), 0, 'the actions are free again');
  });

  test('the draft of the year: rounds with their counts and the user\u2019s players marked', async () => {
    const { page } = app;
    const draft = (await answer<DraftEntry[]>(app, 'draftHistory', [null])).filter((r) => r.year === app.scenario.year);
    assert.ok(draft.length > 0, 'the draft ran before roster turnover');
    await nav(page, /^Draft/).click();
    await page.locator('.draft-page').waitFor();
    const first = draft.filter((r) => r.pick !== null && r.pick <= 30);
    assert.equal(await tile(page, 'Drafted').innerText(), String(draft.filter((r) => r.pick !== null).length));
    assert.equal(await tile(page, 'Early Entrants').innerText(), String(draft.filter((r) => r.early).length));
    const round = page.getByRole('group', { name: 'Round' });
    assert.equal(await round.getByRole('button', { name: /^1st Round/ }).locator('.count').innerText(), String(first.length));
    assert.equal(await page.locator('.draft-table tbody tr').count(), first.length);
    assert.equal(await page.locator('.draft-table tbody tr').first().locator('td').first().innerText(), '1');
    assert.equal(await page.locator('.draft-table tbody tr.mine').count(), first.filter((r) => r.program_id === app.scenario.programId).length);
    await screenshot(page, 'draft');
    await round.getByRole('button', { name: /^Undrafted/ }).click();
    const undrafted = draft.filter((r) => r.pick === null).length;
    if (undrafted === 0) await page.getByText('Nobody went undrafted').waitFor();
    else assert.equal(await page.locator('.draft-table tbody tr').count(), undrafted);
  });

  test('finances outside the budget phase: read-only under "Finances"', async () => {
    const { page } = app;
    await nav(page, /^Finances/).click();
    await page.locator('.finances').waitFor({ timeout: 30_000 });
    assert.equal(await page.locator('.page-header h1').first().textContent(), 'Finances');
    assert.equal(await page.getByRole('slider', { name: 'Player development' }).isDisabled(), true);
    assert.equal(await page.getByRole('button', { name: /^Build L/ }).count(), 0);
    assert.equal(await page.getByRole('button', { name: 'Release' }).count(), 0);
    await page.getByRole('img', { name: /^Revenue and Fixed costs by season/ }).waitFor();
    await page.getByRole('group', { name: 'Chart' }).getByRole('button', { name: 'Reserves' }).click();
    await page.getByRole('img', { name: /^Reserves by season/ }).waitFor();
    await screenshot(page, 'finances', { full: true });
  });
});
