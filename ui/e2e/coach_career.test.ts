// The coach's career page and the coach dialog on a save two seasons in: the page's totals,
// grades and stops held against the career command, a coach link opening any coach's career,
// and the dialog and the page for a coach without games or without a job.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { CoachHistory, CoachingCareer, Mandate } from '../src/api/career.ts';
import type { SeasonRow } from '../src/api/odds.ts';
import { gradeSummary, stopTotals, verdictChip, winPct } from '../src/screens/history/coach-career.ts';
import { answerWith } from './support/channel.ts';
import { closeToasts, openView, value } from './support/history-page.ts';
import { reopenSave } from './support/page-helpers.ts';
import { tileIn } from './support/history-views.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';

const VIEWPORT = { width: 1280, height: 800 };

describe('coach career', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let career: CoachingCareer;

  before(async () => {
    app = await openScenario('postseason_wrap', { viewport: VIEWPORT });
    career = await value<CoachingCareer>(app, 'coachingCareer');
  });
  after(async () => {
    await app?.close();
  });

  test('the career page sums the stops, charts every graded season and lists seasons and stops', async () => {
    const { page } = app;
    await openView(page, 'Career');
    await page.locator('.page-header h1', { hasText: `Coach ${career.name}` }).waitFor();
    const t = stopTotals(career.stops);
    const main = page.locator('.career');
    assert.equal(await tileIn(main, 'Record').locator('.value').innerText(), `${t.w}-${t.l}`);
    assert.equal(await tileIn(main, 'Record').locator('.sub').innerText(), `${winPct(t.w, t.l)} · ${career.seasons.length} season${career.seasons.length === 1 ? '' : 's'}`);
    assert.ok(career.seasons.length > 0, 'the scenario has graded seasons');
    const chart = page.getByRole('img', { name: /^Grade by season: / });
    assert.equal(await chart.getAttribute('aria-label'), gradeSummary([...career.seasons].sort((a, b) => a.year - b.year)));
    // The last season's year is always labelled.
    const newest = Math.max(...career.seasons.map((s) => s.year));
    await chart.locator('text', { hasText: `\u2019${String(newest % 100).padStart(2, '0')}` }).waitFor();
    const seasons = page.locator('.section', { has: page.locator('.section-head .eyebrow', { hasText: /^Seasons$/ }) });
    assert.equal(await seasons.locator('tbody tr').count(), career.seasons.length);
    assert.equal(await page.locator('.coach-stops tbody tr').count(), career.stops.length);
    const current = career.stops.find((s) => s.ended === null);
    assert.ok(current);
    await page.locator('.career-job-school', { hasText: current.school }).waitFor();
    // The skill points sit on the page.
    await page.getByRole('region', { name: 'Skill points' }).waitFor();
    await closeToasts(page);
    await screenshot(page, 'coach-career', { full: true });

    // Pointing at the newest season's slot tells its year, record and verdict.
    const box = (await chart.boundingBox())!;
    const newestSeason = career.seasons.find((s) => s.year === newest)!;
    const plot = box.width - 40 - 72;
    const slot = plot / Math.max(career.seasons.length, 12);
    await page.mouse.move(box.x + 40 + slot * (career.seasons.length - 0.5), box.y + 80);
    const tip = page.locator('.grade-tip');
    await tip.getByText(String(newest)).waitFor();
    await tip.getByText(`${newestSeason.w}-${newestSeason.l}`).waitFor();
    await tip.getByText(verdictChip(newestSeason).text).waitFor();
  });

  test('with a mandate the current job shows its goal and job security', async () => {
    const { page } = app;
    const mandate: Mandate = {
      goal: { kind: 'net', net: 25 },
      expectation: null,
      net: 12,
      pace: 'ahead',
      security: 14,
      status: 'danger',
      seasons: 3,
      grace: 0,
      firing: true,
    };
    const stop = await answerWith(page, 'mandate', mandate);
    try {
      // The save opened afresh: the page keeps the mandate it read until the save changes.
      await reopenSave(app);
      await openView(page, 'Career');
      const job = page.locator('.career-job');
      await job.getByText('Finish in the NET top 25', { exact: true }).waitFor();
      // A NET goal needs no second NET line.
      assert.equal(await job.getByText('NET top 25', { exact: true }).count(), 0);
      await job.locator('b.bad', { hasText: 'On the Brink' }).waitFor();
      assert.equal(await job.getByRole('meter', { name: 'Job security' }).getAttribute('aria-valuenow'), '14');
      await job.getByText('Season 3', { exact: true }).waitFor();
    } finally {
      stop();
    }
  });

  test('a coach link on the program history opens that coach’s career; Escape closes it', async () => {
    const { page } = app;
    await openView(page, 'History');
    await page.getByRole('group', { name: 'History view' }).getByRole('button', { name: 'Program History', exact: true }).click();
    const seasons = await value<SeasonRow[]>(app, 'programHistory', [app.scenario.programId]);
    const row = seasons.find((s) => s.coach_id !== null)!;
    assert.ok(row, 'a season with a coach');
    const history = await value<CoachHistory>(app, 'coachHistory', [row.coach_id]);
    await page.locator('.program-history-table .coach-link', { hasText: row.coach! }).first().click();
    const dialog = page.getByRole('dialog', { name: history.name });
    await dialog.getByRole('heading', { name: `Coach ${history.name}` }).waitFor();
    const t = stopTotals(history.stops);
    assert.equal(await tileIn(dialog, 'Record').locator('.value').innerText(), `${t.w}-${t.l}`);
    assert.equal(await tileIn(dialog, 'Record').locator('.sub').innerText(), winPct(t.w, t.l));
    assert.equal(await dialog.locator('.coach-stops tbody tr').count(), history.stops.length);
    if (history.yours) await dialog.getByText(/ · You$/).waitFor();
    await screenshot(page, 'coach-history');
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
  });

  test('a coach without games reads 0-0 and a dash, unemployed, with no seasons', async () => {
    const { page } = app;
    const stop = await answerWith(page, 'coach_history', {
      name: 'Dee Nobody',
      yours: false,
      retired: false,
      program_id: null,
      school: null,
      seasons: [],
      stops: [],
      honors: [],
    } satisfies CoachHistory);
    try {
      // The save opened afresh: the page keeps the history it read of this coach until the save
      // changes.
      await reopenSave(app);
      await openView(page, 'History');
      await page.getByRole('group', { name: 'History view' }).getByRole('button', { name: 'Program History', exact: true }).click();
      await page.locator('.program-history-table .coach-link').first().click();
      const dialog = page.getByRole('dialog', { name: 'Dee Nobody' });
      await dialog.getByText('Unemployed', { exact: true }).waitFor();
      assert.equal(await tileIn(dialog, 'Record').locator('.value').innerText(), '0-0');
      assert.equal(await tileIn(dialog, 'Record').locator('.sub').innerText(), '—');
      await dialog.locator('.empty-title', { hasText: 'No completed seasons' }).waitFor();
      await page.keyboard.press('Escape');
    } finally {
      stop();
    }
  });

  test('a coach between jobs says so in the current job card', async () => {
    const { page } = app;
    const stop = await answerWith(page, 'coaching_career', {
      ...career,
      stops: career.stops.map((s) => ({ ...s, ended: s.ended ?? 'fired', last: s.last ?? 2028 })),
    } satisfies CoachingCareer);
    const noMandate = await answerWith(page, 'mandate', null);
    try {
      await reopenSave(app);
      await openView(page, 'Career');
      await page.locator('.career').getByText('Between jobs.', { exact: true }).waitFor();
    } finally {
      stop();
      noMandate();
    }
  });
});
