// A league whose names are markup, imported through the page and played into the shell: on
// League Setup, program choice, the shell's sidebar and the main menu every name shows as the
// text it is, and none of it runs.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { openApp, type AppPage } from './support/app-page.ts';
import { assertNoMarkupRan, assertShowsText, importMarkupUniverse, MARKUP } from './support/markup-universe.ts';
import { screenshot } from './support/screenshot.ts';

const startsWith = (text: string) => new RegExp(`^${text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}`);

describe('names that are markup show as text', { timeout: 240_000 }, () => {
  let app: AppPage;

  before(async () => {
    app = await openApp();
  });

  after(async () => {
    await app?.close();
  });

  test('League Setup lists the universe, its conferences and its schools as text', async () => {
    const { page } = app;
    await page.getByRole('button', { name: 'New Game' }).click();
    await page.getByRole('heading', { name: 'League Setup' }).waitFor();
    await importMarkupUniverse(page);
    await assertShowsText(page.locator('.setup-universes tr.selected'), MARKUP.universe, 'the universe list');

    await page.getByRole('group', { name: 'Setup' }).getByRole('button', { name: 'Conferences' }).click();
    const confs = page.getByRole('group', { name: 'Conferences' });
    await assertShowsText(confs, MARKUP.conference, 'the conference list');
    await assertShowsText(confs, MARKUP.conferenceName, 'the conference list');
    await confs.getByRole('button', { name: startsWith(MARKUP.conference) }).click();
    const table = page.locator('.realign table');
    await assertShowsText(table, MARKUP.school, 'the members table');
    await assertShowsText(table, MARKUP.nickname, 'the members table');
    await page.getByRole('button', { name: `Edit ${MARKUP.school}` }).click();
    const edit = page.getByRole('dialog', { name: `Edit ${MARKUP.school}` });
    await assertShowsText(edit.locator('.setup-modal-title'), MARKUP.school, 'the program dialog');
    await assertNoMarkupRan(page, 'League Setup');
    await edit.getByRole('button', { name: 'Cancel' }).click();
  });

  test('program choice shows the save, the school, its nickname and conference as text', async () => {
    const { page } = app;
    await page.getByLabel('Save name').fill(MARKUP.save);
    await page.getByRole('button', { name: 'Start Game' }).click();
    await page.getByRole('heading', { name: 'Choose a Program' }).waitFor({ timeout: 60_000 });
    assert.equal(await page.locator('.page-header .eyebrow').first().textContent(), MARKUP.save);

    const hero = page.locator('.program-hero');
    await hero.locator('.program-school').getByText(MARKUP.school, { exact: true }).waitFor();
    assert.deepEqual(await hero.locator('span').allTextContents(), [MARKUP.conference, MARKUP.school, MARKUP.nickname]);
    const row = page.locator('main table.dt tbody tr.selected');
    await assertShowsText(row, MARKUP.school, 'the program table');
    await assertShowsText(row, MARKUP.nickname, 'the program table');
    await assertShowsText(row, MARKUP.conference, 'the program table');
    // The conference filter offers the abbreviation as text too.
    await page.locator('.toolbar').getByRole('button', { name: 'Conference', exact: true }).click();
    await page.getByRole('option', { name: startsWith(MARKUP.conference) }).waitFor();
    await page.keyboard.press('Escape');
    await page.getByRole('searchbox', { name: 'Search schools' }).fill('State');
    await page.getByText('1 program', { exact: true }).waitFor();
    await screenshot(page, 'markup-program-choice');
    await assertNoMarkupRan(page, 'program choice');

    await page.getByLabel('First name').fill('Pat');
    await page.getByLabel('Last name').fill('Page');
    await page.getByRole('button', { name: `Take Over ${MARKUP.school}` }).click();
  });

  test("the shell's sidebar names the school, nickname and conference as text", async () => {
    const { page } = app;
    const block = page.locator('.sidebar .team-block');
    await block.locator('.school').getByText(MARKUP.school, { exact: true }).waitFor({ timeout: 60_000 });
    assert.equal(await block.locator('.school').textContent(), MARKUP.school);
    assert.equal(await block.locator('.nickname').textContent(), MARKUP.nickname);
    assert.equal(await block.locator('.conf').textContent(), MARKUP.conference);
    await assertNoMarkupRan(page, 'the shell');
    await screenshot(page, 'markup-shell');
  });

  test('the roster, the hover preview and the player page name the school as text', async () => {
    const { page } = app;
    await page.locator('nav.side-nav').getByRole('button', { name: 'Roster' }).click();
    const link = page.locator('.dt tbody tr').first().locator('button.player-link').first();
    await link.waitFor();
    await link.hover();
    const card = page.locator('.player-mini-profile');
    await assertShowsText(card, MARKUP.school, 'the hover preview');
    await link.click();
    const dialog = page.getByRole('dialog');
    await assertShowsText(dialog, MARKUP.school, 'the player page');
    await assertShowsText(dialog, MARKUP.nickname, 'the player page');
    await assertShowsText(dialog, MARKUP.conference, 'the player page');
    await assertNoMarkupRan(page, 'the roster and the player page');
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });

    await page.locator('nav.side-nav').getByRole('button', { name: 'Stats' }).click();
    await page.getByRole('heading', { name: 'Stats' }).waitFor();
    await assertNoMarkupRan(page, 'the stats');
  });

  test('the main menu shows the save, its school, conference and universe as text', async () => {
    const { page } = app;
    await page.getByRole('button', { name: 'Main Menu' }).click();
    await assertShowsText(page.locator('.menu-continue'), MARKUP.save, 'the continue card');
    await page.locator('.save-list > button').filter({ hasText: MARKUP.save }).click();
    const preview = page.getByRole('region', { name: `${MARKUP.save} preview` });
    await assertShowsText(preview, `${MARKUP.school} ${MARKUP.nickname}`, 'the save preview');
    await assertShowsText(preview, MARKUP.conferenceName, 'the save preview');
    await assertShowsText(preview, MARKUP.universe, 'the save preview');
    await assertNoMarkupRan(page, 'the main menu');
  });
});
