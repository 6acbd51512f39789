// The pitch card game on a real save: a pitch played card by card to its end with the keys, its
// count-ups run on the page clock, the dialog that cannot close while the pitch is open, the
// receipt it leaves, reduced motion, and auto-pitch opening straight on the result.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { Pitch } from '../src/api/recruiting.ts';
import { callLog } from './support/channel.ts';
import { skipRecruitingPrimers } from './support/recruiting.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { fits } from './support/fit.ts';
import { screenshot } from './support/screenshot.ts';

const VIEWPORT = { width: 1280, height: 800 };

const dialog = (page: Page) => page.locator('.modal.pitch-dialog');
const cards = (page: Page) => dialog(page).locator('.pitch-card');

// Chooses the first recruit on the board not yet pitched this week and gives his name.
async function chooseUnpitched(page: Page): Promise<string> {
  await page.getByRole('group', { name: 'Recruiting view' }).getByRole('button', { name: 'Board' }).click();
  const row = page.locator('.recruit-table tbody tr:not(.pitched)').first();
  await row.click();
  const name = (await row.locator('.cell-name .name').evaluate((el) => el.firstChild?.textContent ?? '')).trim();
  await page.locator('.detail .recruit-name', { hasText: name }).waitFor();
  await page.locator('.detail .coach-pick').first().waitFor();
  return name;
}

// Presses a key and waits for the pitch answer it asks for.
async function playKey(page: Page, key: string): Promise<Pitch> {
  const answer = page.waitForResponse((r) => r.url().includes('/invoke/pitch_play'));
  await page.keyboard.press(key);
  return (await (await answer).json()) as Pitch;
}

describe('the pitch card game', { timeout: 600_000 }, () => {
  let app: ScenarioPage;

  before(async () => {
    app = await openScenario('recruiting_week_2', {
      viewport: VIEWPORT,
      beforeLoad: async (page) => {
        await skipRecruitingPrimers(page);
        await page.clock.install();
      },
    });
    await app.page.locator('.week-bar').waitFor({ timeout: 60_000 });
  });

  after(async () => {
    await app?.close();
  });

  test('a pitch played to the end with the keys, its count-ups on the clock, then its receipt', async () => {
    const { page } = app;
    const name = await chooseUnpitched(page);
    const coach = (await page.locator('.detail .coach-pick .coach-pick-name').first().evaluate((el) => el.childNodes[1]?.textContent ?? '')).trim();
    const log = await callLog(page);
    await page.keyboard.press('1');
    await page.getByRole('dialog', { name: `Pitch to ${name}` }).waitFor();
    await dialog(page).getByText(`Pitch · ${coach}`).waitFor();
    await dialog(page).getByText('Pick a card').waitFor();
    await dialog(page).getByRole('button', { name: /^End Pitch/ }).waitFor();
    assert.equal(await dialog(page).locator('.stake-value').innerText(), '+0');
    const budget = dialog(page).getByRole('meter', { name: 'Pitch budget' });
    const max = Number(await budget.getAttribute('aria-valuemax'));
    assert.equal(await budget.locator('.pitch-cell').count(), max);
    const hand = await cards(page).count();
    assert.ok(hand >= 1 && hand <= 3, String(hand));
    await cards(page).first().locator('.pc-name').waitFor();
    assert.match(await cards(page).first().locator('.pc-bust-label').innerText(), /^(Safe|Busts|\d+%)$/);

    // Previewing a card forecasts the budget.
    await page.mouse.move(1, 1);
    await cards(page).first().hover();
    await dialog(page).locator('.forecast').waitFor();
    await page.mouse.move(1, 1);
    await dialog(page).locator('.forecast').waitFor({ state: 'detached' });
    await screenshot(page, 'pitch-open');

    // Only 1 to 3 and B act; Enter and Escape do nothing while the pitch is open.
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
    for (const key of ['4', 'Enter', 'Escape']) await page.keyboard.press(key);
    assert.deepEqual(log.names().filter((n) => n.startsWith('pitch_play')), []);
    assert.equal(await dialog(page).count(), 1);

    let pitch = await playKey(page, '1');
    for (let i = 0; pitch.status === 'open' && i < 30; i++) {
      // The stake counts up to the new gain over 450 ms.
      await page.clock.runFor(450);
      await dialog(page).locator('.stake-value', { hasText: `+${pitch.gained}` }).waitFor();
      pitch = await playKey(page, String(Math.min(3, pitch.hand?.length ?? 1)));
    }
    assert.notEqual(pitch.status, 'open');
    await dialog(page).getByRole('button', { name: /^Done/ }).waitFor();
    assert.equal(await cards(page).count(), 0);
    const shown = pitch.status === 'busted' ? pitch.gained : (pitch.result ?? pitch.gained);
    await page.clock.runFor(700);
    const number = pitch.status === 'busted' ? dialog(page).locator('.pitch-result p .num') : dialog(page).locator('.pitch-stamp');
    await number.filter({ hasText: `+${shown}` }).waitFor();
    if (pitch.status === 'busted') await dialog(page).locator('.pitch-stamp', { hasText: 'Busted' }).waitFor();
    else await dialog(page).locator('.pitch-climb').waitFor();
    // Screenshots wait for animation frames, which need the clock running.
    await page.clock.resume();
    await screenshot(page, 'pitch-finished');

    // Enter closes a finished pitch and leaves its receipt in the panel.
    await page.keyboard.press('Enter');
    await dialog(page).waitFor({ state: 'detached' });
    const receipt = page.locator('.detail .receipt');
    await receipt.getByText(`Pitch · ${coach}`).waitFor();
    await receipt.getByText(pitch.status === 'busted' ? 'Busted' : `+${shown} interest`).waitFor();
    await page.locator('.detail').getByText('Pitched this week').waitFor();
    await receipt.scrollIntoViewIfNeeded();
    // Each bar fills its row, and its label stands on one line.
    const labels = async (p: Page) => {
      const heights = await p.locator('.detail .receipt .bar-row > .eyebrow').evaluateAll((els) => els.map((el) => el.getBoundingClientRect().height));
      return heights.filter((h) => h > 20).map((h) => `a receipt label ${h} px high`);
    };
    const bars = fits({ widths: [{ selector: '.detail .receipt .gain-bar', min: 100, max: 400 }] });
    await screenshot(page, 'pitch-receipt', { check: async (p) => [...(await bars(p)), ...(await labels(p))] });
    log.stop();
  });

  test('under reduced motion the numbers land at once', async () => {
    const { page } = app;
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await chooseUnpitched(page);
    await page.locator('.detail .coach-pick:not([disabled])').first().click();
    await dialog(page).waitFor();
    const pitch = await playKey(page, '1');
    // No clock time passes: the stake and the result show their end values.
    if (pitch.status === 'open') {
      await dialog(page).locator('.stake-value', { hasText: `+${pitch.gained}` }).waitFor();
      const banked = await playKey(page, 'b');
      assert.notEqual(banked.status, 'open');
      await dialog(page).locator('.pitch-stamp', { hasText: `+${banked.result ?? banked.gained}` }).waitFor();
    } else {
      await dialog(page).getByRole('button', { name: /^Done/ }).waitFor();
    }
    assert.equal(await dialog(page).locator('.anim-flash').count(), 0);
    await page.keyboard.press('Escape');
    await dialog(page).waitFor({ state: 'detached' });
    await page.emulateMedia({ reducedMotion: 'no-preference' });
  });

  test('with auto-pitch on the dialog opens on the result, and the choice is kept', async () => {
    const { page } = app;
    await chooseUnpitched(page);
    const toggle = page.locator('.detail').getByRole('switch', { name: 'Auto-pitch' });
    await toggle.click();
    assert.equal(await toggle.getAttribute('aria-checked'), 'true');
    assert.equal(await page.evaluate(() => localStorage.getItem('autoPitch')), '1');
    const log = await callLog(page);
    await page.locator('.detail .coach-pick:not([disabled])').first().click();
    await dialog(page).getByRole('button', { name: /^Done/ }).waitFor();
    assert.equal(await cards(page).count(), 0);
    assert.ok(log.names().includes('pitch_auto') && !log.names().includes('pitch_start'), log.names().join(' '));
    await screenshot(page, 'pitch-auto');
    await dialog(page).getByRole('button', { name: /^Done/ }).click();
    await dialog(page).waitFor({ state: 'detached' });
    log.stop();
  });
});
