// From the main menu to a chosen program and back, as a user does it: a league made from a
// shipped universe, a program taken over, the save continued, loaded and deleted; a file that
// holds no game listed as damaged, deleted and its name used again.
import assert from 'node:assert/strict';
import { existsSync, utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import { openApp, type AppPage } from './support/app-page.ts';
import { screenshot } from './support/screenshot.ts';

// A save of The Fifty made from the menu's New Game, named in the name field and started with
// Enter; it opens on program choice.
async function newFiftySave(page: Page, name: string): Promise<void> {
  await page.getByRole('button', { name: 'New Game' }).click();
  await page.locator('.setup-universes tr', { hasText: 'The Fifty' }).click();
  await page.locator('aside.detail').getByText('The Fifty').waitFor();
  await page.getByLabel('Save name').fill(name);
  await page.getByLabel('Save name').press('Enter');
  await page.getByRole('heading', { name: 'Choose a Program' }).waitFor({ timeout: 60_000 });
}

describe('a new game from the main menu', { timeout: 240_000 }, () => {
  let app: AppPage;

  before(async () => {
    app = await openApp();
  });

  after(async () => {
    await app?.close();
  });

  test('an empty library offers only New Game, as the primary button', async () => {
    const { page } = app;
    const newGame = page.getByRole('button', { name: 'New Game' });
    await newGame.waitFor();
    assert.match((await newGame.getAttribute('class')) ?? '', /btn-primary/);
    assert.equal(await page.getByRole('button', { name: 'Continue' }).count(), 0);
    assert.equal(await page.locator('.save-list').count(), 0);
    // The pennant wall hangs empty while its command is not there.
    await page.locator('.pennant-wall .pennant-empty').waitFor();
  });

  test('League Setup makes a save of a shipped universe and program choice takes a school', async () => {
    const { page } = app;
    await page.getByRole('button', { name: 'New Game' }).click();
    await page.getByRole('heading', { name: 'League Setup' }).waitFor();
    await page.locator('.setup-universes tr', { hasText: 'The Fifty' }).click();
    const pane = page.locator('aside.detail');
    await pane.getByText('The Fifty').waitFor();
    assert.match(await pane.locator('dl.kv').innerText(), /Schools\s+50/);
    // Fifty schools cannot fill 68: the field falls to 32.
    assert.match(await pane.locator('dl.kv').innerText(), /Field\s+32/);
    const start = page.getByRole('button', { name: 'Start Game' });
    assert.equal(await start.isDisabled(), true, 'no save name yet');
    await page.getByLabel('Save name').fill('  Fifty League ');
    await start.click();

    await page.getByRole('heading', { name: 'Choose a Program' }).waitFor({ timeout: 60_000 });
    assert.equal(await page.locator('.page-header .eyebrow').first().textContent(), 'Fifty League');
    await page.getByText('50 programs').waitFor();
    // Each row's swatch stands beside the school, not on a line of its own above it.
    const cell = page.locator('main table.dt tbody tr').first().locator('.cell-school');
    const [swatch, name] = await Promise.all([cell.locator('.school-swatch').boundingBox(), cell.locator('b').boundingBox()]);
    assert.ok(swatch && name);
    assert.ok(swatch.x + swatch.width <= name.x, 'the swatch is left of the school');
    assert.ok(swatch.y < name.y + name.height && name.y < swatch.y + swatch.height, "the swatch is on the school's line");
    // The school's band heads the pane, reaching its edges in a window of 1360 px or less.
    const heroEdges = async (p: Page) => {
      const pane = (await p.locator('.detail').first().boundingBox())!;
      const hero = (await p.locator('.program-hero').boundingBox())!;
      const full = Math.abs(hero.width - pane.width + 1) <= 1.5 && Math.abs(hero.y - pane.y) <= 1;
      return full === p.viewportSize()!.width <= 1360 ? [] : [`hero ${hero.width.toFixed(0)} px in a ${pane.width.toFixed(0)} px pane`];
    };
    await screenshot(page, 'program-choice', { check: heroEdges });
    // The initial split totals 100: the names are all that is missing.
    const ratings = page.locator('.section', { hasText: 'Your ratings' });
    await ratings.getByText('0 to place').waitFor();
    const take = page.getByRole('button', { name: /^Take Over / });
    assert.equal(await take.isDisabled(), true);
    await page.getByLabel('First name').fill('Pat');
    await page.getByLabel('Last name').fill('Page');
    assert.equal(await take.isDisabled(), false);
    // Raising one rating without lowering another is over by what was added.
    for (let i = 0; i < 6; i++) await page.getByRole('button', { name: 'More recruiting' }).click();
    await ratings.getByText('6 over').waitFor();
    assert.equal(await take.isDisabled(), true);
    for (let i = 0; i < 6; i++) await page.getByRole('button', { name: 'Less scouting' }).click();
    await ratings.getByText('0 to place').waitFor();

    // Searching by a school's town and taking the program selected.
    const first = page.locator('table.dt tbody tr').first();
    const school = (await first.locator('b').first().innerText()).trim();
    await first.click();
    await page.locator('.program-hero .program-school', { hasText: school }).waitFor();
    await page.locator('aside.detail').getByText('Facilities').waitFor();
    await page.getByRole('button', { name: `Take Over ${school}` }).click();

    // The in-game shell opens on the season preview with the school in the sidebar.
    await page.locator('.sidebar .team-block .school', { hasText: school }).waitFor();
    assert.match((await page.locator('.page-header .eyebrow').first().textContent()) ?? '', /^\d{4} · Preseason$/);
  });

  test('the menu continues the save, previews and loads it, and deletes it after confirming', async () => {
    const { page } = app;
    await page.getByRole('button', { name: 'Main Menu' }).click();
    const cont = page.locator('.menu-continue');
    await cont.getByText('Fifty League').waitFor();
    await cont.getByRole('button', { name: 'Continue' }).click();
    await page.locator('.sidebar .side-nav, .top-nav').first().waitFor();
    await page.getByRole('button', { name: 'Main Menu' }).click();

    // A second save without a program: it becomes the newest and opens on program choice.
    // Saves are ordered by their file's time in whole seconds, so the second is made in a
    // later second than the first was last written (when it closed).
    await page.waitForTimeout(1100);
    await newFiftySave(page, 'Second');
    await page.getByRole('button', { name: 'Main Menu' }).click();

    await page.locator('.menu-continue').getByText('Second').waitFor();
    const items = page.locator('.save-list > button');
    assert.deepEqual(
      (await items.locator('b').allInnerTexts()).map((t) => t.trim()),
      ['Second', 'Fifty League'],
      'newest first',
    );
    await items.filter({ hasText: 'Second' }).click();
    const preview = page.getByRole('region', { name: 'Second preview' });
    assert.match(await preview.innerText(), /School\s+Not chosen yet/);
    assert.doesNotMatch(await preview.innerText(), /Conference/);
    await items.filter({ hasText: 'Fifty League' }).click();
    const loaded = page.getByRole('region', { name: 'Fifty League preview' });
    assert.match(await loaded.innerText(), /Universe\s+The Fifty/);
    assert.match(await loaded.innerText(), /Current phase\s+Preseason/);
    await loaded.getByRole('button', { name: 'Load game' }).click();
    await page.locator('.sidebar .side-nav, .top-nav').first().waitFor();
    await page.getByRole('button', { name: 'Main Menu' }).click();

    await page.locator('.save-list > button', { hasText: 'Second' }).click();
    await page.getByRole('region', { name: 'Second preview' }).getByRole('button', { name: 'Delete save' }).click();
    const dialog = page.getByRole('dialog', { name: 'Delete save' });
    await dialog.getByRole('heading', { name: 'Delete “Second”?' }).waitFor();
    await dialog.getByText('This will permanently delete this save and all its progress. This cannot be undone.').waitFor();
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    assert.equal(await page.locator('.save-list > button').count(), 2);
    await page.getByRole('region', { name: 'Second preview' }).getByRole('button', { name: 'Delete save' }).click();
    await page.getByRole('dialog', { name: 'Delete save' }).getByRole('button', { name: 'Delete save' }).click();
    await page.getByRole('dialog', { name: 'Delete save' }).waitFor({ state: 'detached' });
    assert.deepEqual((await page.locator('.save-list > button b').allInnerTexts()).map((t) => t.trim()), ['Fifty League']);
    const saves = await app.call('listSaves');
    assert.ok(saves.ok);
    assert.deepEqual((saves.value as Array<{ id: string }>).map((s) => s.id), ['fifty-league']);
  });

  test('a file that holds no game is listed as damaged, deleted from the menu, and its name used again', async () => {
    const { page } = app;
    // An empty file, newer than the save beside it: it must not be the one to continue.
    const file = join(app.game.dataFolder, 'com.quillabend.cbb', 'saves', 'wreck.sqlite');
    writeFileSync(file, '');
    const later = Date.now() / 1000 + 3600;
    utimesSync(file, later, later);
    await app.reload();

    const items = page.locator('.save-list > button');
    const wreck = items.filter({ hasText: 'wreck' });
    await wreck.waitFor();
    assert.deepEqual(
      (await items.allInnerTexts()).map((t) => t.split('\n')[0]?.trim()),
      ['wreck', 'Fifty League'],
      'newest first, the damaged file among the saves',
    );
    assert.equal((await wreck.locator('.muted').textContent())?.trim(), 'Damaged: it holds no game');
    assert.equal(await page.locator('.menu-continue .title').textContent(), 'Fifty League', 'Continue passes over it');
    // The damaged row keeps the other rows' size.
    const [damagedBox, saveBox] = await Promise.all([wreck.boundingBox(), items.filter({ hasText: 'Fifty League' }).boundingBox()]);
    assert.ok(damagedBox && saveBox);
    assert.equal(damagedBox.height, saveBox.height);
    assert.equal(damagedBox.width, saveBox.width);

    await wreck.click();
    const preview = page.getByRole('region', { name: 'wreck preview' });
    assert.match(await preview.innerText(), /Damaged\s+it holds no game/);
    assert.equal(await preview.getByRole('button', { name: 'Load game' }).count(), 0, 'nothing to open');
    await screenshot(page, 'main-menu-damaged-save');

    await preview.getByRole('button', { name: 'Delete save' }).click();
    const dialog = page.getByRole('dialog', { name: 'Delete save' });
    await dialog.getByRole('heading', { name: 'Delete “wreck”?' }).waitFor();
    await dialog.getByRole('button', { name: 'Delete save' }).click();
    await dialog.waitFor({ state: 'detached' });
    assert.deepEqual((await items.locator('b').allInnerTexts()).map((t) => t.trim()), ['Fifty League']);
    assert.equal(existsSync(file), false);

    // The name is free: a new save takes it.
    await newFiftySave(page, 'Wreck');
    const saves = await app.call('listSaves');
    assert.ok(saves.ok);
    assert.deepEqual(
      (saves.value as Array<{ id: string; name?: string; damaged?: string }>).map((s) => [s.id, s.name, s.damaged]),
      [
        ['wreck', 'Wreck', undefined],
        ['fifty-league', 'Fifty League', undefined],
      ],
    );
  });
});
