// Signing Day on a real save: its primer, the picks that start from the staff's advice, the
// button that follows them and refuses more picks than spots, the roster board, a wave's staged
// results, and signing wave by wave until the class is complete in week 6.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { RecruitingState, RecruitRow, SigningAnswer } from '../src/api/recruiting.ts';
import { answerWith } from './support/channel.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as call, reopenSave } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };

const bar = (page: Page) => page.locator('.sign-wave-head');
const signButton = (page: Page) => bar(page).locator('.btn-primary');
const viewTabs = (page: Page) => page.getByRole('group', { name: 'Signing Day view' });

async function goTo(page: Page, label: string) {
  await page.locator('nav.side-nav button').filter({ has: page.locator('.side-nav-label', { hasText: new RegExp(`^${label}$`) }) }).click();
}

// The save opened afresh and the page shown again, so that it reads afresh.
async function revisit(app: ScenarioPage) {
  await reopenSave(app);
  await goTo(app.page, 'Recruiting');
  await bar(app.page).waitFor();
}

describe('Signing Day', { timeout: 900_000 }, () => {
  let app: ScenarioPage;

  before(async () => {
    app = await openScenario('recruiting_week_5', { viewport: VIEWPORT });
  });

  after(async () => {
    await app?.close();
  });

  test('the primer opens by itself once; the bar, the leads and the picks follow the staff', async () => {
    const { page } = app;
    const primer = page.getByRole('dialog', { name: 'How Signing Day works' });
    await primer.waitFor({ timeout: 60_000 });
    await primer.getByRole('heading', { name: 'His List' }).waitFor();
    await primer.locator('.line-chain').waitFor();
    await screenshot(page, 'signing-primer');
    await page.keyboard.press('Escape');
    await primer.waitFor({ state: 'detached' });
    assert.equal(await page.evaluate(() => localStorage.getItem('signing-primer-seen')), '1');

    assert.equal(await page.locator('.page-header h1').first().textContent(), 'Signing Day');
    const state = await call<RecruitingState>(app, 'recruitingState');
    const rows = await call<RecruitRow[]>(app, 'recruits');
    const leads = rows.filter((r) => r.leading && r.signed_with === null);
    await bar(page).locator('.eyebrow', { hasText: `${state.on_board.toLocaleString('en-US')} unsigned nationally` }).waitFor();
    assert.match(await viewTabs(page).getByRole('button', { name: /^Your Leads/ }).innerText(), new RegExp(`${leads.length}$`));
    const picked = leads.filter((r) => state.recommended_signings.includes(r.id)).length;
    const expected =
      leads.length === 0 ? (state.open_slots > 0 ? 'Next Wave' : 'Finish Signing') : picked === 0 ? 'Pass on All' : picked < leads.length ? `Sign ${picked} · Pass ${leads.length - picked}` : `Sign ${picked}`;
    assert.equal(await signButton(page).innerText(), expected);
    assert.equal(await page.locator('.recruit-table [role="checkbox"][aria-checked="true"]').count(), picked);
    // Above 1180 px the bar's title, meter and actions stand in one row; narrower they may wrap.
    const oneRow = async (p: Page) => {
      if (p.viewportSize()!.width <= 1180) return [];
      const boxes = await Promise.all(['title', 'meter', 'actions'].map(async (a) => (await bar(p).locator(`.sign-wave-${a}`).boundingBox())!));
      const top = Math.max(...boxes.map((b) => b.y));
      const bottom = Math.min(...boxes.map((b) => b.y + b.height));
      return top < bottom ? [] : ['the signing bar wraps'];
    };
    await screenshot(page, 'signing-day', { check: oneRow });

    await viewTabs(page).getByRole('button', { name: 'Roster' }).click();
    await page.locator('.roster-board-legend', { hasText: `${picked} this wave` }).waitFor();
    await screenshot(page, 'signing-roster');
    await viewTabs(page).getByRole('button', { name: /^Your Leads/ }).click();
  });

  test('more picks than open spots: "<n> spots open" and the button refuses', async () => {
    const { page } = app;
    const state = await call<RecruitingState>(app, 'recruitingState');
    const rows = await call<RecruitRow[]>(app, 'recruits');
    const unsigned = rows.filter((r) => r.signed_with === null).slice(0, 3);
    const three = unsigned.map((r) => ({ ...r, leading: true, stars: 4, need: 0.5 }));
    const fixture = rows.map((r) => three.find((t) => t.id === r.id) ?? { ...r, leading: false });
    const stops = [
      await answerWith(page, 'recruits', fixture),
      await answerWith(page, 'recruiting_state', { ...state, open_slots: 2, recommended_signings: three.slice(0, 2).map((r) => r.id) }),
    ];
    await revisit(app);
    await bar(page).getByRole('heading', { name: '3 recruits pick you first' }).waitFor();
    assert.equal(await signButton(page).innerText(), 'Sign 2 · Pass 1');
    const third = three[2]!;
    await page.getByRole('checkbox', { name: `Sign ${third.first_name} ${third.last_name}` }).click();
    await bar(page).getByText('2 spots open').waitFor();
    assert.equal(await signButton(page).innerText(), 'Sign 3');
    assert.equal(await signButton(page).isDisabled(), true);
    await screenshot(page, 'signing-over');
    // Back to the staff's picks.
    await bar(page).getByRole('button', { name: 'Suggested' }).click();
    assert.equal(await signButton(page).isDisabled(), false);
    for (const stop of stops) stop();
    await revisit(app);
  });

  test('a wave staged and skipped, then wave by wave to the complete class in week 6', async () => {
    const { page } = app;
    const results = page.getByRole('dialog', { name: 'Signing results' });
    let answer: SigningAnswer | null = null;
    for (let wave = 0; wave < 40 && !answer?.report.done; wave++) {
      const signed = page.waitForResponse((r) => r.url().includes('/invoke/sign_recruits'));
      await signButton(page).click();
      answer = (await (await signed).json()) as SigningAnswer;
      await results.waitFor();
      const r = answer.report;
      const waves = r.first_wave === r.last_wave ? `Wave ${r.first_wave}` : `Waves ${r.first_wave}–${r.last_wave}`;
      await results.getByText(new RegExp(`^${waves} · `)).waitFor();
      if (wave === 0) {
        // A call runs waves until the user has a choice to make again, or to the end.
        if (!r.done) {
          await results.getByText('Space to skip').waitFor();
          await page.keyboard.press('Space');
          await results.getByText('New leads are up.').waitFor();
        } else {
          await page.keyboard.press('Space');
        }
        await screenshot(page, 'signing-results');
      }
      if (r.done) await results.getByText('Board cleared. Walk-ons fill open spots.').waitFor();
      await results.getByRole('button', { name: r.done ? 'Done' : 'Next Wave' }).click();
      await results.waitFor({ state: 'detached' });
      if (!r.done) await bar(page).waitFor();
    }
    assert.equal(answer?.report.done, true, 'signing ends within 40 waves');
    // Week 6: the class as signed, on the board's "Signed" segment.
    await page.getByRole('group', { name: 'Recruits' }).getByRole('button', { name: /^Signed/ }).and(page.locator('[aria-pressed="true"]')).waitFor();
    assert.equal(await page.locator('.page-header h1').first().textContent(), 'Recruiting');
    assert.equal(await page.locator('.sign-wave-head, .week-bar').count(), 0);
    const mine = (await call<RecruitRow[]>(app, 'recruits')).filter((r) => r.signed_with === app.scenario.school);
    assert.equal(await page.locator('.recruit-table tbody tr').count(), mine.length);
    await page.locator('.budget-item', { hasText: 'Signed' }).waitFor();
    await screenshot(page, 'signing-done');
  });
});
