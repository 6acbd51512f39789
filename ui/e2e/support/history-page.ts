// Small helpers of the history and honours browser tests: a command's answer, the toasts out of
// the way, a check retried while a request is on its way, and the navigation's views.
import assert from 'node:assert/strict';

import type { Locator, Page } from 'playwright-core';

import type { RecordsMeta } from '../../src/api/records.ts';
import type { RosterView } from '../../src/api/season_views.ts';
import { reopenSave } from './page-helpers.ts';
import type { ScenarioPage } from './scenarios.ts';

export async function value<T>(app: ScenarioPage, method: string, args: unknown[] = []): Promise<T> {
  const out = await app.call(method, args);
  assert.ok(out.ok, `${method}: ${JSON.stringify(out)}`);
  return out.value as T;
}

export async function closeToasts(page: Page): Promise<void> {
  const close = page.locator('.toast-close');
  while ((await close.count()) > 0) await close.first().click();
}

// Tries the check until it holds, for what a request still on its way will change.
export async function settled(check: () => Promise<void>, ms = 10_000): Promise<void> {
  const end = Date.now() + ms;
  for (;;) {
    try {
      return await check();
    } catch (e) {
      if (Date.now() > end) throw e;
      await new Promise((r) => setTimeout(r, 100));
    }
  }
}

export async function openView(page: Page, label: string): Promise<void> {
  await page.locator('nav.side-nav').getByRole('button', { name: new RegExp(`^${label}`) }).click();
}

// The History page on the save opened afresh: the page keeps what it read until the save
// changes, so a fixture put on a read it already made reaches the page only so.
export async function openHistoryAfresh(app: ScenarioPage): Promise<void> {
  await reopenSave(app);
  await openView(app.page, 'History');
}

export const inGroup = (page: Page, group: string, label: string) =>
  page.getByRole('group', { name: group, exact: true }).getByRole('button', { name: label, exact: true });

// The record pages' meta and the user's conference in it.
export async function recordsMetaOf(app: ScenarioPage): Promise<{ meta: RecordsMeta; conference: RecordsMeta['conferences'][number] }> {
  const meta = await value<RecordsMeta>(app, 'recordsMeta');
  const roster = await value<RosterView>(app, 'roster', [app.scenario.programId]);
  const conference = meta.conferences.find((c) => c.abbrev === roster.program.conference);
  assert.ok(conference, 'the user conference is in the meta');
  return { meta, conference };
}

// Picks an option of a list box. The list closes on any scroll, and a page still settling after
// a resize (a screenshot's, say) may scroll once more: the list is opened again until it stays.
export async function choose(page: Page, trigger: Locator, list: string, option: RegExp): Promise<void> {
  await trigger.scrollIntoViewIfNeeded();
  const box = page.getByRole('listbox', { name: list });
  for (let tries = 0; ; tries++) {
    await trigger.click();
    try {
      await box.getByRole('option', { name: option }).click({ timeout: 2_000 });
      return;
    } catch (e) {
      if (tries >= 3) throw e;
    }
  }
}
