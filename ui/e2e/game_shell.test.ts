// A whole season run from the in-game shell's buttons, as a user does it: the preseason tasks,
// week sims with their result toasts, the postseason, the season review with the skill points,
// every off-season phase (recruiting left to the staff) to the next preseason, then a reload.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { CoachSkills } from '../src/api/career.ts';

import { openApp, type AppPage } from './support/app-page.ts';
import { closeWeekReport, skipRecruitingPrimers } from './support/recruiting.ts';

const eyebrowText = async (page: Page) => ((await page.locator('.page-header .eyebrow').first().textContent()) ?? '').trim();

// Waits until the header's eyebrow reads the phase (and whatever follows it).
async function waitForEyebrow(page: Page, pattern: RegExp) {
  await page
    .waitForFunction(
      (source) => new RegExp(source).test(document.querySelector('.page-header .eyebrow')?.textContent?.trim() ?? ''),
      pattern.source,
      { timeout: 120_000 },
    )
    .catch(async (e: unknown) => {
      // Say where the shell stood instead: its eyebrow, its actions and any error shown.
      const buttons = await page.locator('.page-header .phase-actions button').allInnerTexts();
      const errors = await page.locator('.error, .toast').allInnerTexts();
      throw new Error(`${String(e)}\neyebrow: ${await eyebrowText(page)}\nactions: ${buttons.join(' | ')}\nshown: ${errors.join(' | ')}`);
    });
}

const actions = (page: Page) => page.locator('.page-header .phase-actions');

// Presses a phase action, and its confirmation when it asks for one.
async function press(page: Page, label: string | RegExp, confirm?: string) {
  await actions(page).getByRole('button', { name: label }).first().click();
  if (confirm) await actions(page).getByRole('button', { name: confirm }).click();
}

async function idle(page: Page) {
  await page.waitForFunction(() => !document.querySelector('.page-header .phase-actions [aria-busy="true"]'), null, {
    timeout: 120_000,
  });
}

describe('the in-game shell through a whole season', { timeout: 900_000 }, () => {
  let app: AppPage;
  let year = 0;

  before(async () => {
    app = await openApp({ beforeLoad: skipRecruitingPrimers });
  });

  after(async () => {
    await app?.close();
  });

  test('a new league opens the shell on the preseason with its tasks', async () => {
    const { page } = app;
    await page.getByRole('button', { name: 'New Game' }).click();
    await page.locator('.setup-universes tr', { hasText: 'The Fifty' }).click();
    await page.locator('aside.detail').getByText('The Fifty').waitFor();
    await page.getByLabel('Save name').fill('Shell League');
    await page.getByRole('button', { name: 'Start Game' }).click();
    await page.getByRole('heading', { name: 'Choose a Program' }).waitFor({ timeout: 60_000 });
    await page.getByLabel('First name').fill('Pat');
    await page.getByLabel('Last name').fill('Page');
    // The least prestigious program (the table opens sorted by prestige, highest first).
    const row = page.locator('main table.dt tbody tr').last();
    const school = (await row.locator('b').first().innerText()).trim();
    await row.click();
    await page.getByRole('button', { name: `Take Over ${school}` }).click();

    await page.locator('.sidebar .team-block .school', { hasText: school }).waitFor();
    const eyebrow = await eyebrowText(page);
    const m = /^(\d{4}) · Preseason$/.exec(eyebrow);
    assert.ok(m, eyebrow);
    year = Number(m[1]);
    const nav = page.locator('nav.side-nav');
    assert.deepEqual(
      (await nav.locator('.side-nav-item.task .side-nav-label').allInnerTexts()).map((t) => t.trim()),
      ['Preview', 'Positions', 'Training', 'Rotation', 'Schedule'],
    );
    assert.deepEqual(
      (await nav.locator('.side-nav-group').allTextContents()).map((t) => t.trim()),
      ['Team', 'League', 'Office'],
    );
    // From the preview the next task is Positions; opening it marks it done.
    await press(page, 'Positions');
    await nav.locator('.side-nav-item.task.done', { hasText: 'Positions' }).waitFor();
    await page.getByRole('heading', { name: 'Positions', exact: true }).waitFor();
    await actions(page).getByRole('button', { name: 'Training' }).waitFor();
  });

  test('the season starts, and week sims toast their results', async () => {
    const { page } = app;
    await page.locator('nav.side-nav').getByRole('button', { name: /^Schedule/ }).click();
    // On the Schedule task Start Season is the one primary action; unused picks or an unset
    // rotation ask first.
    const start = actions(page).getByRole('button', { name: 'Start Season' });
    assert.match((await start.getAttribute('class')) ?? '', /btn-primary/);
    await start.click();
    const armed = actions(page).getByRole('button', { name: /^Start With / });
    if (await armed.count()) await armed.click();
    await waitForEyebrow(page, /^\d{4} · Regular Season$/);
    await idle(page);

    await press(page, /^Sim Week 1$/);
    await idle(page);
    // The result toast, beside the phase hints that stay until dismissed.
    await page.locator('.toast', { hasText: /^(W|L) \d+-\d+ (vs|at) |^Went \d+-\d+/ }).first().waitFor();
    // The record follows once the standings have been read again after the sim.
    await waitForEyebrow(page, /^\d{4} · Regular Season · \d+-\d+ \(\d+-\d+\)$/);

    // The week menu's last entry sims the rest of the regular season.
    await actions(page).locator('.split-more').click();
    await page.getByRole('option', { name: /Sim to End of Season/ }).click();
    await idle(page);
    await actions(page).getByRole('button', { name: 'Start Postseason' }).waitFor({ timeout: 120_000 });
  });

  test('the postseason is simmed to its end and the season review walks its steps', async () => {
    const { page } = app;
    await press(page, 'Start Postseason');
    await waitForEyebrow(page, /^\d{4} · Postseason/);
    await idle(page);
    await actions(page).locator('.split-more').first().click();
    await page.getByRole('option', { name: /Sim to End of Postseason/ }).click();
    await idle(page);
    // A game of the user's that waits is played to its end from Game Day.
    for (let i = 0; i < 20; i++) {
      if (await actions(page).getByRole('button', { name: 'Season Review' }).count()) break;
      const gameDay = actions(page).getByRole('button', { name: /^(Game Day|Resume Game)$/ });
      if (await gameDay.count()) {
        await gameDay.click();
        await page.getByRole('button', { name: 'Sim to Final' }).click();
      } else {
        await actions(page).locator('button.btn-primary').first().click();
      }
      await idle(page);
    }
    await press(page, 'Season Review');
    await waitForEyebrow(page, /^\d{4} · Season Review/);
    await idle(page);
    // Each step's page under its own heading (the awards page's names the year).
    for (const step of ['National Review', 'Conference Summary', 'Awards', 'Evaluation']) {
      await press(page, step);
      await page.getByRole('heading', { level: 1 }).filter({ hasText: step === 'Awards' ? /^\d{4} Awards$/ : step }).waitFor();
    }
  });

  test('skill points are placed on the evaluation page', async () => {
    const { page } = app;
    // The coach as the back end holds him; the first evaluation of the league's least
    // prestigious program meets a low expectation and always earns points.
    const read = async () => {
      const career = await app.call('coachingCareer');
      assert.ok(career.ok, career.ok ? '' : String(career.error));
      return (career.value as { coach: CoachSkills }).coach;
    };
    const coach = await read();
    assert.ok(coach.points > 0, JSON.stringify(coach));
    const points = page.locator('.coach-points');
    await points.waitFor();
    const recruiting = points.locator('.coach-rating').first();
    await recruiting.locator('b.num', { hasText: String(coach.recruiting) }).waitFor();
    const foot = points.locator('.coach-points-foot');
    const toPlace = (n: number) => `${n} ${n === 1 ? 'point' : 'points'} to place`;
    await foot.getByText(toPlace(coach.points)).waitFor();

    await points.getByRole('button', { name: 'More Recruiting' }).click();
    await recruiting.getByText('+1').waitFor();
    await foot.getByText(toPlace(coach.points - 1)).waitFor();
    await points.getByRole('button', { name: 'Place 1 Point' }).click();
    await recruiting.locator('b.num', { hasText: String(coach.recruiting + 1) }).waitFor();
    // Placed in the save: one point fewer, recruiting one higher, the other ratings as they were.
    assert.deepEqual(await read(), { ...coach, recruiting: coach.recruiting + 1, points: coach.points - 1 });
    if (coach.points > 1) await foot.getByText(toPlace(coach.points - 1)).waitFor();
    else assert.equal(await foot.count(), 0);
  });

  test('every off-season phase runs from its action to the next preseason', async () => {
    const { page } = app;
    const unplaced = actions(page).getByRole('button', { name: /^Continue With \d+ Points? Unplaced$/ });
    await press(page, 'Continue to Budget');
    if (await unplaced.count()) await unplaced.click();
    await waitForEyebrow(page, /^\d{4} · Budget/);
    await idle(page);
    await press(page, 'Continue to Roster Turnover');
    await waitForEyebrow(page, /^\d{4} · Roster Turnover/);
    await idle(page);
    await press(page, 'Continue to Cut Players');
    await page.locator('.page-header h1', { hasText: 'Cut Players' }).waitFor();
    await press(page, 'Start Recruiting');
    await waitForEyebrow(page, /^\d{4} · Recruiting · Week 1/);
    await idle(page);
    for (let week = 1; week <= 4; week++) {
      // The recruiting page counts the week's unused pitches and scouts: ending asks first.
      await press(page, `End Week ${week}`);
      const unused = actions(page).getByRole('button', { name: /^End With / });
      if (await unused.waitFor({ timeout: 1000 }).then(() => true, () => false)) await unused.click();
      await idle(page);
      await closeWeekReport(page, week);
    }
    // Then the signing waves, at whichever wave the season's commitments have reached.
    await waitForEyebrow(page, /^\d{4} · Recruiting · Wave \d+/);
    await press(page, 'Auto-Sign Rest', 'Staff Signs the Rest');
    await idle(page);
    await press(page, 'Continue to Class Rankings');
    await waitForEyebrow(page, /^\d{4} · Class Rankings/);
    await idle(page);
    await press(page, 'Continue to Development');
    await waitForEyebrow(page, /^\d{4} · Development/);
    await idle(page);
    await press(page, `Start ${year + 1} Preseason`);
    await waitForEyebrow(page, new RegExp(`^${year + 1} · Preseason$`));
  });

  test('a reload continues the save where it stood', async () => {
    const { page } = app;
    await app.reload();
    await page.locator('.menu-continue').getByRole('button', { name: 'Continue' }).click();
    await waitForEyebrow(page, new RegExp(`^${year + 1} · Preseason$`));
    await actions(page).getByRole('button', { name: 'Start Season' }).waitFor();
  });
});
