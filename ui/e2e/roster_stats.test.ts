// The roster view and the stats view on scenario saves: the roster's orders, its position
// groups and the card beside it; the stats table's sort by minutes and the place of the lines
// with nothing to show.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { RosterView } from '../src/api/season_views.ts';
import type { TeamStats } from '../src/api/season_views.ts';
import { gradeRank } from '../src/kit/format.ts';
import { answerWith, failOnce } from './support/channel.ts';
import { loadFromMenu, openScenario, type ScenarioPage } from './support/scenarios.ts';
import { fits } from './support/fit.ts';
import { screenshot } from './support/screenshot.ts';
import { closeToasts, reopenSave } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };
const POSITION_ORDER = ['PG', 'SG', 'SF', 'PF', 'C'];

async function value<T>(app: ScenarioPage, method: string, args: unknown[]): Promise<T> {
  const out = await app.call(method, args);
  assert.ok(out.ok, `${method}: ${JSON.stringify(out)}`);
  return out.value as T;
}

async function openView(page: Page, label: string, table: string): Promise<void> {
  await page.locator('nav.side-nav').getByRole('button', { name: new RegExp(`^${label}`) }).click();
  await page.getByRole('heading', { name: label, exact: true }).waitFor();
  await page.locator(table).waitFor();
}

interface Table {
  headers: string[];
  rows: string[][];
}

// The shown table as texts: headers without their sort marks, one array of cell texts a row.
function readTable(page: Page, selector: string): Promise<Table> {
  // No named helpers inside: the page has none of the names the test's compiler adds to them.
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

// The shell's hints wait to be closed; pictures of the view are taken without them.

const sortedHeader = (page: Page, selector: string) => page.locator(`${selector} th[aria-sort]`);

describe('roster view', { timeout: 300_000 }, () => {
  let app: ScenarioPage;
  let roster: RosterView;
  const TABLE = '.roster-table';
  const groups = () => app.page.getByRole('group', { name: 'Roster group' });
  const groupButton = (label: string) => groups().locator('button').filter({ hasText: new RegExp(`^${label}\\s*\\d+$`) });
  const cardName = () => app.page.locator('.roster-layout .player-card-name');
  const fullName = (p: { first_name: string; last_name: string }) => `${p.first_name} ${p.last_name}`;
  const best = (players: RosterView['players']) => players.reduce((a, b) => (b.ovr > a.ovr ? b : a));

  before(async () => {
    app = await openScenario('preseason', { viewport: VIEWPORT });
    roster = await value<RosterView>(app, 'roster', [app.scenario.programId]);
    await openView(app.page, 'Roster', TABLE);
  });
  after(async () => {
    await app?.close();
  });

  test('the table lists the roster by position, the card shows the best player, and Pot sorts by grade', async () => {
    const { page } = app;
    const shown = await readTable(page, TABLE);
    assert.equal(shown.rows.length, roster.players.length);
    assertOrdered(column(shown, 'Pos').map((p) => POSITION_ORDER.indexOf(p)), false, 'Pos');
    assert.deepEqual(shown.headers.slice(0, 6), ['Pos', 'Name', 'Yr', 'Ht', 'OVR', 'Pot']);
    assert.equal(shown.headers.length, 20);
    assert.equal(await cardName().textContent(), fullName(best(roster.players)));
    const prestige = page.locator('.roster-main .stat', { hasText: 'Prestige' });
    assert.equal(await prestige.locator('.value').textContent(), String(roster.program.prestige));
    assert.match((await prestige.locator('.sub').textContent()) ?? '', /^No\. \d+ of \d+ nationally$/);
    await page.locator('.roster-layout .detail').getByText('Ratings').waitFor();
    await closeToasts(page);
    await screenshot(page, 'roster', { check: fits({ whole: ['.detail .tiles .stat'] }) });

    await page.locator(`${TABLE} th`, { hasText: 'Pot' }).click();
    assert.equal(await sortedHeader(page, TABLE).getAttribute('aria-sort'), 'descending');
    const pot = column(await readTable(page, TABLE), 'Pot');
    assertOrdered(pot.map(gradeRank), true, 'Pot');
    assert.ok(new Set(pot).size > 1, `one grade only: ${pot.join(' ')}`);
    await page.locator(`${TABLE} th`, { hasText: 'Pot' }).click();
    assertOrdered(column(await readTable(page, TABLE), 'Pot').map(gradeRank), false, 'Pot ascending');
  });

  test('the group control counts each position, filters the table, and the card follows a click', async () => {
    const { page } = app;
    const count = (label: string) => groupButton(label).locator('.count').textContent();
    assert.equal(await count('All'), String(roster.players.length));
    for (const pos of POSITION_ORDER) assert.equal(await count(pos), String(roster.players.filter((p) => p.position === pos).length), pos);

    // A player who is not the best, clicked: the card is his.
    const top = best(roster.players);
    const pick = roster.players.find((p) => p.id !== top.id && p.position !== 'PG')!;
    // On his OVR cell: the name itself opens his page.
    await page.locator(`${TABLE} tbody tr`, { hasText: fullName(pick) }).locator('td').nth(4).click();
    assert.equal(await cardName().textContent(), fullName(pick));
    assert.equal(await page.locator(`${TABLE} tr.selected`).count(), 1);

    // In a group without him, the best of the group; back at All, him again.
    await groupButton('PG').click();
    const guards = roster.players.filter((p) => p.position === 'PG');
    const shown = await readTable(page, TABLE);
    assert.deepEqual(new Set(column(shown, 'Pos')), new Set(['PG']));
    assert.equal(shown.rows.length, guards.length);
    assert.equal(await cardName().textContent(), fullName(best(guards)));
    await groupButton('All').click();
    assert.equal(await cardName().textContent(), fullName(pick));
    assert.equal((await readTable(page, TABLE)).rows.length, roster.players.length);
  });

  test('without centers the C group is empty with "No players", and All selects the best again', async () => {
    const { page } = app;
    const noCenters: RosterView = {
      ...roster,
      players: roster.players.map((p) => (p.position === 'C' ? { ...p, position: 'PF' } : p)),
    };
    const stop = await answerWith(page, 'roster', noCenters);
    try {
      await app.reload();
      await loadFromMenu(page, app.scenario.saveName);
      await openView(page, 'Roster', TABLE);
      assert.equal(await groupButton('C').locator('.count').textContent(), '0');
      await groupButton('C').click();
      assert.equal((await readTable(page, TABLE)).rows.length, 0);
      await page.locator('.roster-layout .detail .empty-title', { hasText: 'No players' }).waitFor();
      assert.equal(await cardName().count(), 0);
      await groupButton('All').click();
      assert.equal(await cardName().textContent(), fullName(best(noCenters.players)));
    } finally {
      stop();
    }
  });

  test('before any game the stats view says "No games played"; a failed load shows its error', async () => {
    const { page } = app;
    await failOnce(page, 'team_stats', 'save file is busy');
    await page.locator('nav.side-nav').getByRole('button', { name: /^Stats/ }).click();
    await page.locator('.page-scroll .error', { hasText: 'save file is busy' }).waitFor();
    await openView(page, 'Roster', TABLE);
    await page.locator('nav.side-nav').getByRole('button', { name: /^Stats/ }).click();
    await page.locator('.page-scroll .empty-title', { hasText: 'No games played' }).waitFor();
    assert.equal(await page.locator('.page-scroll .error').count(), 0);
  });
});

describe('stats view', { timeout: 300_000 }, () => {
  let app: ScenarioPage;
  let stats: TeamStats;
  const TABLE = '.stats-table';
  const groupButton = (label: string) => app.page.getByRole('group', { name: 'Stat group' }).getByRole('button', { name: label });
  const numbers = (cells: string[]) => cells.map((c) => (c === '---' ? Number.NEGATIVE_INFINITY : Number(c.replace('\u2212', '-'))));

  before(async () => {
    app = await openScenario('regular_season', { viewport: VIEWPORT });
    stats = await value<TeamStats>(app, 'teamStats', [app.scenario.programId]);
    assert.ok(stats.players.some((l) => l.g > 0), 'the scenario has games played');
    await openView(app.page, 'Stats', TABLE);
  });
  after(async () => {
    await app?.close();
  });

  test('each group opens sorted by minutes, highest first, whatever the last sort was', async () => {
    const { page } = app;
    let shown = await readTable(page, TABLE);
    assert.equal(shown.rows.length, stats.players.length);
    assert.equal(await sortedHeader(page, TABLE).textContent(), 'MIN▾');
    assertOrdered(numbers(column(shown, 'MIN')).map((v) => (v === Number.NEGATIVE_INFINITY ? 0 : v)), true, 'MIN per game');
    await closeToasts(page);
    await screenshot(page, 'stats', { check: fits() });

    await page.locator(`${TABLE} th`, { hasText: /^PTS/ }).click();
    assertOrdered(numbers(column(await readTable(page, TABLE), 'PTS')), true, 'PTS');
    for (const group of ['Totals', 'Advanced', 'Per game']) {
      await groupButton(group).click();
      assert.equal(await groupButton(group).getAttribute('aria-pressed'), 'true');
      assert.equal(await sortedHeader(page, TABLE).textContent(), 'MIN▾', group);
      shown = await readTable(page, TABLE);
      assertOrdered(numbers(column(shown, 'MIN')).map((v) => (v === Number.NEGATIVE_INFINITY ? 0 : v)), true, `MIN ${group}`);
      if (group === 'Advanced') assert.ok(shown.headers.includes('TS%') && shown.headers.includes('BPM'));
      if (group === 'Totals') assert.ok(shown.headers.includes('+/\u2212'));
    }
  });

  test('a player with minutes but no shots shows "---" and sorts below every shooter', async () => {
    const { page } = app;
    const regular = [...stats.players].filter((l) => (l.min ?? 0) > 0).sort((a, b) => (b.min ?? 0) - (a.min ?? 0));
    const quiet = regular[0]!;
    const noShots: TeamStats = {
      players: stats.players.map((l) =>
        l.player_id === quiet.player_id ? { ...l, fgm: 0, fga: 0, tpm: 0, tpa: 0, ftm: 0, fta: 0, pts: 0 } : l,
      ),
    };
    const stop = await answerWith(page, 'team_stats', noShots);
    try {
      // The save opened afresh, so the view asks again.
      await reopenSave(app);
      await openView(page, 'Stats', TABLE);
      const checks: Array<[string, string]> = [
        ['Per game', 'FG%'],
        ['Advanced', 'eFG%'],
        ['Advanced', '3PAr'],
        ['Advanced', 'FTr'],
        ['Advanced', 'TS%'],
      ];
      for (const [group, header] of checks) {
        await groupButton(group).click();
        await page.locator(`${TABLE} th`, { hasText: new RegExp(`^${header.replace('%', '\\%')}`) }).click();
        assert.equal(await sortedHeader(page, TABLE).getAttribute('aria-sort'), 'descending', header);
        const shown = await readTable(page, TABLE);
        const cells = column(shown, header);
        const names = column(shown, 'Name');
        assert.equal(cells[names.indexOf(quiet.name)], '---', `${header} of ${quiet.name}`);
        const firstEmpty = cells.indexOf('---');
        assert.ok(cells.slice(firstEmpty).every((c) => c === '---'), `${header}: ${cells.join(' ')}`);
        assertOrdered(numbers(cells.slice(0, firstEmpty)), true, header);
      }
    } finally {
      stop();
    }
  });
});
