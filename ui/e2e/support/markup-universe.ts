// A universe whose texts are markup, for the tests that check that texts from universes and
// saves reach the page as text only. Each piece of markup would, if it were ever parsed, run a
// script that sets window.__markupRan; a page that shows them as text leaves it unset.
import assert from 'node:assert/strict';

import type { Locator, Page } from 'playwright-core';

const RUN = 'onerror=window.__markupRan=1';

// The texts as they must appear on screen, letter for letter.
export const MARKUP = {
  universe: `<img src=x ${RUN}> League`,
  school: `<img src=x ${RUN}> State`,
  nickname: `<img src=x ${RUN}>`,
  // Abbreviations are at most 10 characters: markup, but too short to carry a script.
  conference: '<i>MK</i>',
  conferenceName: `<img src=x ${RUN}> Conference`,
  save: `<img src=x ${RUN}> Save`,
} as const;

const HEADER = 'conference,school,nickname,city,state,lat,lon,prestige,primary,secondary';
// No cell holds a comma or a quote, so no cell needs quoting.
const row = (conf: string, school: string, nickname: string, prestige: number) =>
  [conf, school, nickname, 'Peoria', 'IL', '40.69', '-89.59', String(prestige), '#7A1F2B', '#F2D16B'].join(',');

// Sixteen schools in two conferences of eight (the smallest league a field fits); the markup
// school is the most prestigious, so program choice selects it first.
export function markupUniverseFiles(): Array<{ name: string; mimeType: string; buffer: Buffer }> {
  const programs = [
    HEADER,
    row(MARKUP.conference, MARKUP.school, MARKUP.nickname, 99),
    ...Array.from({ length: 7 }, (_, i) => row(MARKUP.conference, `Markup ${i + 1}`, 'Owls', 70 - i)),
    ...Array.from({ length: 8 }, (_, i) => row('PLAIN', `Plain ${i + 1}`, 'Hawks', 50 - i)),
  ].join('\n');
  const conferences = ['abbrev,name', `${MARKUP.conference},${MARKUP.conferenceName}`, 'PLAIN,Plain League'].join('\n');
  return [
    { name: 'programs.csv', mimeType: 'text/csv', buffer: Buffer.from(`${programs}\n`) },
    { name: 'conferences.csv', mimeType: 'text/csv', buffer: Buffer.from(`${conferences}\n`) },
  ];
}

// Imports the universe through League Setup's Import dialog, as a user does; League Setup must
// be shown. The new universe ends up selected.
export async function importMarkupUniverse(page: Page): Promise<void> {
  await page.getByRole('group', { name: 'Setup' }).getByRole('button', { name: 'Universe' }).click();
  await page.getByRole('button', { name: 'Import' }).first().click();
  const dialog = page.getByRole('dialog', { name: 'Import universe' });
  await dialog.getByLabel('Name').fill(MARKUP.universe);
  const files = markupUniverseFiles();
  await dialog.locator('input[type=file]').setInputFiles(files);
  for (const f of files) await dialog.locator('.import-files li', { hasText: f.name }).waitFor();
  await dialog.getByRole('button', { name: 'Import', exact: true }).click();
  await dialog.waitFor({ state: 'detached' });
  await page.locator('aside.detail dl.kv').getByText(MARKUP.universe, { exact: true }).waitFor();
}

// Nothing of the markup became an element, and none of its scripts ran. An image that failed
// would fire its handler only after its load failed, so the page is given a moment first.
export async function assertNoMarkupRan(page: Page, where: string): Promise<void> {
  await page.waitForTimeout(150);
  const found = await page.evaluate(() => ({
    ran: (window as unknown as { __markupRan?: unknown }).__markupRan ?? null,
    images: document.querySelectorAll('img[src="x"]').length + [...document.querySelectorAll('i')].filter((e) => e.textContent === 'MK').length,
  }));
  assert.deepEqual(found, { ran: null, images: 0 }, `markup was parsed on ${where}`);
}

// The locator holds the text exactly as written (as text, not as parsed markup).
export async function assertShowsText(locator: Locator, text: string, where: string): Promise<void> {
  await locator.getByText(text, { exact: true }).first().waitFor({ timeout: 15_000 }).catch(async () => {
    throw new Error(`${where}: "${text}" not shown as text; shown: ${(await locator.innerText()).slice(0, 400)}`);
  });
}
