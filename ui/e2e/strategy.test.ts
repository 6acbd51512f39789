// The strategy editor on a preseason save: the staff's plan with its projection on entry, a
// dial changed (its note, the staff's mark, the stale projection), Recalculate spending one of
// the season's projections, Save surviving a reload, roles, and a refused recalculation.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { StrategyView } from '../src/api/index.ts';
import { SETTING_CARDS } from '../src/screens/team/strategy-model.ts';
import { answerWith, callLog, failOnce } from './support/channel.ts';
import { loadFromMenu, openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as value, closeToasts } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };

const panel = (page: Page) => page.locator('.proj-panel');
const tempo = (page: Page) => page.getByRole('group', { name: 'Tempo', exact: true });
const TEMPO = SETTING_CARDS[0]!.settings[0]!;
const tempoLabel = (value: string) => TEMPO.choices.find((c) => c.value === value)!.label;
const recalc = (page: Page) => page.getByRole('button', { name: /^Recalculate · \d+$/ });

async function openStrategy(page: Page): Promise<void> {
  await page.locator('nav.side-nav').getByRole('button', { name: /^Strategy/ }).click();
  await page.getByRole('heading', { name: 'Strategy', exact: true }).waitFor();
  await panel(page).getByText("What your analysts project, against the staff's style.").waitFor({ timeout: 60_000 });
}

async function pickOption(page: Page, label: string): Promise<void> {
  await page.getByRole('button', { name: 'Strategy options' }).click();
  await page.getByRole('option', { name: label, exact: true }).click();
}

describe('the strategy editor in the preseason', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let view: StrategyView;

  before(async () => {
    app = await openScenario('preseason', { viewport: VIEWPORT });
    view = await value<StrategyView>(app, 'strategy');
    await openStrategy(app.page);
  });

  after(async () => {
    await app?.close();
  });

  test("the staff's plan: four cards, every role Auto, the projection's tiles and table", async () => {
    const { page } = app;
    assert.equal(view.custom, false);
    assert.deepEqual(await page.locator('.strategy-card .section-head .eyebrow').allTextContents(), ['Offense', 'Defense', 'Sets', 'Late game and bench', 'Roles']);
    assert.deepEqual(view.plan.strategy, view.staff.strategy);
    assert.equal(await tempo(page).getByRole('button', { pressed: true }).innerText(), tempoLabel(view.staff.strategy.tempo));
    assert.equal(await page.locator('.strategy-off').count(), 0, 'nothing off the staff');
    assert.equal(await page.locator('.roles-table tbody tr').count(), view.players.length);
    assert.equal(await recalc(page).innerText(), `Recalculate · ${view.left}`);
    assert.deepEqual(await panel(page).locator('.proj-tile .proj-label').allTextContents(), ['Win%', 'Margin', 'NetRtg']);
    // The staff's own plan projects the same as the staff's style.
    assert.deepEqual(await panel(page).locator('.proj-tile .proj-diff').allTextContents(), ['Even', 'Even', 'Even']);
    assert.deepEqual(await panel(page).locator('.proj-group th').allTextContents(), ['Season', 'Offense', 'Shot profile', 'Defense']);
    assert.match(await page.locator('.roles-table tbody tr').first().innerText(), /\d+\.\d/);
    await closeToasts(page);
    await screenshot(page, 'strategy');
  });

  test('a changed dial: its note and the staff mark, the projection stale until Recalculate, then Save survives a reload', async () => {
    const { page } = app;
    const staffTempo = view.staff.strategy.tempo;
    const to = staffTempo === 'run' ? 'grind' : 'run';
    await tempo(page).getByRole('button', { name: tempoLabel(to) }).click();
    const row = page.locator('.strategy-row.changed');
    assert.equal(await row.count(), 1);
    await row.getByText(TEMPO.choices.find((c) => c.value === to)!.note!).waitFor();
    await row.getByText(`Staff: ${tempoLabel(staffTempo)}`).waitFor();
    assert.equal(await tempo(page).getByRole('img', { name: 'Staff' }).count(), 1);
    assert.equal(await page.locator('.strategy-off').first().innerText(), '1 off staff');
    await panel(page).getByText('Settings changed since.', { exact: false }).waitFor();
    assert.equal(await page.locator('.proj-panel.stale').count(), 1);
    assert.ok((await page.locator('.roles-proj.stale').count()) > 0);
    await closeToasts(page);
    await screenshot(page, 'strategy-stale');

    const log = await callLog(page);
    await recalc(page).click();
    await page.locator('.proj-panel:not(.stale)').waitFor({ timeout: 60_000 });
    const sent = log.calls.find((c) => c.command === 'project_strategy')!.args as { plan: StrategyView['plan']; recalculate: boolean };
    assert.equal(sent.recalculate, true);
    assert.equal(sent.plan.strategy.tempo, to);
    assert.equal(await recalc(page).innerText(), `Recalculate · ${view.left - 1}`);
    log.stop();

    await page.getByRole('button', { name: 'Save Strategy' }).click();
    await page.locator('.toast', { hasText: 'Strategy saved' }).waitFor();
    const saved = await value<StrategyView>(app, 'strategy');
    assert.equal(saved.custom, true);
    assert.equal(saved.plan.strategy.tempo, to);
    assert.equal(await page.getByRole('button', { name: 'Save Strategy' }).isDisabled(), true);

    await app.reload();
    await loadFromMenu(page, app.scenario.saveName);
    await openStrategy(page);
    assert.equal(await tempo(page).getByRole('button', { pressed: true }).innerText(), tempoLabel(to));
    await pickOption(page, 'Use Staff Style');
    await page.locator('.toast', { hasText: 'Staff runs the style' }).waitFor();
    assert.equal(await tempo(page).getByRole('button', { pressed: true }).innerText(), tempoLabel(staffTempo));
    assert.equal((await value<StrategyView>(app, 'strategy')).custom, false);
    await closeToasts(page);
  });

  test('roles: a player given a role and shot freedom is marked, and every role goes back to Auto', async () => {
    const { page } = app;
    // The staff gives some players roles of their own; take one it leaves on Auto.
    const given = new Map(view.plan.roles.map((r) => [r.player_id, r]));
    const first = view.players.find((p) => (given.get(p.player_id)?.role ?? 'auto') === 'auto' && (given.get(p.player_id)?.freedom ?? 'normal') === 'normal')!;
    const changed = page.locator('.roles-table tbody tr.changed');
    const before = await changed.count();
    // A list closes when its page scrolls, so the row is brought into view (and its scroll
    // event let pass) before the list opens.
    const roleButton = page.getByRole('button', { name: `${first.name} role` });
    await roleButton.scrollIntoViewIfNeeded();
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    await roleButton.click();
    await page.getByRole('option', { name: 'Creator', exact: true }).click();
    await page.getByRole('group', { name: `${first.name} shot freedom` }).getByRole('button', { name: 'Green' }).click();
    assert.equal(await changed.count(), before + 1);
    assert.equal(await changed.filter({ hasText: first.name }).count(), 1);
    assert.equal(await page.getByRole('button', { name: `${first.name} role` }).innerText(), 'Creator');
    assert.equal(await page.getByRole('button', { name: 'Save Strategy' }).isEnabled(), true);
    await closeToasts(page);
    // The board drops its rating columns when its box is 1000 px wide or less, the minutes at 700.
    const folds = async (p: Page) => {
      const width = (await p.locator('.roles-wrap').boundingBox())!.width;
      const shown = async (cell: string) => (await p.locator(`.roles-table th.${cell}`).first().isVisible());
      const faults = [];
      if ((await shown('roles-rating')) !== width > 1000) faults.push(`ratings in a ${width} px board`);
      if ((await shown('roles-min')) !== width > 700) faults.push(`minutes in a ${width} px board`);
      return faults;
    };
    await screenshot(page, 'strategy-roles', { check: folds });
    await pickOption(page, 'Every Role to Auto');
    assert.equal(await changed.count(), 0);
    // With roles of the staff's own in the plan, that too departs from it until discarded.
    if (before > 0) await pickOption(page, 'Discard Changes');
    assert.equal(await changed.count(), before);
    assert.equal(await page.getByRole('button', { name: 'Save Strategy' }).isDisabled(), true, 'back to the plan in force');
  });

  test('a refused recalculation shows its text and keeps the working plan', async () => {
    const { page } = app;
    const to = view.staff.strategy.tempo === 'slow' ? 'grind' : 'slow';
    await tempo(page).getByRole('button', { name: tempoLabel(to) }).click();
    await failOnce(page, 'project_strategy', 'No recalculations left this season');
    await recalc(page).click();
    await page.locator('p.error', { hasText: 'No recalculations left this season' }).waitFor();
    assert.equal(await tempo(page).getByRole('button', { pressed: true }).innerText(), tempoLabel(to));
    assert.equal(await page.locator('.proj-panel.stale').count(), 1);
  });

  test('with no recalculations left the button reads "Recalculate · 0" and stays off', async () => {
    const { page } = app;
    const real = await value<object>(app, 'projectStrategy', [view.plan, false]);
    const stop = await answerWith(page, 'project_strategy', { ...real, left: 0 });
    await page.locator('nav.side-nav').getByRole('button', { name: /^Home/ }).click();
    // The working plan still holds the last test's change.
    await page.getByRole('dialog', { name: 'Leave without saving?' }).getByRole('button', { name: 'Leave' }).click();
    await page.getByRole('heading', { name: 'Home', exact: true }).waitFor();
    await openStrategy(page);
    await page.getByRole('button', { name: 'Recalculate · 0' }).waitFor();
    assert.equal(await page.getByRole('button', { name: 'Recalculate · 0' }).isDisabled(), true);
    assert.equal(await page.getByRole('button', { name: 'Recalculate · 0' }).getAttribute('title'), '0 left this season');
    stop();
  });
});
