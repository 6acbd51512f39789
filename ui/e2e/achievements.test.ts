// The achievements dialog of the main menu against the real game: with nothing unlocked yet
// it lists all 25 in their order, none dated, and closes again.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { openApp, type AppPage } from './support/app-page.ts';
import { screenshot } from './support/screenshot.ts';

describe('the achievements dialog', { timeout: 120_000 }, () => {
  let app: AppPage;

  before(async () => {
    app = await openApp();
  });

  after(async () => {
    await app?.close();
  });

  test('lists every achievement, locked, and closes with Escape', async () => {
    const { page } = app;
    await page.getByRole('button', { name: 'Achievements' }).click();
    const dialog = page.locator('.achievements-dialog');
    await dialog.getByText('0 of 25').waitFor();
    // The count stands clear of the close button in the corner.
    const [count, close] = await Promise.all([
      dialog.getByText('0 of 25').boundingBox(),
      dialog.getByRole('button', { name: 'Close' }).boundingBox(),
    ]);
    assert.ok(count && close);
    const apart = count.x + count.width <= close.x || count.y + count.height <= close.y || close.y + close.height <= count.y;
    assert.ok(apart, `the count ${JSON.stringify(count)} overlaps the close button ${JSON.stringify(close)}`);
    await screenshot(page, 'achievements');
    const rows = dialog.locator('ul.achievements li');
    assert.equal(await rows.count(), 25);
    assert.equal(await dialog.locator('li.unlocked').count(), 0);
    assert.match(await rows.first().innerText(), /Tip-Off\s+Win a game/);
    assert.match(await rows.last().innerText(), /Lifer\s+Coach twenty seasons at one program/);
    assert.equal(await dialog.getByRole('meter', { name: 'Unlocked' }).getAttribute('aria-valuemax'), '25');
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
  });
});
