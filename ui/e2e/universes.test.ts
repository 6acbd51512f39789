// The universe library in League Setup: files imported (a good league, a broken one, one too
// small for any field), and the realignment and program editors with their problem texts.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { openApp, type AppPage } from './support/app-page.ts';
import { screenshot } from './support/screenshot.ts';

const HEADER = 'conference,school,nickname,city,state,lat,lon,prestige,primary,secondary';
const row = (conf: string, school: string, prestige = 50) => `${conf},${school},Owls,Town,IL,40.5,-89.25,${prestige},#112233,#AABBCC`;

// Sixteen schools in two conferences of eight; the first school's name is markup, which must
// show as text.
const goodPrograms = [
  HEADER,
  row('EAST', '<b>Bold</b> College', 90),
  ...Array.from({ length: 7 }, (_, i) => row('EAST', `East ${i + 1}`, 80 - i)),
  ...Array.from({ length: 8 }, (_, i) => row('WEST', `West ${i + 1}`, 60 - i)),
].join('\n');
const goodConferences = 'abbrev,name\nEAST,East League\nWEST,West League\n';
const tenPrograms = [HEADER, ...Array.from({ length: 10 }, (_, i) => row(i < 5 ? 'EAST' : 'WEST', `Small ${i + 1}`))].join('\n');
const badPrograms = `${[HEADER, ...Array.from({ length: 8 }, (_, i) => row('EAST', `Bad ${i + 1}`))].join('\n')}\nEAST,Broken,Owls,Town,IL,40.5,-89.25,50,#12345G,#AABBCC\n`;

const file = (name: string, text: string) => ({ name, mimeType: name.endsWith('.json') ? 'application/json' : 'text/csv', buffer: Buffer.from(text) });

describe('universes in League Setup', { timeout: 240_000 }, () => {
  let app: AppPage;

  before(async () => {
    app = await openApp();
    await app.page.getByRole('button', { name: 'New Game' }).click();
    await app.page.getByRole('heading', { name: 'League Setup' }).waitFor();
    await app.page.getByText('4 universes').waitFor();
  });

  after(async () => {
    await app?.close();
  });

  async function importFiles(name: string, files: ReturnType<typeof file>[]) {
    const { page } = app;
    await page.getByRole('group', { name: 'Setup' }).getByRole('button', { name: 'Universe' }).click();
    await page.getByRole('button', { name: 'Import' }).first().click();
    const dialog = page.getByRole('dialog', { name: 'Import universe' });
    await dialog.getByLabel('Name').fill(name);
    await dialog.locator('input[type=file]').setInputFiles(files);
    for (const f of files) await dialog.locator('.import-files li', { hasText: f.name }).waitFor();
    await dialog.getByRole('button', { name: 'Import', exact: true }).click();
    return dialog;
  }

  test('a good import is listed, selected and told by a toast; its texts show as text', async () => {
    const { page } = app;
    const dialog = await importFiles('Two Leagues', [file('programs.csv', goodPrograms), file('conferences.csv', goodConferences)]);
    await dialog.waitFor({ state: 'detached' });
    await page.locator('.toast', { hasText: 'Universe imported' }).getByText('Two Leagues · 16 schools').waitFor();
    await page.getByText('5 universes').waitFor();
    const selected = page.locator('.setup-universes tr.selected');
    assert.match(await selected.innerText(), /Two Leagues\s+Your files\s+16\s+2/);
    const pane = page.locator('aside.detail');
    await pane.getByText('Two Leagues').waitFor();
    assert.equal(await pane.locator('.setup-problems').count(), 0);

    await page.getByRole('group', { name: 'Setup' }).getByRole('button', { name: 'Conferences' }).click();
    const bold = page.locator('.realign td b', { hasText: '<b>Bold</b> College' });
    await bold.waitFor();
    assert.equal(await page.locator('.realign b b').count(), 0, 'no markup was interpreted');
    // The swatch stands on the school's line, before the name.
    const cell = page.locator('.realign td .cell-school').first();
    const [swatch, name] = await Promise.all([cell.locator('.school-swatch').boundingBox(), cell.locator('b').boundingBox()]);
    assert.ok(swatch && name);
    assert.ok(swatch.x + swatch.width <= name.x, 'the swatch is left of the name');
    assert.ok(swatch.y < name.y + name.height && name.y < swatch.y + swatch.height, 'the swatch is on the name\'s line');
  });

  test('Show Files where no file manager can be started says where the folder is', async (t) => {
    const { page } = app;
    const probe = await app.call('showUniverseFiles', ['builtin']);
    if (probe.ok) return t.skip('a file manager opens folders on this machine');
    await page.getByRole('group', { name: 'Setup' }).getByRole('button', { name: 'Universe' }).click();
    await page.locator('.setup-universes tr', { hasText: 'The Fifty' }).click();
    await page.getByRole('button', { name: 'Show Files' }).click();
    const folder = join(app.game.dataFolder, 'com.quillabend.cbb', 'universes');
    // Told under the toolbar, beside the button.
    await page.locator('main.page > .error').getByText(`Open the folder yourself: ${folder}`, { exact: true }).waitFor();
  });

  test('a broken import names the file and line of its problem and stays open', async () => {
    const { page } = app;
    const dialog = await importFiles('Broken', [file('programs.csv', badPrograms)]);
    await dialog.locator('.error').getByText("programs.csv, line 10: #12345G isn't a #rrggbb color").waitFor();
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await page.getByText('5 universes').waitFor();
  });

  test('ten schools import, but no field fits: the problem keeps Start Game disabled', async () => {
    const { page } = app;
    const dialog = await importFiles('Ten', [file('programs.csv', tenPrograms)]);
    await dialog.waitFor({ state: 'detached' });
    const pane = page.locator('aside.detail');
    await pane.getByText('Ten', { exact: true }).waitFor();
    await pane.locator('.setup-problems').getByText('A field needs at least 16 schools').waitFor();
    assert.match(await pane.locator('dl.kv').innerText(), /Field\s+8/);
    await page.getByLabel('Save name').fill('Tiny');
    assert.equal(await page.getByRole('button', { name: 'Start Game' }).isDisabled(), true);

    // A shipped universe chosen next gets a field it offers, not the 8 left behind.
    await page.locator('.setup-universes tr', { hasText: 'The Fifty' }).click();
    await pane.getByText('The Fifty').waitFor();
    assert.match(await pane.locator('dl.kv').innerText(), /Field\s+32/);
    assert.equal(await pane.locator('.setup-problems').count(), 0);
    assert.equal(await page.getByRole('button', { name: 'Start Game' }).isDisabled(), false);
    await page.getByRole('group', { name: 'Setup' }).getByRole('button', { name: 'Rules' }).click();
    const field = page.getByRole('group', { name: 'Field', exact: true });
    assert.deepEqual(await field.locator('button').allInnerTexts(), ['32', '16']);
    assert.equal(await field.locator('button[aria-pressed=true]').innerText(), '32');
    // Each rule is named once, the slider's too.
    assert.equal(await page.locator('.rules-form').getByText('Conference games', { exact: true }).count(), 1);
    await screenshot(page, 'league-setup-rules');

    await page.getByRole('group', { name: 'Setup' }).getByRole('button', { name: 'Universe' }).click();
    await page.locator('.setup-universes tr').filter({ has: page.locator('b', { hasText: /^Ten$/ }) }).click();
    await pane.getByText('Ten', { exact: true }).waitFor();
    // Deleting a universe of the user's own takes two presses.
    await page.getByRole('button', { name: 'Delete', exact: true }).click();
    await page.getByRole('button', { name: 'Delete Ten' }).click();
    await page.locator('.toast', { hasText: 'Universe deleted' }).waitFor();
    await page.getByText('5 universes').waitFor();
  });

  test('realigning and editing give their problem texts; restoring a program drops the edit', async () => {
    const { page } = app;
    await page.getByRole('group', { name: 'Setup' }).getByRole('button', { name: 'Universe' }).click();
    await page.locator('.setup-universes tr', { hasText: 'Two Leagues' }).click();
    const pane = page.locator('aside.detail');
    await pane.getByText('Two Leagues').waitFor();
    await page.getByRole('group', { name: 'Setup' }).getByRole('button', { name: 'Conferences' }).click();
    const confs = page.getByRole('group', { name: 'Conferences' });

    // Two new conferences are NEW and NEW2.
    await page.getByRole('button', { name: 'New Conference', exact: true }).click();
    await page.getByRole('button', { name: 'New Conference', exact: true }).click();
    assert.deepEqual(await confs.locator('button b').allInnerTexts(), ['EAST', 'WEST', 'NEW', 'NEW2']);
    assert.match(await pane.locator('dl.kv').innerText(), /Universe\s+Two Leagues · realigned/);

    // Moving a school into NEW leaves a conference of one: its size is a problem.
    await confs.getByRole('button', { name: /^WEST/ }).click();
    await page.getByRole('button', { name: 'Move West 1' }).click();
    await page.getByRole('option', { name: /^NEW2/ }).click();
    await pane.locator('.setup-problems').getByText('NEW2 has 1; the minimum is 4').waitFor();
    // Renaming it to an abbreviation in use is another.
    await confs.getByRole('button', { name: /NEW2/ }).click();
    await page.getByLabel('Abbreviation').fill('east');
    await pane.locator('.setup-problems').getByText('Two conferences use east').waitFor();
    assert.equal(await page.getByRole('button', { name: 'Save as Universe' }).isDisabled(), true);
    await page.getByLabel('Abbreviation').fill('');
    await pane.locator('.setup-problems').getByText('Every conference needs an abbreviation and a name').waitFor();
    await pane.locator('.setup-problems').getByText('A conference has 1; the minimum is 4').waitFor();
    await page.getByRole('button', { name: 'Reset' }).click();
    assert.equal(await pane.locator('.setup-problems').count(), 0);
    assert.match(await pane.locator('dl.kv').innerText(), /Universe\s+Two Leagues\n/);

    // A program edit checks every field as it is typed.
    await page.getByRole('button', { name: 'Edit East 1' }).click();
    const edit = page.getByRole('dialog', { name: 'Edit East 1' });
    const field = (label: string) => edit.getByLabel(label, { exact: true });
    await field('School').fill('east 2');
    await field('City').fill(' ');
    await field('Latitude').fill('95');
    await field('Longitude').fill('x');
    await field('Prestige').fill('5.');
    await field('Primary').fill('#12');
    const problems = edit.locator('.setup-problems li');
    assert.deepEqual(await problems.allInnerTexts(), [
      'Missing city',
      'east 2 is already in the universe',
      'Latitude runs −90 to 90',
      'Longitude runs −180 to 180',
      'Prestige runs 0–99',
      'Colors are #rrggbb',
    ]);
    assert.equal(await edit.getByRole('button', { name: 'Save' }).isDisabled(), true);
    await field('School').fill('Eastern Tech');
    await field('City').fill('Peoria');
    await field('Latitude').fill('40.7');
    await field('Longitude').fill('-89.6');
    await field('Prestige').fill('81');
    await field('Primary').fill('#aa0000');
    assert.equal(await problems.count(), 0);
    await edit.getByRole('button', { name: 'Save' }).click();
    await page.locator('.realign td b', { hasText: 'Eastern Tech' }).waitFor();
    assert.match(await pane.locator('dl.kv').innerText(), /Universe\s+Two Leagues · edited/);

    // Restoring every field drops the edit.
    await page.getByRole('button', { name: 'Edit Eastern Tech' }).click();
    const again = page.getByRole('dialog', { name: 'Edit East 1' });
    await again.getByLabel('School', { exact: true }).fill('East 1');
    await again.getByLabel('City', { exact: true }).fill('Town');
    await again.getByLabel('Latitude', { exact: true }).fill('40.5');
    await again.getByLabel('Longitude', { exact: true }).fill('-89.25');
    await again.getByLabel('Prestige', { exact: true }).fill('80');
    await again.getByLabel('Primary', { exact: true }).fill('#112233');
    await again.getByRole('button', { name: 'Save' }).click();
    await page.locator('.realign td b', { hasText: /^East 1$/ }).waitFor();
    assert.match(await pane.locator('dl.kv').innerText(), /Universe\s+Two Leagues\n/);

    // An edit saved as a universe of its own is listed and selected.
    await page.getByRole('button', { name: 'Edit East 1' }).click();
    await page.getByRole('dialog', { name: 'Edit East 1' }).getByLabel('Nickname', { exact: true }).fill('Herons');
    await page.getByRole('dialog', { name: 'Edit East 1' }).getByRole('button', { name: 'Save' }).click();
    await page.getByRole('button', { name: 'Save as Universe' }).click();
    const save = page.getByRole('dialog', { name: 'Save universe' });
    assert.equal(await save.getByLabel('Name').inputValue(), 'Two Leagues Edited');
    await save.getByRole('button', { name: 'Save' }).click();
    await page.locator('.toast', { hasText: 'Universe saved' }).getByText('Two Leagues Edited').waitFor();
    await pane.locator('dl.kv').getByText('Two Leagues Edited', { exact: true }).waitFor();
    await page.getByRole('group', { name: 'Setup' }).getByRole('button', { name: 'Universe' }).click();
    await page.getByText('6 universes').waitFor();
    assert.match(await page.locator('.setup-universes tr.selected').innerText(), /Two Leagues Edited/);
  });
});
