// The budget in the budget phase of a real save: the split's forecast and delayed store under
// the page clock, an overdrawing split never sent, a split moved just before leaving kept, the
// staff hired up to full and released, a facility project started with its preview, and a
// failed load shown with its skeleton.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { BudgetView } from '../src/api/index.ts';
import { formatMoney } from '../src/kit/format.ts';
import { answerWith, callLog, failOnce, type CallLog } from './support/channel.ts';
import { reopenSave } from './support/page-helpers.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';

const STEP = 25_000;

const nav = (page: Page, label: RegExp) => page.locator('nav.side-nav').getByRole('button', { name: label });
const devSlider = (page: Page) => page.getByRole('slider', { name: 'Player development' });
const programsAction = (page: Page) => page.locator('.section', { has: page.locator('.section-head .eyebrow', { hasText: /^Programs$/ }) }).locator('.section-head .actions');
const toast = (page: Page, title: string | RegExp) => page.locator('.toast', { has: page.locator('.toast-title', { hasText: title }) });

async function budgetOf(app: ScenarioPage): Promise<BudgetView> {
  const outcome = await app.call('budget');
  assert.ok(outcome.ok, JSON.stringify(outcome));
  return outcome.value as BudgetView;
}

const named = (log: CallLog, command: string) => log.calls.filter((c) => c.command === command);

// Until the named calls have arrived (the page's requests are real, the clock is not).
async function until(check: () => boolean | Promise<boolean>, what: string) {
  for (let i = 0; i < 200; i++) {
    if (await check()) return;
    await new Promise((r) => setTimeout(r, 25));
  }
  assert.fail(`timed out waiting for ${what}`);
}

// The page clock also holds animation frames, which a screenshot waits for: time runs while it
// is taken, then stops again.
async function shoot(page: Page, name: string, options?: { full?: boolean }) {
  await page.clock.resume();
  await screenshot(page, name, options);
  await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
}

async function openBudget(page: Page) {
  await nav(page, /^Budget/).click();
  await page.locator('.finances').waitFor({ timeout: 30_000 });
}

describe('the budget', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let log: CallLog;
  let real: BudgetView;

  before(async () => {
    app = await openScenario('program_investment', {
      viewport: { width: 1280, height: 800 },
      beforeLoad: async (page) => {
        await page.clock.install();
      },
    });
    // From here the page's timers run only when a test runs the clock.
    await app.page.clock.pauseAt((await app.page.evaluate(() => Date.now())) + 1000);
    log = await callLog(app.page);
    real = await budgetOf(app);
    assert.ok(real.current, 'the scenario has closed books');
    await openBudget(app.page);
  });

  after(async () => {
    await app?.close();
  });

  test('ten quick moves ask one forecast after 60 ms and store once, 400 ms after the last', async () => {
    const { page } = app;
    assert.equal(await page.locator('.page-header h1').first().textContent(), 'Budget');
    const saved = real.current!.development;
    // Down frees money, so the split is always one the reserves cover.
    const down = saved >= 10 * STEP;
    assert.ok(down || real.reserves >= 10 * STEP, 'the scenario can move the split ten steps');
    log.clear();
    await devSlider(page).focus();
    for (let i = 0; i < 10; i++) {
      await page.keyboard.press(down ? 'ArrowLeft' : 'ArrowRight');
      await page.clock.runFor(20);
    }
    const moved = saved + (down ? -10 : 10) * STEP;
    assert.equal(Number(await devSlider(page).inputValue()), moved);
    await page.locator('.slider-saved').first().waitFor();

    await page.clock.runFor(60);
    await until(() => named(log, 'allocation_forecast').length === 1, 'the forecast');
    await page.clock.runFor(300);
    assert.equal(named(log, 'set_allocation').length, 0, 'nothing stored before 400 ms');
    await page.clock.runFor(20);
    await until(() => named(log, 'set_allocation').length === 1, 'the store');
    assert.deepEqual(named(log, 'set_allocation')[0]!.args, { development: moved, recruiting: real.current!.recruiting });
    assert.deepEqual(named(log, 'allocation_forecast')[0]!.args, { development: moved, recruiting: real.current!.recruiting });
    await page.locator('.slider-saved').waitFor({ state: 'detached' });
    await page.clock.runFor(2_000);
    assert.equal(named(log, 'set_allocation').length, 1, 'exactly one store');
    assert.equal((await budgetOf(app)).current!.development, moved);
    await shoot(page, 'finances-budget', { full: true });
  });

  test('a split the reserves cannot cover is never sent and reads "Short <amount>"', async () => {
    const { page } = app;
    const now = await budgetOf(app);
    const stop = await answerWith(page, 'budget', { ...now, reserves: 10_000 });
    try {
      // The save opened afresh: the page keeps the budget it read until the save changes.
      await reopenSave(app);
      await openBudget(page);
      await until(async () => /a year$/.test(await programsAction(page).innerText()), 'the thin reserves');
      log.clear();
      await devSlider(page).focus();
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('ArrowRight');
      assert.equal(await programsAction(page).innerText(), 'Short $40K');
      assert.equal(await programsAction(page).locator('.bad').count(), 1);
      await page.clock.runFor(1_000);
      assert.equal(named(log, 'set_allocation').length, 0);
      // The shell hears of the unsaved split: going on asks to drop it.
      await page.getByRole('button', { name: 'Continue to Roster Turnover' }).click();
      const drop = page.getByRole('button', { name: 'Drop Unset Budget and Continue' });
      await drop.waitFor();
      await page.keyboard.press('Escape');
      await drop.waitFor({ state: 'detached' });
      // Back to the saved split: nothing to store.
      await devSlider(page).focus();
      await page.keyboard.press('ArrowLeft');
      await page.keyboard.press('ArrowLeft');
      await page.clock.runFor(1_000);
      assert.equal(named(log, 'set_allocation').length, 0);
    } finally {
      stop();
      // Nothing was stored, so only a fresh load lets go of the thin reserves.
      await reopenSave(app);
    }
  });

  test('a split moved just before leaving the page is stored as it closes', async () => {
    const { page } = app;
    const before = (await budgetOf(app)).current!.recruiting;
    await nav(page, /^Home/).click();
    await openBudget(page);
    log.clear();
    const rec = page.getByRole('slider', { name: 'Recruiting' });
    await rec.focus();
    const down = before >= STEP;
    await page.keyboard.press(down ? 'ArrowLeft' : 'ArrowRight');
    const want = before + (down ? -STEP : STEP);
    await nav(page, /^Home/).click();
    await until(() => named(log, 'set_allocation').length === 1, 'the store on leaving');
    assert.deepEqual(named(log, 'set_allocation')[0]!.args, { development: (await budgetOf(app)).current!.development, recruiting: want });
    await until(async () => (await budgetOf(app)).current!.recruiting === want, 'the stored split');
    await openBudget(page);
    assert.equal(Number(await rec.inputValue()), want);
  });

  test('the market hires until the staff is full, and an assistant is released', async () => {
    const { page } = app;
    const staffSection = page.locator('.section', { has: page.locator('.section-head .eyebrow', { hasText: /^Staff$/ }) });
    await staffSection.getByRole('group', { name: 'Staff view' }).getByRole('button', { name: /^Market/ }).click();
    const hires = staffSection.locator('.staff-table.market tbody tr').getByRole('button', { name: 'Hire' });
    await hires.first().waitFor();
    let assistants = (await budgetOf(app)).staff.filter((c) => c.role === 'assistant').length;
    while (assistants < 5) {
      const name = (await staffSection.locator('.staff-table.market tbody tr').first().locator('.name').innerText()).trim();
      await hires.first().click();
      await toast(page, `Hired ${name}`).waitFor();
      assert.match(await toast(page, `Hired ${name}`).locator('.toast-body').innerText(), /^\$[\d.]+[KM]? a year$/);
      assistants += 1;
      await hires.first().waitFor();
    }
    assert.equal(await hires.first().getAttribute('title'), 'Staff full');
    assert.equal(await hires.first().isDisabled(), true);
    await shoot(page, 'finances-market');

    await staffSection.getByRole('group', { name: 'Staff view' }).getByRole('button', { name: /^Your staff/ }).click();
    const row = staffSection.locator('.staff-table tbody tr', { has: page.getByRole('button', { name: 'Release' }) }).first();
    const name = (await row.locator('.name').innerText()).trim();
    await row.getByRole('button', { name: 'Release' }).click();
    await page.getByRole('button', { name: `Release ${name}` }).click();
    await toast(page, `Released ${name}`).waitFor();
    assert.equal((await budgetOf(app)).staff.filter((c) => c.role === 'assistant').length, 4);
    await staffSection.getByText('1 open spot').waitFor();
  });

  test('a level short of the reserves shows the shortfall; an affordable project previews its cost, then starts', async (t) => {
    const { page } = app;
    // The split given back to the reserves, so that the most projects are in reach.
    assert.ok((await app.call('setAllocation', [0, 0])).ok);
    // Stored from outside the page, which then sees it on the save opened afresh.
    await reopenSave(app);
    await openBudget(page);
    const now = await budgetOf(app);
    const open = now.facilities.filter((f) => !f.building);
    const rowOf = (label: string) => page.locator('.facility-row', { has: page.getByText(label, { exact: true }) });
    const short = open.find((f) => f.next && f.next.cost > now.reserves);
    if (short) {
      const row = rowOf(short.label);
      await row.locator('.facility-short', { hasText: `Short ${formatMoney(short.next!.cost - now.reserves)}` }).waitFor();
      assert.equal(await row.locator('.facility-short .minibar').count(), 1);
      assert.equal(await row.getByRole('button', { name: /^Build L/ }).count(), 0);
    }

    // A build where one is in reach, else a renovation (a program at the top of every facility).
    // The league is drawn afresh with each build of the scenarios, and a rich program's last
    // level can cost more than a year's reserves while its buildings are too new to renovate:
    // then nothing can be started, and no row may offer it.
    const build = open.find((f) => f.next && f.next.cost <= now.reserves);
    const renovation = open.find((f) => f.renovation && f.renovation.cost <= now.reserves);
    const target = build ?? renovation;
    if (!target) {
      assert.equal(await page.locator('.facility-row').getByRole('button', { name: /^(Build L|Renovate · )/ }).count(), 0);
      return t.skip(`no project is in reach of this league's reserves (${formatMoney(now.reserves)})`);
    }
    const row = rowOf(target.label);
    const offer = row.getByRole('button', { name: build ? /^Build L/ : /^Renovate · / });
    await offer.hover();
    await page.getByText('Left if built').waitFor();
    const segment = build ? `${target.label} L${target.next!.level}` : `${target.label} renovation`;
    await page.locator('.budget-legend', { hasText: segment }).waitFor();
    assert.match((await row.getAttribute('class')) ?? '', /previewing/);
    await offer.click();
    await page.getByRole('button', { name: build ? /^Build for / : /^Renovate for / }).click();
    const title = build ? `${target.label}: level ${target.next!.level} under way` : `${target.label}: renovation under way`;
    await toast(page, title).waitFor();
    const after = (await budgetOf(app)).facilities.find((f) => f.kind === target.kind)!;
    assert.ok(after.building, 'the project is under way');
    assert.equal(await toast(page, title).locator('.toast-body').innerText(), `${build ? 'Opens' : 'Reopens'} ${after.building[1]}`);
    await row.getByText(build ? 'Building' : 'Renovating', { exact: true }).first().waitFor();
    await page.getByText('Left if built').waitFor({ state: 'detached' });
  });

  test('a failed budget shows its error with the skeleton', async () => {
    const { page } = app;
    // The save opened afresh: the page keeps the budget it read until the save changes.
    await failOnce(page, 'budget', 'database is locked');
    await reopenSave(app);
    await nav(page, /^Budget/).click();
    await page.locator('.page-scroll .error', { hasText: 'database is locked' }).waitFor();
    await page.locator('.page-scroll .skeleton').waitFor();
    assert.equal(await page.locator('.finances').count(), 0);
    // The next load answers: the page replaces the skeleton.
    await nav(page, /^Home/).click();
    await openBudget(page);
    assert.equal(await page.locator('.page-scroll .skeleton').count(), 0);
    assert.equal(await page.locator('.page-scroll .error').count(), 0);
  });
});
