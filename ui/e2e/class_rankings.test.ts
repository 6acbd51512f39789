// Class rankings after signing on a real save: the user's class as the hero with its signees,
// the table of every class, the side pane that follows the chosen row while the hero stays, the
// page before anyone has signed, and the page when the recruits fail.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { ClassRankingRow, RecruitRow } from '../src/api/recruiting.ts';
import { answerWith, failOnce } from './support/channel.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as call, reopenSave } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };

const hero = (page: Page) => page.locator('.class-hero');
const side = (page: Page) => page.locator('.class-layout .detail');
const tableRows = (page: Page) => page.locator('.class-table tbody tr');

const ordinal = (n: number) => {
  const t = n % 100;
  if (t >= 11 && t <= 13) return `${n}th`;
  return `${n}${['th', 'st', 'nd', 'rd'][n % 10] ?? 'th'}`;
};

describe('class rankings', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let list: ClassRankingRow[];
  let recruits: RecruitRow[];

  before(async () => {
    app = await openScenario('class_rankings', { viewport: VIEWPORT });
    list = await call<ClassRankingRow[]>(app, 'classRankings');
    recruits = await call<RecruitRow[]>(app, 'recruits');
  });

  after(async () => {
    await app?.close();
  });

  test('the hero, the signees and every class', async () => {
    const { page } = app;
    await hero(page).waitFor({ timeout: 60_000 });
    const mine = list.find((c) => c.program_id === app.scenario.programId)!;
    assert.ok(mine, 'the user has a class');
    assert.equal((await hero(page).locator('.rank').textContent())?.trim(), ordinal(mine.rank));
    await hero(page).getByText(`${mine.signees} signees · ${mine.points} pts · ${mine.avg_stars.toFixed(1)}★ avg`).waitFor();
    const levels = (await hero(page).locator('.class-stars-line span').allInnerTexts()).map((t) => t.trim());
    const counts = [mine.five, mine.four, mine.three, mine.two, mine.one];
    assert.deepEqual(
      levels,
      counts.flatMap((n, i) => (n > 0 ? [`${5 - i}★ ${n}`] : [])),
    );
    const signees = recruits.filter((r) => r.signed_with === mine.school);
    assert.equal(await page.locator('.class-signee').count(), signees.length);
    assert.equal(await tableRows(page).count(), list.length);
    // Empty cells instead of zeros.
    const at = [...list].sort((a, b) => a.rank - b.rank).findIndex((c) => c.three === 0);
    if (at >= 0) {
      assert.equal((await tableRows(page).nth(at).locator('td').nth(6).innerText()).trim(), '');
    }
    await side(page).locator('.class-side-school', { hasText: mine.school }).waitFor();
    await screenshot(page, 'class-rankings');
  });

  test('choosing another class replaces the side pane, not the hero', async () => {
    const { page } = app;
    const other = [...list].sort((a, b) => a.rank - b.rank).find((c) => c.program_id !== app.scenario.programId)!;
    const before = await hero(page).innerText();
    await tableRows(page).filter({ hasText: other.school }).first().click();
    await side(page).locator('.class-side-school', { hasText: other.school }).waitFor();
    const signees = recruits.filter((r) => r.signed_with === other.school);
    assert.equal(await side(page).locator('.class-side-list li').count(), Math.min(12, signees.length));
    assert.equal(await hero(page).innerText(), before);
  });

  test('before any signing the page shows only "No signees yet"', async () => {
    const { page } = app;
    const stop = await answerWith(
      page,
      'class_rankings',
      list.map((c) => ({ ...c, points: 0, signees: 0, five: 0, four: 0, three: 0, two: 0, one: 0, avg_stars: 0, best: null, best_id: null })),
    );
    // The save opened afresh: the page keeps the rankings it read until the save changes.
    await reopenSave(app);
    await page.locator('nav.side-nav button').filter({ hasText: 'Class Rankings' }).first().click();
    await page.locator('.empty-title', { hasText: 'No signees yet' }).waitFor();
    assert.equal(await page.locator('.class-hero, .class-table').count(), 0);
    stop();
  });

  test('when the recruits fail, the error shows and no side pane waits for them', async () => {
    const { page } = app;
    // The save opened afresh: the page keeps the recruits it read until the save changes.
    await failOnce(page, 'recruits', 'database is locked');
    await reopenSave(app);
    await page.locator('nav.side-nav button').filter({ hasText: 'Class Rankings' }).first().click();
    await page.locator('.page-scroll .error', { hasText: 'database is locked' }).waitFor();
    await tableRows(page).first().waitFor();
    assert.equal(await side(page).count(), 0, 'no pane, and no skeleton that never ends');
    assert.equal(await page.locator('.page-scroll .skeleton').count(), 0);
  });
});
