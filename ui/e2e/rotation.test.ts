// The rotation editor on a preseason save: the staff's card on the board, the unit tiles that
// wait for 200 minutes and ask for the units once the minutes settle (the page's clock run by
// the test), saving and handing the rotation back, a swap, Fit to 200, and the shell asking
// before it leaves unsaved minutes behind.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { Card, RotationView } from '../src/api/index.ts';
import { fitCard, setMinutes, takeCard } from '../src/screens/team/rotation-model.ts';
import { callLog } from './support/channel.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { fits } from './support/fit.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as value, closeToasts } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };

interface BoardRow {
  slot: string;
  name: string;
  minutes: number;
}

// The board's player rows as shown, in slot order.
function readBoard(page: Page): Promise<BoardRow[]> {
  return page.locator('.rb-rows').evaluate((rows) =>
    [...rows.querySelectorAll('.rb-row:not(.rb-head):not(.rb-profile)')].map((r) => ({
      slot: (r.querySelector('.rb-slot')?.textContent ?? '').trim(),
      name: (r.querySelector('.rb-pick')?.textContent ?? '').trim(),
      minutes: Number(r.querySelector('.rb-min-value .num')?.textContent ?? 'NaN'),
    })),
  );
}

// The card the board shows, by the players' ids.
async function shownCard(page: Page, view: RotationView): Promise<Card> {
  const ids = new Map(view.players.map((p) => [p.name, p.player_id]));
  const rows = await readBoard(page);
  return { order: rows.map((r) => ids.get(r.name)!), minutes: rows.map((r) => r.minutes) };
}

// Each unit tile as "<label> <value>[ <note>]".
const tileTexts = (page: Page) =>
  page
    .locator('.rotation-units .stat')
    .evaluateAll((tiles) => tiles.map((t) => [...t.children].map((c) => (c.textContent ?? '').trim()).join(' ')));
const saveButton = (page: Page) => page.getByRole('button', { name: 'Save Rotation' });

async function openRotation(page: Page): Promise<void> {
  await page.locator('nav.side-nav').getByRole('button', { name: /^Rotation/ }).click();
  await page.getByRole('heading', { name: 'Rotation', exact: true }).waitFor();
  await page.locator('.rb-rows .rb-pick').first().waitFor({ timeout: 30_000 });
}

async function pickOption(page: Page, label: string): Promise<void> {
  await page.getByRole('button', { name: 'Rotation options' }).click();
  await page.getByRole('option', { name: label, exact: true }).click();
}

describe('the rotation editor in the preseason', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let staff: RotationView;

  before(async () => {
    // The page's timers run on a clock the tests can stop and step.
    app = await openScenario('preseason', { viewport: VIEWPORT, beforeLoad: (page) => page.clock.install() });
    staff = await value<RotationView>(app, 'rotation');
    await openRotation(app.page);
  });

  after(async () => {
    await app?.close();
  });

  test("the staff's card on the board, its units on the tiles, the first slot in the panel", async () => {
    const { page } = app;
    assert.equal(staff.custom, false);
    const card = takeCard(staff.card, staff.players);
    assert.deepEqual(await shownCard(page, staff), card);
    const rows = await readBoard(page);
    assert.deepEqual(
      rows.slice(0, 5).map((r) => r.slot),
      ['PG', 'SG', 'SF', 'PF', 'C'],
    );
    const bench = rows.slice(5).filter((r) => r.minutes > 0);
    assert.deepEqual(
      bench.map((r) => r.slot),
      bench.map((_, i) => `B${i + 1}`),
    );
    assert.ok(rows.slice(5 + bench.length).every((r) => r.slot === '\u2014' && r.minutes === 0));
    await page.locator('.rotation-minutes', { hasText: '200 / 200' }).waitFor();
    const tiles = await tileTexts(page);
    const unit = (v: number | null) => String(Math.round(v!) + 19);
    assert.deepEqual(tiles, [
      `Offense ${unit(staff.units.offense)}`,
      `Defense ${unit(staff.units.defense)}`,
      `Rebounding ${unit(staff.units.rebounding)}`,
      `Bench ${unit(staff.units.bench)}`,
      `Power ${unit(staff.units.power)}`,
    ]);
    await page.locator('.detail .rotation-panel-name', { hasText: rows[0]!.name }).waitFor();
    assert.equal(await saveButton(page).isDisabled(), true, 'nothing to save yet');
    await closeToasts(page);
    await screenshot(page, 'rotation', { check: fits({ headers: ['.rb-head'], whole: ['.rotation-board'], columns: { rows: '.rb-row', cells: '.rb-cell' } }) });
  });

  test('at 199 minutes the tiles wait and Save is off; the 200th minute asks for the units once, 180 ms later', async () => {
    const { page } = app;
    const rows = await readBoard(page);
    const starter = rows[0]!;
    const log = await callLog(page);
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);

    await page.getByRole('button', { name: `${starter.name}: fewer minutes` }).click();
    await page.locator('.rotation-minutes', { hasText: '199 / 200' }).waitFor();
    assert.match(await page.locator('.rotation-minutes').innerText(), /1 left/);
    for (const t of await tileTexts(page)) assert.match(t, /^\w+ \u2014 Set 200 minutes$/);
    assert.equal(await saveButton(page).isDisabled(), true);
    await page.clock.runFor(1000);
    assert.deepEqual(log.names().filter((n) => n === 'rotation_units'), [], 'no units for a card that cannot play');

    // Another bench player takes the minute: the card differs from the staff's and can play.
    const benchman = rows.find((r, i) => i >= 5 && r.minutes > 0 && r.minutes < 40)!;
    await page.getByRole('button', { name: `${benchman.name}: more minutes` }).click();
    await page.locator('.rotation-minutes', { hasText: '200 / 200' }).waitFor();
    await page.clock.runFor(179);
    assert.deepEqual(log.names().filter((n) => n === 'rotation_units'), [], 'nothing before 180 ms');
    const asked = page.waitForRequest((r) => r.url().includes('/invoke/rotation_units'));
    await page.clock.runFor(1);
    await asked;
    await page.waitForFunction(() => !document.querySelector('.rotation-units .stat')?.textContent?.includes('\u2014'));
    await page.clock.runFor(2000);
    const calls = log.calls.filter((c) => c.command === 'rotation_units');
    assert.equal(calls.length, 1);
    const expected = setMinutes(setMinutes(takeCard(staff.card, staff.players), 0, starter.minutes - 1), rows.indexOf(benchman), benchman.minutes + 1);
    assert.deepEqual((calls[0]!.args as { card: Card }).card, expected);
    assert.equal(await saveButton(page).isEnabled(), true);
    log.stop();
    await page.clock.resume();
  });

  test('a saved rotation is what the game then answers, and handing it back gives the staff card', async () => {
    const { page } = app;
    const working = await shownCard(page, staff);
    await saveButton(page).click();
    await page.locator('.toast', { hasText: 'Rotation saved' }).waitFor();
    const saved = await value<RotationView>(app, 'rotation');
    assert.equal(saved.custom, true);
    assert.deepEqual(takeCard(saved.card, saved.players), working);
    assert.equal(await saveButton(page).isDisabled(), true, 'saved: nothing left to save');

    await pickOption(page, 'Use Staff Rotation');
    await page.locator('.toast', { hasText: 'Staff controls the rotation' }).waitFor();
    const reset = await value<RotationView>(app, 'rotation');
    assert.equal(reset.custom, false);
    assert.deepEqual(reset.card, reset.auto);
    assert.deepEqual(await shownCard(page, reset), takeCard(reset.auto, reset.players));
    await closeToasts(page);
  });

  test('a swap: the starter and a player out of the rotation change places, the minutes stay with the slot', async () => {
    const { page } = app;
    const rows = await readBoard(page);
    const out = rows.findIndex((r) => r.slot === '\u2014');
    assert.ok(out > 0, 'the staff leaves someone out of the rotation');
    const starter = rows[4]!;
    const newcomer = rows[out]!;
    await page.getByRole('button', { name: `Swap ${starter.name}` }).click();
    await page.locator('.rb-group-label', { hasText: 'OVR at · to C' }).waitFor({ state: 'attached' });
    await page.getByRole('button', { name: `Swap in ${newcomer.name}` }).click();
    const after = await readBoard(page);
    assert.deepEqual(after[4], { slot: 'C', name: newcomer.name, minutes: starter.minutes });
    assert.deepEqual(after.find((r) => r.name === starter.name), { slot: '\u2014', name: starter.name, minutes: 0 });
    await page.locator('.detail .rotation-panel-name', { hasText: newcomer.name }).waitFor();
    await pickOption(page, 'Discard Changes');
    assert.deepEqual(await shownCard(page, staff), takeCard(staff.card, staff.players));

    // From the panel: the best other player at his spot takes the selected player's slot.
    await page.getByRole('button', { name: `Inspect ${rows[0]!.name}` }).click();
    const alt = page.locator('.rotation-alts button').first();
    const altName = (await alt.locator('.rotation-alt-name').textContent())!;
    const altSlot = rows.findIndex((r) => r.name === altName);
    await alt.click();
    const swapped = await readBoard(page);
    assert.equal(swapped[0]!.name, altName);
    assert.equal(swapped[0]!.minutes, rows[0]!.minutes, 'the minutes stay with the slot');
    if (altSlot < 5) assert.equal(swapped[altSlot]!.name, rows[0]!.name);
    else assert.ok(swapped.some((r, i) => i >= 5 && r.name === rows[0]!.name && r.minutes === rows[altSlot]!.minutes));
    await pickOption(page, 'Discard Changes');
  });

  test('Fit to 200 scales the minutes back within the cap', async () => {
    const { page } = app;
    const rows = await readBoard(page);
    for (const r of rows.slice(5).filter((x) => x.minutes > 0 && x.minutes <= 36)) {
      await page.getByRole('button', { name: `${r.name}: more minutes` }).click({ modifiers: ['Shift'] });
    }
    const before = await shownCard(page, staff);
    assert.ok(before.minutes.reduce((a, m) => a + m, 0) > 200);
    await page.locator('.rotation-minutes', { hasText: 'over' }).waitFor();
    await pickOption(page, 'Fit to 200');
    await page.locator('.rotation-minutes', { hasText: '200 / 200' }).waitFor();
    const fitted = await shownCard(page, staff);
    assert.deepEqual(fitted, fitCard(before));
    assert.ok(fitted.minutes.every((m) => m <= 40));
  });

  test('leaving with unsaved minutes asks first: Stay keeps them, Leave drops them', async () => {
    const { page } = app;
    const edited = await shownCard(page, staff);
    const nav = page.locator('nav.side-nav');
    await nav.getByRole('button', { name: /^Home/ }).click();
    const dialog = page.getByRole('dialog', { name: 'Leave without saving?' });
    await dialog.waitFor();
    await screenshot(page, 'rotation-leave');
    await dialog.getByRole('button', { name: 'Stay' }).click();
    await dialog.waitFor({ state: 'detached' });
    assert.deepEqual(await shownCard(page, staff), edited);

    await nav.getByRole('button', { name: /^Strategy/ }).click();
    await dialog.getByRole('button', { name: 'Leave' }).click();
    await page.getByRole('heading', { name: 'Strategy', exact: true }).waitFor();
    await openRotation(page);
    assert.deepEqual(await shownCard(page, staff), takeCard(staff.card, staff.players), 'the edits went with the view');
    // Nothing unsaved now: the navigation moves at once.
    await nav.getByRole('button', { name: /^Home/ }).click();
    await page.getByRole('heading', { name: 'Home', exact: true }).waitFor();
    assert.equal(await dialog.count(), 0);
  });
});
