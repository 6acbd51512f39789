// The rankings and leaderboards pages on scenario saves: the preseason poll before any NET, the
// NET table without its odds columns when the odds fail, the computer poll's order, and the
// team table's sorts with the better figure first.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Browser, Page } from 'playwright-core';

import type { LeagueTeamStats, PollRow } from '../src/api/index.ts';
import { launchBrowser } from './support/browser.ts';
import { callLog, failOnce } from './support/channel.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as value, assertAsksOnce, clearGameDay, closeToasts } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };

async function openView(page: Page, label: string): Promise<void> {
  await page.locator('nav.side-nav').getByRole('button', { name: new RegExp(`^${label}`) }).click();
  await page.getByRole('heading', { name: label, exact: true }).waitFor();
}

async function choose(page: Page, list: string, option: string): Promise<void> {
  await page.locator('.page').getByRole('button', { name: list, exact: true }).click();
  await page.getByRole('listbox', { name: list }).getByRole('option', { name: new RegExp(`^${option}`) }).click();
}

interface Table {
  headers: string[];
  rows: string[][];
}

// Header texts without sort marks (hidden columns included), one array of cell texts a row.
function readTable(page: Page, selector: string): Promise<Table> {
  return page.locator(selector).evaluate((wrap) => ({
    headers: [...wrap.querySelectorAll('thead tr:last-child th')].map((el) => (el.textContent ?? '').replace(/[▾▴]/g, '').trim()),
    rows: [...wrap.querySelectorAll('tbody tr')].map((tr) => [...tr.querySelectorAll('td')].map((el) => (el.textContent ?? '').trim())),
  }));
}

function column(table: Table, header: string): string[] {
  const at = table.headers.indexOf(header);
  assert.ok(at >= 0, `no column ${header} in ${table.headers.join(' ')}`);
  return table.rows.map((r) => r[at]!);
}

function assertOrdered(values: number[], desc: boolean, what: string): void {
  for (let i = 1; i < values.length; i++) {
    const ok = desc ? values[i - 1]! >= values[i]! : values[i - 1]! <= values[i]!;
    assert.ok(ok, `${what} out of order at row ${i}: ${values.join(', ')}`);
  }
}

// "12 ↑3" or "7" or "—": the rank alone.
const rankOf = (cell: string) => Number.parseInt(cell, 10);
const pctOf = (record: string) => {
  const [w, l] = record.split('-').map(Number);
  return w! + l! > 0 ? w! / (w! + l!) : 0;
};
// Shown figures use the minus sign.
const numberOf = (cell: string) => Number(cell.replace('\u2212', '-'));

const RANKINGS = '.rankings-table';
const TEAMS = '.lb-teams-table';

describe('rankings and leaderboards', { timeout: 600_000 }, () => {
  let browser: Browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  test('in the preseason the rankings open on the preseason poll; the NET waits for games', async () => {
    const app = await openScenario('preseason', { viewport: VIEWPORT, browser });
    try {
      const { page } = app;
      const poll = await value<PollRow[]>(app, 'preseasonPoll', [null]);
      assert.ok(poll.length > 25, `a poll of ${poll.length}`);
      await openView(page, 'Rankings');
      await page.locator(RANKINGS).waitFor();
      assert.equal(await page.locator('.page-header').getByRole('button', { name: 'Rankings', exact: true }).getAttribute('title'), 'Preseason Top 25');
      const shown = await readTable(page, RANKINGS);
      assert.deepEqual(shown.headers, ['Rk', 'Team', 'Conference', 'Pwr', 'Off', 'Def', 'Reb', 'Ben', 'Last', 'Final NET', 'Finish']);
      assert.deepEqual(column(shown, 'Rk'), poll.slice(0, 25).map((r) => String(r.rank)));
      assert.deepEqual(column(shown, 'Team'), poll.slice(0, 25).map((r) => r.school));

      await closeToasts(page);
      await screenshot(page, 'rankings-preseason');

      await choose(page, 'Rankings', 'Preseason, all programs');
      assert.equal((await readTable(page, RANKINGS)).rows.length, poll.length);
      await choose(page, 'Rankings', 'NET Top 25');
      await page.getByText('Rankings available once games are played').waitFor();
      await choose(page, 'Rankings', 'Computer Poll');
      await page.getByText('Rankings available once games are played').waitFor();
    } finally {
      await app.close();
    }
  });

  describe('in the regular season', () => {
    let app: ScenarioPage;
    before(async () => {
      app = await openScenario('regular_season', { viewport: VIEWPORT, browser });
    });
    after(async () => {
      await app?.close();
    });

    test('the NET table drops only its odds columns when the odds fail, and has them again after', async () => {
      const { page } = app;
      const log = await callLog(page);
      await failOnce(page, 'standings_odds', 'database error: disk I/O error');
      await openView(page, 'Rankings');
      await page.locator(RANKINGS).waitFor();
      await page.waitForFunction(() => document.querySelector('.rankings-layout .st-detail') !== null);
      assert.ok(log.names().includes('standings_odds'), log.names().join(' '));
      assert.equal(await page.locator('.page-header').getByRole('button', { name: 'Rankings', exact: true }).getAttribute('title'), 'NET Top 25');
      const failed = await readTable(page, RANKINGS);
      assert.deepEqual(failed.headers, ['NET', 'Team', 'W-L', 'Rating', 'SoS', 'Q1', 'L10', 'Strk', 'Diff']);
      assert.equal(failed.rows.length, 25);
      assertOrdered(column(failed, 'NET').map(rankOf), false, 'NET');
      assert.equal(await page.locator('.page .error').count(), 0, 'an odds failure is not shown');
      log.stop();

      // Away and back: a new request, and this time the odds arrive.
      await openView(page, 'Standings');
      await openView(page, 'Rankings');
      await page.locator(`${RANKINGS} th`, { hasText: 'F4' }).waitFor();
      const full = await readTable(page, RANKINGS);
      assert.deepEqual(full.headers.slice(-2), ['Field', 'F4']);
      assert.ok(column(full, 'Field').every((t) => /^(—|<1%|>99%|100%|\d{1,2}%)$/.test(t)), column(full, 'Field').join(' '));
      // The user's row is marked, the panel shows the selected row.
      const selected = await page.locator(`${RANKINGS} tr.selected td`).nth(1).textContent();
      assert.ok(selected && (await page.locator('.rankings-layout .st-band-school').textContent())?.includes(selected.split(/\s/)[0]!));
      await closeToasts(page);
      await screenshot(page, 'rankings');
    });

    test('sorting the NET table by record, and the computer poll in its own order', async () => {
      const { page } = app;
      await page.locator(`${RANKINGS} th`, { hasText: 'W-L' }).click();
      assertOrdered(column(await readTable(page, RANKINGS), 'W-L').map(pctOf), true, 'W-L');
      await choose(page, 'Rankings', 'Computer Poll');
      await page.locator(`${RANKINGS} th`, { hasText: 'Luck' }).waitFor({ state: 'attached' });
      const poll = await readTable(page, RANKINGS);
      assert.deepEqual(poll.headers, ['Rk', 'Team', 'W-L', 'Rating', 'Off', 'Def', 'SoS', 'SoS Rk', 'Luck', 'NET', 'Diff']);
      assert.deepEqual(column(poll, 'Rk').map(Number), poll.rows.map((_, i) => i + 1));
      assertOrdered(column(poll, 'Rating').map(numberOf), true, 'Rating');
      await choose(page, 'Rankings', 'NET, all programs');
      const all = await readTable(page, RANKINGS);
      assert.ok(all.rows.length > 300, `${all.rows.length} programs`);
    });

    test('leaderboards: player boards by default, the team table sorts the better figure first', async () => {
      const { page } = app;
      await openView(page, 'Leaderboards');
      await page.locator('.lb-card').first().waitFor();
      assert.equal(await page.locator('.lb-card').count(), 24);
      assert.equal(await page.getByRole('group', { name: 'Leaderboard', exact: true }).locator('[aria-pressed="true"]').textContent(), 'Players');
      await closeToasts(page);
      await screenshot(page, 'leaderboards');

      // A card opens its whole board.
      await page.getByRole('button', { name: 'Points per game: full ranking' }).click();
      await page.getByRole('button', { name: 'All categories' }).waitFor();
      await page.locator('.lb-board-table tbody tr').first().waitFor();
      const boardRows = await page.locator('.lb-board-table tbody tr').count();
      assert.ok(boardRows > 0 && boardRows <= 25, `${boardRows} rows on the first page`);
      await page.getByRole('button', { name: 'All categories' }).click();

      await page.getByRole('group', { name: 'Leaderboard', exact: true }).getByRole('button', { name: 'Teams' }).click();
      await page.locator(TEAMS).waitFor();
      const stats = await value<LeagueTeamStats>(app, 'leagueTeamStats', [null]);
      const table = await readTable(page, TEAMS);
      assert.deepEqual(table.headers.slice(0, 4), ['Team', 'Conference', 'W-L', 'Conf']);
      assert.deepEqual(table.headers.slice(4), stats.columns.map((c) => c.label));
      assert.equal(table.rows.length, stats.teams.length);
      assert.equal(await page.locator('.lb-count').textContent(), `${stats.teams.length.toLocaleString('en-US')} teams`);
      assertOrdered(column(table, 'W-L').map(pctOf), true, 'W-L');
      await screenshot(page, 'leaderboards-teams');

      const lower = stats.columns.find((c) => c.lower)!;
      const higher = stats.columns.find((c) => !c.lower)!;
      for (const c of [lower, higher]) {
        await page.locator(`${TEAMS} thead tr:last-child th`, { hasText: new RegExp(`^${c.label.replace(/[%]/g, '\\$&')}`) }).first().click();
        const values = column(await readTable(page, TEAMS), c.label).map(numberOf);
        assertOrdered(values, !c.lower, `${c.label} first click`);
      }

      // The search keeps "<school> <conference>" matches; Reset brings everyone back.
      const first = stats.teams[0]!;
      await page.getByRole('searchbox', { name: 'School or conference' }).fill(first.school.toUpperCase());
      const found = await readTable(page, TEAMS);
      assert.ok(column(found, 'Team').includes(first.school));
      assert.ok(found.rows.length < stats.teams.length);
      await page.getByRole('searchbox', { name: 'School or conference' }).fill('no such school anywhere');
      await page.getByText('No matching teams').waitFor();
      await page.getByRole('button', { name: 'Reset' }).click();
      assert.equal((await readTable(page, TEAMS)).rows.length, stats.teams.length);
    });

    test('leaderboards: the ratings type searches rostered players, best overall first, a page at a time', async () => {
      const { page } = app;
      await page.getByRole('group', { name: 'Leaderboard', exact: true }).getByRole('button', { name: 'Players' }).click();
      await page.getByRole('group', { name: 'Leaderboard type' }).getByRole('button', { name: 'Ratings' }).click();
      await page.getByText('Current roster ratings').waitFor();
      assert.equal(await page.getByText('Minimum games and attempts apply').count(), 0);
      await page.locator('.lb-ratings-table tbody tr').first().waitFor();
      const players = await value<{ ovr: number }[]>(app, 'playerRatings');
      const shown = await readTable(page, '.lb-ratings-table');
      assert.equal(shown.rows.length, 50);
      assert.deepEqual(shown.headers.slice(0, 7), ['Player', 'School', 'Conference', 'Pos', 'Yr', 'OVR', 'Pot']);
      assertOrdered(column(shown, 'OVR').map(Number), true, 'OVR');
      assert.equal(await page.locator('.lb-count', { hasText: 'players' }).textContent(), `${players.length.toLocaleString('en-US')} players`);
      await closeToasts(page);
      await screenshot(page, 'leaderboards-ratings');
      // The program scope keeps the user's roster only.
      await page.getByRole('group', { name: 'Scope' }).getByRole('button', { name: 'Program' }).click();
      const mine = await readTable(page, '.lb-ratings-table');
      assert.ok(mine.rows.length > 0 && mine.rows.length < 20, `${mine.rows.length} players`);
      assert.equal(await page.locator('.lb-ratings-table tbody tr.rank-mine').count(), mine.rows.length);
    });

    test('after "Sim Week" the rankings ask each command with the same arguments once', async (t) => {
      const { page } = app;
      await clearGameDay(app);
      await closeToasts(page);
      await openView(page, 'Rankings');
      await page.locator(RANKINGS).waitFor();
      await assertAsksOnce(t, page, /^Sim Week \d+/, () => page.locator(`${RANKINGS} tbody tr`).first().waitFor());
    });
  });
});
