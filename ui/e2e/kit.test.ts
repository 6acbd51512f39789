// The component kit in Chromium: the kit page (built from its own entry, never shipped) with
// the behaviours that need a real browser: keys, focus, timers on the page's clock, layout
// and both reduce-motion rules. Screenshots at two widths go to test-results/kit.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import type { Page } from 'playwright-core';

import { openKitSite, type KitSite } from './support/kit-page.ts';

const shots = fileURLToPath(new URL('../test-results/kit/', import.meta.url));

const text = (page: Page, id: string) => page.locator(`#${id}`).textContent();
const activeLabel = (page: Page) =>
  page.evaluate(() => {
    const el = document.activeElement as HTMLElement | null;
    return el?.getAttribute('aria-label') ?? el?.id ?? el?.textContent ?? null;
  });
const activeOption = (page: Page) => page.locator('.select-pop .select-option.active').textContent();
const isOpen = (page: Page, selector: string) =>
  page.locator(selector).first().evaluate((el) => el.matches(':popover-open'));

async function until(check: () => Promise<boolean>, what: string, ms = 2000): Promise<void> {
  const end = Date.now() + ms;
  while (!(await check())) {
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 10));
  }
}

describe('component kit in the browser', { timeout: 240_000 }, () => {
  let site: KitSite;

  before(async () => {
    site = await openKitSite();
  });

  after(async () => {
    await site?.close();
  });

  test('select: keys, highlight, search, groups and closing', async () => {
    const page = await site.open();
    // Twelve options: no search box; keys move the highlight and Enter picks.
    await page.getByRole('button', { name: 'Twelve options' }).focus();
    await page.keyboard.press('ArrowDown');
    await page.locator('.select-pop').waitFor();
    assert.equal(await page.locator('.select-pop .select-search').count(), 0);
    assert.equal(await activeOption(page), 'Option 3', 'opens on the current option');
    await page.keyboard.press('End');
    assert.equal(await activeOption(page), 'Option 12');
    await page.keyboard.press('PageUp');
    assert.equal(await activeOption(page), 'Option 4');
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowUp');
    assert.equal(await activeOption(page), 'Option 1', 'clamped at the top');
    await page.keyboard.press('PageDown');
    await page.keyboard.press('PageDown');
    assert.equal(await activeOption(page), 'Option 12', 'clamped at the bottom');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');
    await page.locator('.select-pop').waitFor({ state: 'detached' });
    assert.equal(await text(page, 'pick12'), '11');
    assert.equal(await activeLabel(page), 'Twelve options', 'the focus returns to the trigger');

    // Thirteen options: a search box that filters by label and resets the highlight.
    await page.getByRole('button', { name: 'Thirteen options' }).click();
    const search = page.getByRole('textbox', { name: 'Search Thirteen options' });
    await search.waitFor();
    assert.equal(await activeLabel(page), 'Search Thirteen options');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.type('option 1');
    assert.deepEqual(await page.locator('.select-pop .select-option').allTextContents(), [
      'Option 1',
      'Option 10',
      'Option 11',
      'Option 12',
      'Option 13',
    ]);
    assert.equal(await activeOption(page), 'Option 1');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Home'); // in the search box Home moves the caret, not the highlight
    assert.equal(await activeOption(page), 'Option 10');
    await page.keyboard.type('zz');
    assert.equal(await page.locator('.select-pop .select-none').textContent(), 'No matches');
    await page.keyboard.press('Escape');
    await page.locator('.select-pop').waitFor({ state: 'detached' });
    assert.equal(await text(page, 'pick13'), 'null', 'Escape picks nothing');

    // A press outside closes without taking the focus back.
    await page.getByRole('button', { name: 'Thirteen options' }).click();
    await page.locator('.select-pop').waitFor();
    assert.equal(await page.locator('.select-pop .select-search input').inputValue(), '', 'the query starts empty');
    await page.locator('.page-header h1').click();
    await page.locator('.select-pop').waitFor({ state: 'detached' });
    assert.notEqual(await activeLabel(page), 'Thirteen options');

    // Groups get headings where they change; the current option is marked.
    await page.getByRole('button', { name: 'Schools' }).click();
    assert.deepEqual(await page.locator('.select-pop .select-group').allTextContents(), ['Lakeshore', 'Summit']);
    assert.equal(await page.locator('.select-pop [aria-selected="true"] .select-option-text > span').first().textContent(), 'KMU');
    assert.equal(await page.locator('.select-pop [aria-selected="true"] .icon').count(), 1);
    await page.locator('.select-pop .select-option', { hasText: 'Brennan College' }).click();
    assert.equal(await text(page, 'group'), 'l1');
    await page.close();
  });

  test('select inside a dialog: Escape closes only the list', async () => {
    const page = await site.open();
    await page.locator('#open-modal').click();
    await page.getByRole('button', { name: 'Dialog list' }).click();
    await page.locator('.select-pop').waitFor();
    // The list sits above the dialog and its backdrop.
    const [pop, backdrop] = await Promise.all(
      ['.select-pop', '.modal-backdrop'].map((s) => page.locator(s).evaluate((el) => Number(getComputedStyle(el).zIndex))),
    );
    assert.ok(pop! > backdrop!);
    await page.keyboard.press('Escape');
    await page.locator('.select-pop').waitFor({ state: 'detached' });
    assert.equal(await text(page, 'modal-open'), 'open');
    await page.keyboard.press('Escape');
    await page.getByRole('dialog', { name: 'Kit dialog' }).waitFor({ state: 'detached' });
    assert.equal(await text(page, 'modal-open'), 'closed');
    await page.close();
  });

  test('confirm button: arms, confirms, and disarms after 6 s, on Escape, outside or cancel', async () => {
    const page = await site.open({ clock: true });
    const arm = () => page.getByRole('button', { name: 'Sim to end' }).click();
    const go = page.locator('.confirm-go');
    await arm();
    await go.waitFor();
    assert.equal(await page.evaluate(() => document.activeElement?.classList.contains('confirm-go')), true);
    await page.clock.runFor(5_999);
    assert.equal(await go.count(), 1, 'still armed just before 6 s');
    await page.clock.runFor(1);
    await go.waitFor({ state: 'detached' });

    await arm();
    await page.keyboard.press('Escape');
    await go.waitFor({ state: 'detached' });
    await arm();
    await page.locator('.page-header h1').click();
    await go.waitFor({ state: 'detached' });
    await arm();
    await page.getByRole('button', { name: 'Cancel' }).click();
    await go.waitFor({ state: 'detached' });
    assert.equal(await text(page, 'confirmed'), '0');

    await arm();
    await go.click();
    await go.waitFor({ state: 'detached' });
    assert.equal(await text(page, 'confirmed'), '1');
    await page.close();
  });

  test('slider: a held step repeats after 400 ms every 70 ms and stops at the end; Shift steps by four', async () => {
    const page = await site.open({ clock: true });
    const value = () => text(page, 'slider-value');
    const plus = page.getByRole('button', { name: 'More development' });
    const minus = page.getByRole('button', { name: 'Less development' });
    assert.equal(await plus.getAttribute('title'), '+1% · Shift +4%');
    assert.equal(await minus.getAttribute('title'), '\u22121% · Shift \u22124%');
    const box = (await plus.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await until(async () => (await value()) === '11', 'the first step');
    await page.clock.runFor(399);
    assert.equal(await value(), '11');
    await page.clock.runFor(1);
    await until(async () => (await value()) === '12', 'the first repeat');
    await page.clock.runFor(70);
    await until(async () => (await value()) === '13', 'the second repeat');
    await page.mouse.up();
    await page.clock.runFor(1_000);
    assert.equal(await value(), '13', 'release stops the repeat');
    // The saved value's marker shows while the value differs from it.
    assert.equal(await page.locator('.slider-saved').getAttribute('title'), 'Now 10%');

    // Held to the end: it stops at the maximum and the step is disabled there.
    await page.mouse.down();
    await page.clock.runFor(400 + 70 * 10);
    await until(async () => (await value()) === '20', 'the maximum');
    const changes = await text(page, 'slider-changes');
    await page.clock.runFor(1_000);
    assert.equal(await text(page, 'slider-changes'), changes);
    assert.equal(await plus.isDisabled(), true);
    await page.mouse.up();

    await page.keyboard.down('Shift');
    await minus.click();
    await page.keyboard.up('Shift');
    await until(async () => (await value()) === '16', 'a shift step');
    await minus.focus();
    await page.keyboard.press('Enter');
    await until(async () => (await value()) === '15', 'a keyboard step');
    await page.clock.runFor(1_000);
    assert.equal(await value(), '15', 'a keyboard press steps once');
    await page.close();
  });

  test('data table: numbers first descending, texts ascending and number-aware, ties stable, arrow keys', async () => {
    const page = await site.open();
    const table = page.locator('[data-kit="table"]');
    const names = () => table.locator('tbody td:first-child').allTextContents();
    const header = (name: string) => table.locator('thead th', { hasText: name }).first();

    await header('Name').click();
    assert.deepEqual(await names(), ['Player 1', 'Player 2', 'Player 9', 'Player 10', 'Player 11']);
    assert.equal(await header('Name').getAttribute('aria-sort'), 'ascending');
    assert.equal(await text(page, 'dt-sort'), 'name asc');
    await header('Name').click();
    assert.deepEqual(await names(), ['Player 11', 'Player 10', 'Player 9', 'Player 2', 'Player 1']);
    assert.match((await header('Name').textContent())!, /▾$/);

    await header('PTS').click();
    assert.equal(await text(page, 'dt-sort'), 'pts desc');
    assert.deepEqual(await names(), ['Player 10', 'Player 2', 'Player 11', 'Player 9', 'Player 1'], 'ties keep the input order');
    await header('PTS').click();
    assert.deepEqual(await names(), ['Player 1', 'Player 9', 'Player 10', 'Player 2', 'Player 11'], 'ascending ties too');

    // Selection moves with the arrows, skipping rows marked to skip, and stops at the ends.
    await table.locator('tbody tr', { hasText: 'Player 9' }).click();
    assert.equal(await text(page, 'dt-selected'), '2');
    assert.equal(await table.locator('tr.selected').getAttribute('aria-selected'), 'true');
    await page.keyboard.press('ArrowUp');
    assert.equal(await text(page, 'dt-selected'), '2', 'the skipped row above is not selected');
    for (const expected of ['1', '3', '5', '5']) {
      await page.keyboard.press('ArrowDown');
      assert.equal(await text(page, 'dt-selected'), expected);
    }
    // Optional columns fold by the table box's own width: level 1 at 720 px, level 2 at 620 px.
    const visible = (name: string) => table.getByRole('columnheader', { name, exact: true }).isVisible();
    for (const [width, first, second] of [
      [760, true, true],
      [720, false, true],
      [620, false, false],
    ] as const) {
      await table.locator('.dt-wrap').evaluate((el, w) => ((el as HTMLElement).style.width = `${w}px`), width);
      assert.deepEqual([await visible('Hometown'), await visible('Id')], [first, second], `${width} px`);
    }
    // Keys typed into a field are the field's.
    await page.getByRole('searchbox', { name: 'Search players' }).click();
    await page.keyboard.press('ArrowUp');
    assert.equal(await text(page, 'dt-selected'), '5');
    await page.close();
  });

  test('dialog: focus moves in, Tab cycles, Escape closes the topmost, focus comes back', async () => {
    const page = await site.open();
    await page.locator('#open-modal').click();
    const dialog = page.getByRole('dialog', { name: 'Kit dialog' });
    await dialog.waitFor();
    assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Kit dialog');
    await page.keyboard.press('Tab');
    assert.equal(await activeLabel(page), 'Close');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await activeLabel(page), 'modal-last', 'backwards from the first to the last');
    await page.keyboard.press('Tab');
    assert.equal(await activeLabel(page), 'Close', 'forwards from the last to the first');

    await page.locator('#open-inner').click();
    await page.getByRole('dialog', { name: 'Inner dialog' }).waitFor();
    await page.keyboard.press('Escape');
    await page.getByRole('dialog', { name: 'Inner dialog' }).waitFor({ state: 'detached' });
    assert.equal(await dialog.count(), 1, 'only the inner dialog closed');
    assert.equal(await activeLabel(page), 'open-inner');
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    assert.equal(await activeLabel(page), 'open-modal');

    // A press on the backdrop itself closes; a press inside the dialog does not.
    await page.locator('#open-modal').click();
    await page.locator('#modal-first').click();
    assert.equal(await dialog.count(), 1);
    await page.mouse.click(5, 5);
    await dialog.waitFor({ state: 'detached' });
    await page.close();
  });

  test('toasts: the newest three, 4.2 s each, kept while hovered', async () => {
    const page = await site.open({ clock: true });
    const titles = () => page.locator('.toast .toast-title').allTextContents();
    for (let i = 0; i < 4; i++) await page.locator('#toast').click();
    await until(async () => (await titles()).length === 3 && (await titles())[2] === 'Toast 4', 'four toasts');
    assert.deepEqual(await titles(), ['Toast 2', 'Toast 3', 'Toast 4']);
    assert.deepEqual(await page.locator('.toast').evaluateAll((els) => els.map((e) => e.className)), [
      'toast toast-bad',
      'toast toast-good',
      'toast toast-bad',
    ]);
    // Toasts start to the right of the sidebar.
    const [stack, sidebar] = await Promise.all([
      page.locator('.toasts').boundingBox(),
      page.locator('.sidebar').boundingBox(),
    ]);
    assert.equal(stack!.x, sidebar!.width + 24);

    await page.locator('.toast', { hasText: 'Toast 4' }).hover();
    await page.clock.runFor(5_000);
    await until(async () => (await titles()).length === 1, 'the unhovered toasts to leave');
    assert.deepEqual(await titles(), ['Toast 4'], 'the hovered toast stays');
    await page.mouse.move(700, 10);
    await page.clock.runFor(4_199);
    assert.deepEqual(await titles(), ['Toast 4'], 'the timer starts again from the full time');
    await page.clock.runFor(1);
    await until(async () => (await titles()).length === 0, 'the last toast to leave');

    await page.locator('#toast-hold').click();
    await page.clock.runFor(20_000);
    assert.deepEqual(await titles(), ['Held toast']);
    await page.getByRole('button', { name: 'Dismiss' }).click();
    await until(async () => (await titles()).length === 0, 'the dismissed toast');
    await page.close();
  });

  test('player hover card: opens after 280 ms, closes 120 ms after leaving, loads the profile', async () => {
    const page = await site.open({ clock: true });
    const card = '[data-kit="hover"] .player-mini-profile';
    const name = page.getByRole('button', { name: 'Darnell Okafor' });
    await name.hover();
    await page.clock.runFor(279);
    assert.equal(await isOpen(page, card), false);
    await page.clock.runFor(1);
    await until(() => isOpen(page, card), 'the card to open');
    assert.equal(await page.locator(card).first().textContent(), 'Loading player…');
    await page.clock.runFor(50);
    const profile = page.locator(card).first();
    await until(async () => ((await profile.textContent()) ?? '').includes('OKAFOR') || ((await profile.textContent()) ?? '').includes('Okafor'), 'the profile');
    const shown = (await profile.innerText()).replace(/\s+/g, ' ');
    assert.match(shown, /Harlow State/);
    assert.match(shown, /PG · JR · 6-5 · Left-handed/);
    assert.match(shown, /2026 season PPG 16\.7 RPG 4\.2 APG 4\.5 MPG 32\.0/);
    assert.match(shown, /Macon, GA$/);
    assert.equal(await profile.getAttribute('role'), 'tooltip');
    // Placed 8 px below the name, inside the window.
    const [nb, cb] = [(await name.boundingBox())!, (await profile.boundingBox())!];
    assert.equal(Math.round(cb.y), Math.round(nb.y + nb.height + 8));
    assert.equal(Math.round(cb.width), 310);

    await page.mouse.move(700, 10);
    await page.clock.runFor(119);
    assert.equal(await isOpen(page, card), true);
    await page.clock.runFor(1);
    await until(async () => !(await isOpen(page, card)), 'the card to close');

    // A failed load says so; a press opens the player and closes the card.
    const missing = page.getByRole('button', { name: 'Missing Player' });
    await missing.hover();
    await page.clock.runFor(280);
    const failed = page.locator('[data-kit="hover"] .player-mini-profile').nth(1);
    await until(async () => ((await failed.textContent()) ?? '').startsWith('Profile unavailable'), 'the failure');
    assert.equal(await failed.textContent(), 'Profile unavailable. Click the name to try again.');
    await page.keyboard.press('Escape');
    await until(async () => !(await failed.evaluate((el) => el.matches(':popover-open'))), 'Escape to close');

    await name.hover();
    await page.clock.runFor(300);
    await name.click();
    assert.equal(await text(page, 'hover-opened'), '1');
    await until(async () => !(await isOpen(page, card)), 'the press to close the card');

    // Without a loader the name is a plain link with no card.
    await page.getByRole('button', { name: 'No previews' }).hover();
    await page.clock.runFor(1_000);
    assert.equal(await page.locator('[data-kit="hover"] .player-mini-profile').count(), 2);
    await page.close();
  });

  test('command data: only the answer for the latest key is kept; a failure offers a retry', async () => {
    const page = await site.open({ clock: true });
    // The failing first call shows its text and a Retry button, which loads again.
    const flaky = page.locator('[data-kit="flaky"]');
    await until(async () => (await flaky.locator('.error').count()) === 1, 'the failure');
    assert.equal(await flaky.locator('.error').textContent(), 'no save is open');
    await flaky.getByRole('button', { name: 'Retry' }).click();
    await until(async () => (await text(page, 'flaky')) === 'loaded', 'the retried call');

    // Key A answers after 300 ms, key B after 50 ms: A's late answer never replaces B's.
    await page.locator('#key-a').click();
    await page.clock.runFor(10);
    await page.locator('#key-b').click();
    assert.equal(await text(page, 'loaded'), 'pending', 'data is cleared when a new request starts');
    await page.clock.runFor(50);
    await until(async () => (await text(page, 'loaded')) === 'answer b', 'the answer of b');
    await page.clock.runFor(400);
    assert.equal(await text(page, 'loaded'), 'answer b');
    await page.close();
  });

  test('split button: the menu picks an alternative, the button does the main action', async () => {
    const page = await site.open();
    await page.getByRole('button', { name: 'More sim options' }).click();
    await page.locator('.select-pop .select-option', { hasText: 'Sim phase' }).click();
    assert.equal(await text(page, 'split'), 'phase');
    await page.getByRole('button', { name: 'Sim day' }).click();
    assert.equal(await text(page, 'split'), 'main');
    await page.close();
  });

  test('navigation on top: the frame follows the stored position and its event; toasts move to the edge', async () => {
    const page = await site.open();
    assert.equal(await page.locator('.frame').getAttribute('class'), 'frame nav-left');
    await page.evaluate(() => {
      localStorage.setItem('quillabend.navigationPosition', 'top');
      window.dispatchEvent(new Event('quillabend-navigation-position'));
    });
    await until(async () => (await page.locator('.frame').getAttribute('class')) === 'frame nav-top', 'the top bar');
    await page.locator('#toast').click();
    assert.equal((await page.locator('.toasts').boundingBox())!.x, 24);
    await page.evaluate(() => localStorage.clear());
    await page.close();
  });

  test('rule tip: opens its panel with the focus on its close button; Escape closes it', async () => {
    const page = await site.open();
    await page.getByRole('button', { name: 'How promotion works' }).click();
    await until(() => isOpen(page, '.info-tip-panel'), 'the panel');
    assert.equal(await activeLabel(page), 'Close rules');
    await page.keyboard.press('Escape');
    await until(async () => !(await isOpen(page, '.info-tip-panel')), 'the panel to close');
    await page.close();
  });

  test('team colours: the school tints the root; a scope keeps the user marker', async () => {
    const page = await site.open();
    const root = await page.evaluate(() => {
      const s = getComputedStyle(document.documentElement);
      return ['--team', '--team-accent', '--me-accent'].map((p) => s.getPropertyValue(p).trim());
    });
    assert.deepEqual(root, ['#1d3c78', '#f2c230', '#f2c230']);
    const scoped = await page.locator('.school-scope').first().evaluate((el) => {
      const s = getComputedStyle(el);
      return ['--team', '--team-accent', '--me-accent'].map((p) => s.getPropertyValue(p).trim());
    });
    assert.equal(scoped[0], '#7a1d2b');
    assert.notEqual(scoped[1], '#f2c230');
    assert.equal(scoped[2], '#f2c230', 'the user marker keeps the user accent');
    await page.close();
  });

  test('reduce motion: the setting runs every animation at once; the system preference stops the decorative ones', async () => {
    const page = await site.open();
    const spin = () =>
      page.locator('#spinner').evaluate((el) => {
        const s = getComputedStyle(el);
        return [s.animationName, s.animationDuration];
      });
    assert.deepEqual(await spin(), ['spin', '0.7s']);
    await page.locator('#motion-on').click();
    assert.equal(await page.evaluate(() => document.documentElement.dataset.motion), 'reduce');
    const [name, duration] = await spin();
    assert.equal(name, 'spin');
    assert.ok(parseFloat(duration!) < 0.001, `duration ${duration}`);
    // The staggered tag has a delay and "both": it shows its end state at once.
    assert.equal(await page.locator('#delta-tag').evaluate((el) => getComputedStyle(el).animationDelay), '0s');
    await page.locator('#motion-off').click();
    assert.deepEqual(await spin(), ['spin', '0.7s']);
    await page.close();

    const system = await site.open();
    await system.emulateMedia({ reducedMotion: 'reduce' });
    assert.equal(await system.locator('#spinner').evaluate((el) => getComputedStyle(el).animationName), 'none');
    assert.equal(await system.locator('#delta-tag').evaluate((el) => getComputedStyle(el).opacity), '1');
    await system.locator('#toast').click();
    assert.equal(await system.locator('.toast').evaluate((el) => getComputedStyle(el).animationName), 'none');
    await system.close();
  });

  test('layout at the widest and the smallest window, with screenshots for review', async () => {
    mkdirSync(shots, { recursive: true });
    const cases = [
      { width: 1400, height: 900, sidebar: 224, detail: 352, display: '36px', optional: true },
      { width: 1024, height: 680, sidebar: 176, detail: 300, display: '30px', optional: false },
    ];
    for (const c of cases) {
      const page = await site.open({ width: c.width, height: c.height });
      const sizes = await page.evaluate(() => ({
        sidebar: document.querySelector('.sidebar')!.getBoundingClientRect().width,
        detail: document.querySelector('.detail')!.getBoundingClientRect().width,
        display: getComputedStyle(document.querySelector('.page-header h1')!).fontSize,
        scroll: document.scrollingElement!.scrollHeight <= window.innerHeight,
      }));
      assert.deepEqual(sizes, { sidebar: c.sidebar, detail: c.detail, display: c.display, scroll: true }, `${c.width} wide`);
      // The table's optional column and its group row fold away in a narrow table box.
      assert.equal(await page.locator('[data-kit="table"]').getByRole('columnheader', { name: 'Hometown' }).isVisible(), c.optional);
      assert.equal(await page.locator('[data-kit="table"] tr.dt-groups').isVisible(), c.optional);
      await page.screenshot({ path: `${shots}kit-${c.width}x${c.height}.png` });
      await page.close();
    }
  });
});
