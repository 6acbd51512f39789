// The Settings dialog and the display keys in the page: each preference stored where it belongs
// and still in force after the page is loaded again.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { openApp, type AppPage } from './support/app-page.ts';

describe('settings and display preferences', { timeout: 120_000 }, () => {
  let app: AppPage;

  before(async () => {
    app = await openApp();
    await app.page.getByRole('button', { name: 'New Game' }).waitFor();
  });

  after(async () => {
    await app?.close();
  });

  const settingsFile = async () => {
    const out = await app.call('getSettings');
    assert.ok(out.ok, JSON.stringify(out));
    return out.value as { fullscreen: boolean; reduce_motion: boolean };
  };
  const rootZoom = () => app.page.evaluate(() => document.documentElement.style.zoom);
  const motion = () => app.page.evaluate(() => document.documentElement.dataset.motion ?? null);
  const stored = (key: string) => app.page.evaluate((k) => localStorage.getItem(k), key);

  test('the dialog writes each preference, and two switches flipped together both hold', async () => {
    const { page } = app;
    await page.getByRole('button', { name: 'Settings' }).click();
    const dialog = page.getByRole('dialog', { name: 'Settings' });
    await dialog.getByText('Quillabend: College Basketball 0.1.0').waitFor();
    const fullscreen = dialog.locator('.setting', { hasText: 'Fullscreen' }).getByRole('switch');
    const reduce = dialog.locator('.setting', { hasText: 'Reduce motion' }).getByRole('switch');
    await dialog.getByText('Follows your system').waitFor();
    await page.waitForFunction(() => !document.querySelector('.settings-dialog [role=switch][disabled]'));
    // Slow writes, so the second switch is flipped while the first is still being written.
    await page.route('**/invoke/set_settings', async (route) => {
      await new Promise((r) => setTimeout(r, 300));
      await route.continue();
    });
    await fullscreen.click();
    await reduce.click();
    await dialog.getByText('Animations skip to the end').waitFor();
    await page.waitForFunction(() => document.documentElement.dataset.motion === 'reduce');
    assert.deepEqual(await settingsFile(), { fullscreen: true, reduce_motion: true });
    await page.unroute('**/invoke/set_settings');

    await dialog.getByRole('group', { name: 'Navigation position' }).getByRole('button', { name: 'Top' }).click();
    await dialog.getByRole('group', { name: 'Game Day speed' }).getByRole('button', { name: 'Fast' }).click();
    await dialog.locator('.setting', { hasText: 'Hints' }).getByRole('switch').click();
    await dialog.getByRole('button', { name: 'Larger' }).click();
    assert.equal(await stored('quillabend.navigationPosition'), 'top');
    assert.equal(await stored('gameday.speed'), 'fast');
    assert.equal(await stored('hints.off'), '1');
    assert.equal(await stored('quillabend.uiScale'), '1.15');
    assert.equal(await rootZoom(), '1.15');
    await dialog.getByRole('button', { name: 'Close' }).click();
  });

  test('the scale keys step and reset the scale, held at the ends', async () => {
    const { page } = app;
    await page.keyboard.press('Control+=');
    await page.keyboard.press('Control+=');
    await page.keyboard.press('Control+=');
    assert.equal(await rootZoom(), '1.3');
    // The buttons follow the scale through its event, on the next render.
    await page.locator('.menu-foot .scale-percent', { hasText: '130%' }).waitFor();
    await page.locator('.menu-foot button[aria-label=Larger]:disabled').waitFor();
    await page.keyboard.press('Control+0');
    assert.equal(await rootZoom(), '');
    await page.keyboard.press('Control+-');
    assert.equal(await rootZoom(), '0.9');
    assert.equal(await stored('quillabend.uiScale'), '0.9');
  });

  test('F11 flips fullscreen in the settings file', async () => {
    const { page } = app;
    assert.equal((await settingsFile()).fullscreen, true);
    await page.keyboard.press('F11');
    await page.waitForFunction(async () => true);
    for (let i = 0; i < 50 && (await settingsFile()).fullscreen; i++) await page.waitForTimeout(50);
    assert.deepEqual(await settingsFile(), { fullscreen: false, reduce_motion: true });
  });

  test('Open Saves Folder where no file manager can be started says where the folder is', async (t) => {
    const { page } = app;
    // Where a file manager exists the folder simply opens, and there is nothing to tell.
    const probe = await app.call('openFolder', ['saves']);
    if (probe.ok) return t.skip('a file manager opens folders on this machine');
    await page.getByRole('button', { name: 'Settings' }).click();
    const dialog = page.getByRole('dialog', { name: 'Settings' });
    await dialog.getByRole('button', { name: 'Open Saves Folder' }).click();
    const folder = join(app.game.dataFolder, 'com.quillabend.cbb', 'saves');
    await dialog.locator('.error').getByText(`Open the folder yourself: ${folder}`, { exact: true }).waitFor();
    await dialog.getByRole('button', { name: 'Close' }).click();
  });

  test('after the page loads again every preference is still in force', async () => {
    const { page } = app;
    await app.reload();
    await page.getByRole('button', { name: 'New Game' }).waitFor();
    assert.equal(await rootZoom(), '0.9');
    await page.waitForFunction(() => document.documentElement.dataset.motion === 'reduce');
    assert.equal(await motion(), 'reduce');
    await page.getByRole('button', { name: 'Settings' }).click();
    const dialog = page.getByRole('dialog', { name: 'Settings' });
    await dialog.getByText('Animations skip to the end').waitFor();
    const pressed = async (group: string) =>
      dialog.getByRole('group', { name: group }).locator('button[aria-pressed=true]').innerText();
    assert.equal(await pressed('Navigation position'), 'Top');
    assert.equal(await pressed('Game Day speed'), 'Fast');
    assert.equal(await dialog.locator('.setting', { hasText: 'Hints' }).getByRole('switch').getAttribute('aria-checked'), 'false');
    assert.equal(await dialog.locator('.setting', { hasText: 'Fullscreen' }).getByRole('switch').getAttribute('aria-checked'), 'false');
    await dialog.locator('.scale-percent', { hasText: '90%' }).waitFor();
  });
});
