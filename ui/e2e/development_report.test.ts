// The development report in the development phase of a real save: the season's growth with its
// factors in points and as multipliers, the detail following the chosen row, and the same report
// as a season without recorded factors shows it.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { DevelopmentReport } from '../src/api/index.ts';
import { answerWith, failOnce } from './support/channel.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';

const VIEWPORT = { width: 1280, height: 800 };

const table = (page: Page) => page.locator('.dev-table table');
const bodyRows = (page: Page) => table(page).locator('tbody tr');
// The column labels, hidden columns included (the label is a header cell's first text).
const headers = (page: Page) =>
  table(page)
    .locator('thead tr:last-child th')
    .evaluateAll((cells) => cells.map((c) => (c.firstChild?.textContent ?? '').trim()));
const detailName = (page: Page) => page.locator('.dev-report .detail .dev-name');
const tile = (page: Page, label: string) => page.locator('.dev-tiles .stat', { has: page.locator('.label', { hasText: new RegExp(`^${label}$`) }) });

async function openReport(page: Page) {
  await page.locator('.dev-report').waitFor({ timeout: 30_000 });
}

async function realReport(app: ScenarioPage): Promise<DevelopmentReport> {
  const outcome = await app.call('developmentReport', [app.scenario.programId]);
  assert.ok(outcome.ok, JSON.stringify(outcome));
  return outcome.value as DevelopmentReport;
}

const gainOf = (p: DevelopmentReport['players'][number]) => p.factors?.gain ?? p.ovr_after - p.ovr_before;

describe('the development report', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let real: DevelopmentReport;

  before(async () => {
    app = await openScenario('development', { viewport: VIEWPORT });
    real = await realReport(app);
  });

  after(async () => {
    await app?.close();
  });

  test('a season with factors: units, factor columns under their groups, the waterfall', async () => {
    const { page } = app;
    assert.ok(real.players.some((p) => p.factors !== null), 'the scenario records its growth factors');
    await openReport(page);
    assert.equal(await page.locator('.page-header h1').first().textContent(), 'Development');
    await page.getByRole('group', { name: 'Units' }).waitFor();

    assert.deepEqual(await headers(page), ['Pos', 'Name', 'Pot', 'Was', 'Now', 'Grade', 'Staff', 'Budget', 'Facility', 'Play time', 'Roll', 'Ceiling', 'Gain']);
    const groups = (await table(page).locator('thead tr.dt-groups th.has-group').allTextContents()).map((t) => t.trim());
    assert.deepEqual(groups, ['Program', 'Season']);
    assert.equal(await bodyRows(page).count(), real.players.length);

    // Biggest gain first, and he is the one in the detail.
    const top = [...real.players].sort((a, b) => gainOf(b) - gainOf(a))[0]!;
    assert.match(await bodyRows(page).first().innerText(), new RegExp(top.name));
    assert.equal(await detailName(page).innerText(), top.name);
    assert.equal(await tile(page, 'Players').count(), 0);
    await tile(page, 'Program added').waitFor();
    await tile(page, 'Lost to bench time').waitFor();

    const withFactors = real.players.find((p) => p.factors !== null)!;
    await bodyRows(page).filter({ hasText: withFactors.name }).first().click();
    assert.equal(await detailName(page).innerText(), withFactors.name);
    const chart = page.locator('.dev-report .detail svg[aria-label^="Grade"]');
    await chart.waitFor();
    assert.match((await chart.getAttribute('aria-label')) ?? '', /Staff .*Budget .*Facility .*Play .*Roll .*Ceiling .*Gain /);
    const formula = await page.locator('.dev-formula').innerText();
    assert.match(formula, /^\d+\.\d .+ · ×\d\.\d\d staff · ×\d\.\d\d budget · ×\d\.\d\d facilities \(Practice L\d, Performance L\d\) · ×\d\.\d\d play time \(\d+\.\d% of team minutes\) · ×\d\.\d\d roll$/);
    await screenshot(page, 'development');
  });

  test('selecting a row moves the detail and the highlight; the arrow keys follow', async () => {
    const { page } = app;
    const second = bodyRows(page).nth(1);
    const name = (await second.locator('.cell-name .name').innerText()).trim();
    await second.click();
    assert.equal(await detailName(page).innerText(), name);
    assert.equal(await second.getAttribute('aria-selected'), 'true');
    assert.equal(await table(page).locator('tbody tr[aria-selected="true"]').count(), 1);
    await page.keyboard.press('ArrowUp');
    assert.equal(await bodyRows(page).first().getAttribute('aria-selected'), 'true');
    assert.notEqual(await detailName(page).innerText(), name);
  });

  test('multipliers: cells read as multipliers, and a chosen sort is cleared', async () => {
    const { page } = app;
    await table(page).locator('thead th', { hasText: /^Roll/ }).click();
    assert.match((await table(page).locator('thead th.sorted').textContent()) ?? '', /^Roll/);
    await page.getByRole('group', { name: 'Units' }).getByRole('button', { name: 'Multipliers' }).click();
    assert.match((await table(page).locator('thead th.sorted').textContent()) ?? '', /^Gain/);
    const rollCells = await bodyRows(page).locator('td:nth-child(11) .contrib-value').allInnerTexts();
    assert.ok(rollCells.length > 0 && rollCells.every((t) => /^×\d\.\d\d$/.test(t)), rollCells.join(' '));
    await screenshot(page, 'development-multipliers');
    await page.getByRole('group', { name: 'Units' }).getByRole('button', { name: 'Points' }).click();
    const pointCells = await bodyRows(page).locator('td:nth-child(11) .contrib-value').allInnerTexts();
    assert.ok(pointCells.every((t) => /^([+−]\d+\.\d|0\.0)$/.test(t)), pointCells.join(' '));
  });
});

describe('the development report of a season without factors', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let fixture: DevelopmentReport;

  before(async () => {
    // The real answer of the scenario, its factors taken away and its centers left out, so that
    // one filter holds nobody.
    const probe = await openScenario('development', { viewport: VIEWPORT });
    try {
      const real = await realReport(probe);
      fixture = { ...real, players: real.players.filter((p) => p.position !== 'C').map((p) => ({ ...p, factors: null })) };
    } finally {
      await probe.close();
    }
    app = await openScenario('development', {
      viewport: VIEWPORT,
      beforeLoad: async (page) => {
        await answerWith(page, 'development_report', fixture);
        await failOnce(page, 'development_report', 'database error: disk I/O error');
      },
    });
  });

  after(async () => {
    await app?.close();
  });

  test('a failed request shows its error and no report; the next load shows it', async () => {
    const { page } = app;
    await page.locator('.error', { hasText: 'database error: disk I/O error' }).waitFor({ timeout: 30_000 });
    assert.equal(await page.locator('.dev-report').count(), 0);
    await page.locator('.side-nav').getByRole('button', { name: /^Home/ }).click();
    await page.locator('.side-nav').getByRole('button', { name: /^Development/ }).click();
    await openReport(page);
    assert.equal(await page.locator('.error', { hasText: 'disk I/O' }).count(), 0);
  });

  test('no units, no factor columns, the improved and player counts, whole gains', async () => {
    const { page } = app;
    await openReport(page);
    assert.equal(await page.getByRole('group', { name: 'Units' }).count(), 0);
    assert.deepEqual(await headers(page), ['Pos', 'Name', 'Pot', 'Was', 'Now', 'Gain']);
    const n = fixture.players.length;
    const improved = fixture.players.filter((p) => p.ovr_after > p.ovr_before).length;
    assert.equal(await tile(page, 'Improved').locator('.value').innerText(), `${improved} of ${n}`);
    assert.equal(await tile(page, 'Players').locator('.value').innerText(), String(n));
    assert.equal(await tile(page, 'Program added').count(), 0);
    const gains = await bodyRows(page).locator('td:last-child').allInnerTexts();
    assert.equal(gains.length, n);
    assert.ok(gains.every((g) => /^([+−]\d+|0)$/.test(g.trim())), gains.join(' '));
    assert.doesNotMatch(await tile(page, 'Biggest gain').locator('.value').innerText(), /\./);
    await screenshot(page, 'development-no-factors');
  });

  test('a filter that leaves nobody empties the table, not the tiles', async () => {
    const { page } = app;
    const players = page.getByRole('group', { name: 'Players' });
    assert.match(await players.getByRole('button', { name: /^Centers/ }).innerText(), /Centers\s*0/);
    await players.getByRole('button', { name: /^Centers/ }).click();
    await table(page).waitFor();
    assert.equal(await bodyRows(page).count(), 0);
    assert.equal(await tile(page, 'Players').locator('.value').innerText(), String(fixture.players.length));
    await page.locator('.dev-report .detail .empty-title', { hasText: 'No growth recorded' }).waitFor();

    const guards = fixture.players.filter((p) => p.position === 'PG' || p.position === 'SG').length;
    await players.getByRole('button', { name: /^Guards/ }).click();
    assert.equal(await bodyRows(page).count(), guards);
  });
});
