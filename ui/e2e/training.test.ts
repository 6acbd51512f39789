// Preseason training in a real save: the table of trainable players, a pick chosen and spent
// with its toast, the picks left going down, and a refusal shown under the button; and, in the
// same first preseason, the finances before any books have closed.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { RosterView } from '../src/api/season_views.ts';
import type { TrainingPicks } from '../src/api/index.ts';
import { failOnce } from './support/channel.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as answer } from './support/page-helpers.ts';

const tile = (page: Page, label: string) =>
  page.locator('.roster-main .stat', { has: page.locator('.label', { hasText: new RegExp(`^${label}$`) }) }).locator('.value');
const ratingTile = (page: Page, label: string) => page.locator(`.detail .rating-tile-groups button[title="${label}"]`);
const trainButton = (page: Page) => page.locator('.detail .train-foot .btn-primary');

describe('training', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let roster: RosterView;
  let picks: TrainingPicks;

  before(async () => {
    app = await openScenario('preseason', { viewport: { width: 1280, height: 800 } });
    roster = await answer<RosterView>(app, 'roster', [app.scenario.programId]);
    picks = await answer<TrainingPicks>(app, 'training');
    await app.page.locator('nav.side-nav').getByRole('button', { name: /^Training/ }).click();
    await app.page.locator('.training-table').waitFor({ timeout: 30_000 });
  });

  after(async () => {
    await app?.close();
  });

  test('the table lists the trainable players, the first chosen, and the tiles count the picks', async () => {
    const { page } = app;
    assert.equal(await page.locator('.page-header h1').first().textContent(), 'Training');
    const trainable = roster.players.filter((p) => p.class !== 'IN');
    assert.equal(await page.locator('.training-table tbody tr').count(), trainable.length);
    assert.ok(picks.max > picks.used, 'the scenario has picks to spend');
    assert.equal(await tile(page, 'Picks left').innerText(), String(picks.max - picks.used));
    assert.equal(await trainButton(page).innerText(), 'Pick a Rating');
    assert.equal(await trainButton(page).isDisabled(), true);
    await screenshot(page, 'training');
  });

  test('a pick toasts its gain, marks the rating and spends a pick; choosing twice clears it', async () => {
    const { page } = app;
    const name = (await page.locator('.detail .player-card-name').innerText()).trim();
    await ratingTile(page, 'Three').click();
    assert.equal(await trainButton(page).innerText(), 'Train Three');
    await ratingTile(page, 'Three').click();
    assert.equal(await trainButton(page).innerText(), 'Pick a Rating');
    await ratingTile(page, 'Three').click();
    await trainButton(page).click();

    const toast = page.locator('.toast', { has: page.locator('.toast-title', { hasText: /^Three / }) });
    await toast.waitFor();
    const title = await toast.locator('.toast-title').innerText();
    assert.match(title, /^Three (\+\d+|\u2212\d+)$/);
    assert.equal(await toast.locator('.toast-body').innerText(), name);
    assert.equal(await toast.evaluate((el) => el.classList.contains('toast-good')), !title.includes('+0') && title.includes('+'));

    const now = await answer<TrainingPicks>(app, 'training');
    assert.equal(now.used, picks.used + 1);
    await page.waitForFunction((left) => document.querySelector('.roster-main .stat .value')?.textContent === String(left), now.max - now.used);
    await ratingTile(page, 'Three').and(page.locator('.done')).waitFor();
    assert.equal(await ratingTile(page, 'Three').isDisabled(), true);
    // The ratings columns give way in a narrow table; the mark is there all the same.
    await page.locator('.training-table tbody tr[aria-selected="true"] .trained-cell[title^="Three trained "]').waitFor({ state: 'attached' });
  });

  test('a refusal shows under the button', async () => {
    const { page } = app;
    const left = Number(await tile(page, 'Picks left').innerText());
    if (left === 0) return;
    await failOnce(page, 'train', 'no training picks left');
    await ratingTile(page, 'Stamina').click();
    await trainButton(page).click();
    const error = page.locator('.detail .train-foot .error', { hasText: 'no training picks left' });
    await error.waitFor();
    const [line, button] = [await error.boundingBox(), await trainButton(page).boundingBox()];
    assert.ok(line && button && line.y >= button.y + button.height, `the refusal at ${line?.y} sits below the button ending at ${button ? button.y + button.height : '?'}`);
    await screenshot(page, 'training-picked');
  });

  test('finances before the first books: the reserves alone above the facilities, staff and boosters', async () => {
    const { page } = app;
    await page.locator('nav.side-nav').getByRole('button', { name: /^Finances/ }).click();
    await page.locator('.finances').waitFor({ timeout: 30_000 });
    const reserves = page.locator('.finances > .tiles .stat');
    assert.equal(await reserves.count(), 1);
    assert.equal(await reserves.locator('.label').textContent(), 'Reserves');
    assert.equal(await reserves.locator('.sub').textContent(), 'First books close after the season');
    const sections = await page.locator('.finances .section-head > .eyebrow').allTextContents();
    assert.deepEqual(sections, ['Facilities', 'Staff', 'Boosters']);
  });
});
