// A whole season played through the page alone, from the title screen: a new league of fifty
// programs, a program taken over, the preseason tasks, every regular-season week (one game
// coached on Game Day, simmed to its end), the postseason, the season review and every page of
// the off-season, into the next preseason. Every page is checked for an error line and
// captured; the weeks are simmed with the shell's own phase actions.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import { openApp, type AppPage } from './support/app-page.ts';
import { closeWeekReport } from './support/recruiting.ts';
import { screenshot } from './support/screenshot.ts';
import { closeToasts } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };
const SAVE = 'Season League';

const actions = (page: Page) => page.locator('.page-header .phase-actions').first();
const eyebrow = (page: Page) => page.locator('.page-header .eyebrow').first();

// The page as it settled: no skeleton left, no error line in the view or over the actions.
async function checkPage(page: Page, what: string): Promise<void> {
  await page.locator('.page-scroll .skeleton').first().waitFor({ state: 'detached', timeout: 60_000 });
  const errors = await page.locator('.page-scroll p.error').allInnerTexts();
  assert.deepEqual(errors, [], `an error line on ${what}`);
}

let shot = 0;
async function capture(page: Page, name: string): Promise<void> {
  await checkPage(page, name);
  shot += 1;
  await screenshot(page, `season-${String(shot).padStart(2, '0')}-${name}`);
}

async function openNav(page: Page, label: string): Promise<void> {
  await page.locator('nav.side-nav').getByRole('button', { name: new RegExp(`^${label}`) }).click();
  await page.locator('.page-header h1').first().waitFor();
}

// Runs a phase action by its label, confirming it when it asks, and waits until it is done.
async function act(page: Page, label: string | RegExp): Promise<void> {
  await closeToasts(page);
  const button = actions(page).getByRole('button', { name: label }).first();
  await button.click();
  const confirm = actions(page).locator('.confirm-go');
  if (await confirm.waitFor({ timeout: 500 }).then(() => true, () => false)) await confirm.click();
  await actions(page).locator('[aria-busy="true"]').waitFor({ state: 'detached', timeout: 180_000 });
  const failed = await actions(page).locator('p.error').allInnerTexts();
  assert.deepEqual(failed, [], `the action ${String(label)} failed`);
}

// A primer that opens by itself, read to its end as a new coach would.
async function readPrimer(page: Page, label: string): Promise<void> {
  const primer = page.getByRole('dialog', { name: label });
  await primer.waitFor({ timeout: 60_000 });
  for (let step = 0; step < 12 && (await primer.count()) > 0; step++) {
    await primer.locator('.modal-foot .btn-primary').click();
  }
  await primer.waitFor({ state: 'detached' });
}

// One pitch: a recruit from the board, his first coach, then the first card of every hand
// until the pitch is over, and Done.
async function pitchOnce(page: Page): Promise<void> {
  await page.getByRole('group', { name: 'Recruiting view' }).getByRole('button', { name: 'Board' }).click();
  await page.locator('.recruit-table tbody tr:not(.pitched)').first().click();
  await page.locator('.detail .coach-pick').first().click();
  const pitch = page.locator('.modal.pitch-dialog');
  await pitch.waitFor();
  const done = pitch.getByRole('button', { name: /^Done/ });
  const card = pitch.locator('.pitch-card:enabled').first();
  for (let round = 0; round < 40; round++) {
    await card.or(done).first().waitFor({ timeout: 60_000 });
    if ((await done.count()) > 0) break;
    // A click while the dialog still deals its hand, or as the pitch ends, is not taken: the
    // next round looks again.
    const played = page.waitForResponse((r) => r.url().includes('/invoke/pitch_play'), { timeout: 5_000 }).catch(() => null);
    if (await card.click({ timeout: 2_000 }).then(() => true, () => false)) await played;
  }
  await capture(page, 'pitch');
  await done.click();
  await pitch.waitFor({ state: 'detached' });
}

// The first wave signed from Signing Day's own button, its staged results skipped and closed.
async function signFirstWave(page: Page): Promise<void> {
  await page.locator('.sign-wave-head .btn-primary').click();
  const results = page.getByRole('dialog', { name: 'Signing results' });
  await results.waitFor({ timeout: 60_000 });
  await page.keyboard.press('Space');
  await results.locator('.modal-foot .btn-primary, footer .btn-primary').last().click();
  await results.waitFor({ state: 'detached' });
}

const has = async (page: Page, label: string | RegExp) => (await actions(page).getByRole('button', { name: label }).count()) > 0;

async function waitPhase(page: Page, phase: RegExp): Promise<void> {
  await eyebrow(page).filter({ hasText: phase }).waitFor({ timeout: 180_000 });
}

describe('a whole season through the page', { timeout: 1_800_000 }, () => {
  let app: AppPage;

  before(async () => {
    app = await openApp({ viewport: VIEWPORT });
  });

  after(async () => {
    await app?.close();
  });

  test('from the title screen through a season and its off-season to the next preseason', async () => {
    const { page } = app;

    // The title screen, a new league and the program taken over.
    await page.getByRole('button', { name: 'New Game' }).waitFor();
    await capture(page, 'title');
    await page.getByRole('button', { name: 'New Game' }).click();
    await page.getByRole('heading', { name: 'League Setup' }).waitFor();
    await page.locator('.setup-universes tr', { hasText: 'The Fifty' }).click();
    await page.locator('aside.detail').getByText('The Fifty').waitFor();
    await page.getByLabel('Save name').fill(SAVE);
    await capture(page, 'league-setup');
    await page.getByRole('button', { name: 'Start Game' }).click();
    await page.getByRole('heading', { name: 'Choose a Program' }).waitFor({ timeout: 60_000 });
    await page.getByLabel('First name').fill('Pat');
    await page.getByLabel('Last name').fill('Season');
    const first = page.locator('table.dt tbody tr').first();
    const school = (await first.locator('b').first().innerText()).trim();
    await first.click();
    await capture(page, 'program-choice');
    await page.getByRole('button', { name: `Take Over ${school}` }).click();
    await page.locator('.sidebar .team-block .school', { hasText: school }).waitFor();
    await waitPhase(page, /· Preseason$/);
    const year = Number.parseInt((await eyebrow(page).innerText()).slice(0, 4), 10);

    // The preseason: the preview, then each task.
    await capture(page, 'preview');
    for (const task of ['Positions', 'Training', 'Rotation', 'Schedule']) {
      await openNav(page, task);
      await capture(page, `preseason-${task.toLowerCase()}`);
    }
    await act(page, 'Start Season');
    await waitPhase(page, /Regular Season/);

    // Every week: the first game coached on Game Day to its end, the other weeks simmed.
    let coached = false;
    for (let guard = 0; guard < 40 && !(await has(page, 'Start Postseason')); guard++) {
      if (!coached) {
        await act(page, 'Play Next Game');
        await page.getByRole('heading', { name: 'Game Day' }).waitFor();
        await page.getByRole('button', { name: 'Tip Off', exact: true }).click();
        await page.locator('.gd-controls button:enabled', { hasText: 'Next Possession' }).waitFor({ timeout: 60_000 });
        await page.getByRole('button', { name: 'Sim to End', exact: true }).click();
        await page.getByRole('button', { name: 'Finish this game', exact: true }).click();
        await page.locator('.box-panel .box-table').waitFor({ timeout: 60_000 });
        await capture(page, 'game-day');
        await page.getByRole('button', { name: 'Continue', exact: true }).click();
        await page.getByRole('heading', { name: 'Game Day' }).waitFor({ state: 'detached' });
        coached = true;
        continue;
      }
      const week = (await actions(page).getByRole('button', { name: /^Sim Week \d+/ }).first().innerText()).match(/\d+/)?.[0];
      await act(page, /^Sim Week \d+/);
      await capture(page, `week-${week}`);
    }
    assert.ok(coached, 'a game was coached');
    await openNav(page, 'Standings');
    await capture(page, 'standings');
    await act(page, 'Start Postseason');
    await waitPhase(page, /Postseason/);

    // The postseason, a day or a round at a time.
    await openNav(page, 'Postseason');
    await capture(page, 'postseason');
    for (let guard = 0; guard < 40 && !(await has(page, 'Season Review')); guard++) {
      await act(page, (await has(page, 'Sim this Round')) ? 'Sim this Round' : 'Sim Day');
    }
    await capture(page, 'postseason-done');
    await act(page, 'Season Review');
    await waitPhase(page, /Season Review/);

    // The season review, page by page as its actions lead.
    await capture(page, 'team-review');
    await act(page, 'National Review');
    await capture(page, 'national-review');
    await act(page, 'Conference Summary');
    await capture(page, 'conference-summary');
    await act(page, 'Awards');
    await page.getByRole('button', { name: 'Skip to Winners' }).click();
    await capture(page, 'awards');
    await act(page, 'Evaluation');
    await capture(page, 'evaluation');
    await act(page, 'Continue to Budget');
    await waitPhase(page, /Budget/);

    // The off-season.
    await capture(page, 'budget');
    await act(page, 'Continue to Roster Turnover');
    await waitPhase(page, /Roster Turnover/);
    await capture(page, 'departing-players');
    await openNav(page, 'Draft');
    await capture(page, 'draft');
    await act(page, 'Continue to Cut Players');
    await capture(page, 'cut-players');
    await act(page, 'Start Recruiting');
    await waitPhase(page, /Recruiting · Week 1/);
    await readPrimer(page, 'How recruiting works');
    for (let week = 1; week <= 4; week++) {
      if (week === 1) await pitchOnce(page);
      await capture(page, `recruiting-week-${week}`);
      // The week's unused pitches and scouts are left to the staff (the action asks first).
      await act(page, `End Week ${week}`);
      // Signing Day's primer opens over the last week's report.
      if (week === 4) await readPrimer(page, 'How Signing Day works');
      await closeWeekReport(page, week);
    }
    await waitPhase(page, /Recruiting · Wave/);
    await capture(page, 'signing-day');
    await signFirstWave(page);
    // The staff signs the rest.
    if (await has(page, 'Auto-Sign Rest')) await act(page, 'Auto-Sign Rest');
    await capture(page, 'signing-done');
    await act(page, 'Continue to Class Rankings');
    await waitPhase(page, /Class Rankings/);
    await capture(page, 'class-rankings');
    await act(page, 'Continue to Development');
    await waitPhase(page, /Development/);
    await capture(page, 'development');
    await openNav(page, 'Class Rankings');
    await capture(page, 'development-class-rankings');
    await act(page, `Start ${year + 1} Preseason`);

    await waitPhase(page, new RegExp(`^${year + 1} · Preseason$`));
    await capture(page, 'next-preseason');
  });
});
