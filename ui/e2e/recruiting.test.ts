// The recruiting page on real saves: the primer that opens once, the week bar and the targets,
// the board's filters and the keys that must not fire while typing, scouting with "S", the
// staff's week, and the report that opens once when a week ends, up to Signing Day.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { RecruitingState, RecruitRow } from '../src/api/recruiting.ts';
import { shortSchool } from '../src/screens/season/bracket-tree.ts';
import { answerWith, callLog, failOnce } from './support/channel.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { fits } from './support/fit.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as call, reopenSave } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };

const title = (page: Page) => page.locator('.page-header h1').first();
const tabs = (page: Page) => page.getByRole('group', { name: 'Recruiting view' });
const rows = (page: Page) => page.locator('.recruit-table tbody tr');
const panelName = (page: Page) => page.locator('.detail .recruit-name');
const actions = (page: Page) => page.locator('.page-header .phase-actions');

async function goTo(page: Page, label: string) {
  await page.locator('nav.side-nav button').filter({ has: page.locator('.side-nav-label', { hasText: new RegExp(`^${label}$`) }) }).click();
}

// Ends the week through the shell's phase action, confirming the unused actions if asked.
async function endWeek(page: Page, week: number) {
  await actions(page).getByRole('button', { name: `End Week ${week}` }).click();
  const confirm = actions(page).getByRole('button', { name: /^End With / });
  if (await confirm.waitFor({ timeout: 1000 }).then(() => true, () => false)) await confirm.click();
}

describe('the recruiting page in week 1', { timeout: 600_000 }, () => {
  let app: ScenarioPage;

  before(async () => {
    app = await openScenario('recruiting_week_1', { viewport: VIEWPORT });
  });

  after(async () => {
    await app?.close();
  });

  test('the primer opens by itself, steps through and is not offered again', async () => {
    const { page } = app;
    const primer = page.getByRole('dialog', { name: 'How recruiting works' });
    await primer.waitFor({ timeout: 60_000 });
    await primer.getByText('How recruiting works · 1/6').waitFor();
    await primer.locator('.primer-bars li').first().waitFor();
    assert.equal(await primer.getByRole('button', { name: 'Back' }).count(), 0);
    await screenshot(page, 'recruiting-primer');
    for (let step = 2; step <= 6; step++) {
      await primer.getByRole('button', { name: 'Next' }).click();
      await primer.getByText(`How recruiting works · ${step}/6`).waitFor();
    }
    await primer.getByRole('heading', { name: 'Then Signing Day' }).waitFor();
    await primer.getByRole('button', { name: 'Start Recruiting' }).click();
    await primer.waitFor({ state: 'detached' });
    assert.equal(await page.evaluate(() => localStorage.getItem('recruiting-primer-seen')), '1');
    // The "?" opens it again on demand.
    await page.getByRole('button', { name: 'How recruiting works' }).click();
    await primer.waitFor();
    await page.keyboard.press('Escape');
    await primer.waitFor({ state: 'detached' });
  });

  test('week 1: the header budget, no report button, no targets, and suggested targets', async () => {
    const { page } = app;
    assert.equal(await title(page).textContent(), 'Recruiting');
    const state = await call<RecruitingState>(app, 'recruitingState');
    const max = state.coaches.reduce((s, c) => s + c.max, 0);
    const pitches = page.locator('.budget-item', { hasText: 'Pitches left' });
    assert.match(await pitches.innerText(), new RegExp(`${max}\\s*/\\s*${max}`));
    assert.equal(await pitches.locator('.pip-group').count(), state.coaches.length);
    await page.locator('.week-bar').getByText('Week 1 of 4').waitFor();
    assert.equal(await page.getByRole('button', { name: /Report$/ }).count(), 0);
    await page.locator('.empty-title', { hasText: 'No targets' }).waitFor();
    await screenshot(page, 'recruiting-no-targets');

    await page.locator('.empty').getByRole('button', { name: 'Add Suggested' }).click();
    await rows(page).first().waitFor();
    const targets = (await call<RecruitRow[]>(app, 'recruits')).filter((r) => r.target && r.signed_with === null);
    assert.ok(targets.length > 0, 'the staff suggests someone');
    assert.equal(await rows(page).count(), targets.length);
    assert.match(await tabs(page).getByRole('button', { name: /^Targets/ }).innerText(), new RegExp(`${targets.length}$`));
    await page.locator('.week-bar h2', { hasText: new RegExp(`^Leading \\d+ of ${targets.length} targets?$`) }).waitFor();
    await panelName(page).waitFor();
    await screenshot(page, 'recruiting-targets');
  });

  test('the board: filters, the count, keys that never fire while typing, and filters kept', async () => {
    const { page } = app;
    const log = await callLog(page);
    await tabs(page).getByRole('button', { name: 'Board' }).click();
    const all = (await call<RecruitRow[]>(app, 'recruits')).filter((r) => r.signed_with === null);
    const count = page.locator('.toolbar-count');
    assert.equal(await count.innerText(), all.length > 400 ? `Top 400 of ${all.length.toLocaleString('en-US')}` : `${all.length} recruits`);
    assert.equal(await rows(page).count(), Math.min(400, all.length));

    // Typing into the search box is text, never a shortcut.
    const search = page.getByRole('searchbox', { name: 'Search' });
    await search.click();
    await page.keyboard.type('s1');
    await page.waitForTimeout(300);
    assert.deepEqual(log.names().filter((n) => n === 'scout' || n.startsWith('pitch')), []);
    const q = 's1';
    const matching = all.filter((r) => `${r.first_name} ${r.last_name} ${r.hometown} ${r.home_state}`.toLowerCase().includes(q));
    await page.waitForFunction((n) => document.querySelectorAll('.recruit-table tbody tr').length === n, Math.min(400, matching.length));

    // A position and the search survive leaving the page.
    await search.fill('');
    const pos = page.getByRole('group', { name: 'Position' });
    await pos.getByRole('button', { name: 'C', exact: true }).click();
    const centers = all.filter((r) => r.position === 'C').length;
    await page.waitForFunction((n) => document.querySelectorAll('.recruit-table tbody tr').length === n, Math.min(400, centers));
    await page.getByRole('button', { name: 'Clear' }).waitFor();
    await screenshot(page, 'recruiting-board', { check: fits() });
    await goTo(page, 'Roster');
    await page.locator('.roster-table').waitFor();
    await goTo(page, 'Recruiting');
    await tabs(page).getByRole('button', { name: 'Board' }).click();
    assert.equal(await pos.getByRole('button', { name: 'C', exact: true }).getAttribute('aria-pressed'), 'true');
    await page.getByRole('button', { name: 'Clear' }).click();
    assert.equal(await pos.getByRole('button', { name: 'All' }).getAttribute('aria-pressed'), 'true');
    log.stop();
  });

  test('"S" scouts the chosen recruit: a refusal in the error line, then the receipt and the revealed estimate', async () => {
    const { page } = app;
    await page.getByRole('group', { name: 'Recruits' }).getByRole('button', { name: /^Unscouted/ }).click();
    const first = rows(page).first();
    await first.click();
    const name = (await first.locator('.cell-name .name').innerText()).replace(/\s*\d+ pitch(es)?$|Pitched$/, '').trim();
    await page.locator('.detail .recruit-name', { hasText: name }).waitFor();
    const state = await call<RecruitingState>(app, 'recruitingState');
    // A refusal shows its text in the page's error line and leaves him as he was.
    await failOnce(page, 'scout', 'no scouting left this week');
    await page.keyboard.press('s');
    await page.locator('.recruit-board .error', { hasText: 'no scouting left this week' }).waitFor();
    assert.equal(await page.locator('.detail .receipt').count(), 0);
    await page.keyboard.press('s');
    await page.locator('.recruit-board .error').waitFor({ state: 'detached' });
    const receipt = page.locator('.detail .receipt');
    await receipt.getByText('Report in').waitFor();
    assert.equal(await receipt.locator('.faint').innerText(), `${state.scouts_max - state.scouts_used - 1} of ${state.scouts_max} scoutings left`);
    await page.locator('.detail').getByText('Scouting', { exact: true }).waitFor();
    assert.equal(await page.locator('.detail .scout-tile').count(), 14);
    const scouted = (await call<RecruitRow[]>(app, 'recruits')).find((r) => `${r.first_name} ${r.last_name}` === name);
    assert.equal(scouted?.scouted, true);
    // The interest table names each school short, as the brackets do, the full name on hover.
    const schools = await page.locator('.detail .interest-table tbody td:first-child').evaluateAll((cells) =>
      cells.map((c) => ({ full: c.getAttribute('title') ?? '', shown: c.querySelector('.player-link')?.textContent ?? '' })),
    );
    assert.ok(schools.length > 0);
    for (const s of schools) assert.equal(s.shown, shortSchool(s.full));
    await screenshot(page, 'recruiting-scouted', { check: fits() });
  });

  test('ending week 1 opens the week 1 report once, and not again on a revisit', async () => {
    const { page } = app;
    // The board's segment starts afresh with the week; the tab the user chose stays.
    const pressed = (group: string) => page.getByRole('group', { name: group, exact: true }).locator('button[aria-pressed="true"]');
    await page.getByRole('group', { name: 'Recruiting view' }).getByRole('button', { name: /^Board/ }).click();
    await page.getByRole('group', { name: 'Recruits', exact: true }).getByRole('button', { name: /^Scouted/ }).click();
    assert.match(await pressed('Recruits').innerText(), /^Scouted/);
    await endWeek(page, 1);
    const report = page.getByRole('dialog', { name: 'Week 1 report' });
    await report.waitFor({ timeout: 120_000 });
    await report.getByText('Week 1 report', { exact: true }).first().waitFor();
    await report.getByRole('heading', { name: /^(Leading \d+ of \d+ targets?|No targets)/ }).waitFor();
    await screenshot(page, 'recruiting-week-report');
    await report.getByRole('button', { name: 'Week 2' }).click();
    await report.waitFor({ state: 'detached' });
    await page.locator('.week-bar').getByText(/^Week 2 of 4/).waitFor();
    assert.match(await pressed('Recruiting view').innerText(), /^Board/);
    assert.match(await pressed('Recruits').innerText(), /^All/);

    await goTo(page, 'Roster');
    await page.locator('.roster-table').waitFor();
    await goTo(page, 'Recruiting');
    await page.locator('.week-bar').waitFor();
    await page.waitForTimeout(500);
    assert.equal(await report.count(), 0);
    // The week bar's button brings it back.
    await page.getByRole('button', { name: 'Week 1 Report' }).click();
    await report.waitFor();
    await page.keyboard.press('Enter');
    await report.waitFor({ state: 'detached' });
  });

  test('"CPU Finish Week" spends the rest, shows the results, and is then disabled', async () => {
    const { page } = app;
    const cpu = page.getByRole('button', { name: 'CPU Finish Week' });
    assert.equal(await cpu.isEnabled(), true);
    await cpu.click();
    const results = page.getByRole('dialog', { name: 'Week results' });
    await results.waitFor({ timeout: 120_000 });
    await results.locator('.stat', { hasText: 'Pitches' }).waitFor();
    await screenshot(page, 'recruiting-week-results');
    await page.keyboard.press('Escape');
    await results.waitFor({ state: 'detached' });
    // Once every pitch and scout of the week is spent, there is nothing for the staff to do.
    const state = await call<RecruitingState>(app, 'recruitingState');
    const spent: RecruitingState = { ...state, coaches: state.coaches.map((c) => ({ ...c, used: c.max })), scouts_used: state.scouts_max };
    const stop = await answerWith(page, 'recruiting_state', spent);
    // The save opened afresh: the page keeps the state it read until the save changes.
    await reopenSave(app);
    await goTo(page, 'Recruiting');
    await page.locator('.budget-item.spent', { hasText: 'Pitches left' }).waitFor();
    assert.equal(await cpu.isDisabled(), true);
    // Nothing left: the phase action ends the week without asking.
    const end = actions(page).getByRole('button', { name: 'End Week 2' });
    await page.waitForFunction(() => !document.querySelector('.page-header .phase-actions button[title="You haven\'t used every action this week"]'));
    await end.waitFor();
    stop();
  });
});

describe('the last pitching week', { timeout: 600_000 }, () => {
  let app: ScenarioPage;

  before(async () => {
    app = await openScenario('recruiting_week_4', { viewport: VIEWPORT });
  });

  after(async () => {
    await app?.close();
  });

  test('week 4 to 5: the lists lock, the signing primer comes first, then Signing Day', async () => {
    const { page } = app;
    await page.getByRole('dialog', { name: 'How recruiting works' }).waitFor({ timeout: 60_000 });
    await page.keyboard.press('Escape');
    await page.locator('.week-bar').getByText(/^Week 4 of 4/).waitFor();
    await page.getByRole('button', { name: 'Week 3 Report' }).waitFor();
    await endWeek(page, 4);
    const primer = page.getByRole('dialog', { name: 'How Signing Day works' });
    await primer.waitFor({ timeout: 120_000 });
    // The report waits behind the primer.
    assert.equal(await page.getByRole('dialog', { name: 'Week 4 report' }).count(), 0);
    // Its first step's line shows every school's open spots: the two ahead, yours, and the one behind.
    const chain = primer.locator('.line-chain');
    await chain.waitFor();
    assert.deepEqual(await chain.locator('.lc-chip .num').allInnerTexts().then((t) => t.map((n) => n.trim())), ['2', '1', '2', '3']);
    for (let i = 0; i < 4; i++) await page.keyboard.press('ArrowRight');
    await primer.getByText('How Signing Day works · 5/5').waitFor();
    await page.keyboard.press('Enter');
    await primer.waitFor({ state: 'detached' });
    const report = page.getByRole('dialog', { name: 'Week 4 report' });
    await report.getByText('Week 4 · Lists locked').waitFor();
    await report.getByRole('button', { name: 'Signing Day' }).click();
    await report.waitFor({ state: 'detached' });
    assert.equal(await title(page).textContent(), 'Signing Day');
    await page.getByRole('group', { name: 'Signing Day view' }).waitFor();
  });
});
