// The History page on a save two seasons in: its seven tabs, the league ledger with its search
// and conference filter held against the ledger command, and a program's history with its
// totals, trend metrics, honours scope and drafted players.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { AwardEntry, LedgerRow } from '../src/api/history.ts';
import type { DraftEntry, RecordsMeta } from '../src/api/index.ts';
import type { SeasonRow } from '../src/api/odds.ts';
import { historyTotals, leftText } from '../src/screens/history/program-history.ts';
import { answerWith } from './support/channel.ts';
import { choose, closeToasts, openHistoryAfresh, openView, value } from './support/history-page.ts';
import { rowTexts, optionNamed, tileValue } from './support/history-views.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';

const VIEWPORT = { width: 1280, height: 800 };

const tab = (page: Page, label: string) => page.getByRole('group', { name: 'History view' }).getByRole('button', { name: label, exact: true }).click();

const countOf = (page: Page, section: string) =>
  page.locator('.section', { has: page.locator('.section-head .eyebrow', { hasText: new RegExp(`^${section}$`) }) }).locator('.section-head .count').innerText();

describe('history page', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let meta: RecordsMeta;
  let ledger: LedgerRow[];

  before(async () => {
    app = await openScenario('postseason_wrap', { viewport: VIEWPORT });
    meta = await value<RecordsMeta>(app, 'recordsMeta');
    ledger = await value<LedgerRow[]>(app, 'programLedger');
    await openView(app.page, 'History');
    await app.page.locator('.page-header h1', { hasText: 'History' }).waitFor();
  });
  after(async () => {
    await app?.close();
  });

  test('the League tab lists every program and filters by school and conference', async () => {
    const { page } = app;
    await tab(page, 'League');
    await page.locator('.ledger-table tbody tr').first().waitFor();
    const seasons = ledger[0]!.seasons;
    await page.getByText(`${ledger.length} programs · ${seasons} season${seasons === 1 ? '' : 's'}`).waitFor();
    assert.equal((await rowTexts(page, '.ledger-table')).length, ledger.length);
    // The user's program is highlighted.
    const mine = ledger.find((r) => r.program_id === app.scenario.programId)!;
    await page.locator('.ledger-table tr.selected', { hasText: mine.school }).waitFor();
    // Only the Titles column shows its zeros faint.
    const faintZeros = await page.locator('.ledger-table').evaluate((table) => {
      const heads = [...table.querySelectorAll('thead tr:last-child th')].map((th) => (th.textContent ?? '').replace(/[▾▴]/g, '').trim());
      const columns = [...table.querySelectorAll('tbody tr')].flatMap((tr) =>
        [...tr.querySelectorAll('td')].flatMap((td, i) => ([...td.querySelectorAll('.num.faint')].some((n) => n.textContent === '0') ? [heads[i]] : [])),
      );
      return { columns: [...new Set(columns)], count: columns.length };
    });
    const titleless = ledger.filter((r) => r.titles === 0).length;
    assert.deepEqual(faintZeros, { columns: titleless > 0 ? ['Titles'] : [], count: titleless });
    await closeToasts(page);
    await screenshot(page, 'history-ledger');

    const query = mine.school.slice(0, 4).toUpperCase();
    const found = ledger.filter((r) => r.school.toLowerCase().includes(query.toLowerCase()));
    await page.getByRole('searchbox', { name: 'School' }).fill(query);
    await page.getByText(`${found.length} program${found.length === 1 ? '' : 's'} · `).waitFor();
    assert.deepEqual(
      (await rowTexts(page, '.ledger-table')).map((r) => r[0]),
      found.map((r) => r.school),
    );
    await page.getByRole('searchbox', { name: 'School' }).fill('');

    const conf = meta.conferences.find((c) => c.abbrev === mine.conference)!;
    await choose(page, page.getByRole('button', { name: 'Conference', exact: true }), 'Conference', optionNamed(conf.name));
    const members = ledger.filter((r) => r.conference === mine.conference);
    await page.getByText(`${members.length} programs · `).waitFor();
    const rows = await rowTexts(page, '.ledger-table');
    assert.deepEqual(rows.map((r) => r[0]), members.map((r) => r.school));
    // Pct is the winning share with three decimals and no leading zero.
    assert.equal(rows[0]![3], (members[0]!.w / Math.max(1, members[0]!.w + members[0]!.l)).toFixed(3).replace(/^0/, ''));
  });

  test('the Program History tab sums the program’s seasons, charts its trend and lists its honours and pros', async () => {
    const { page } = app;
    const id = app.scenario.programId;
    const seasons = await value<SeasonRow[]>(app, 'programHistory', [id]);
    const honors = await value<AwardEntry[]>(app, 'programHonors', [id]);
    await tab(page, 'Program History');
    await page.locator('.program-history-table tbody tr').first().waitFor();
    const t = historyTotals(seasons);
    assert.equal(await tileValue(page, 'Record'), `${t.w}-${t.l}`);
    assert.equal(await tileValue(page, 'Titles'), String(t.titles));
    assert.equal((await rowTexts(page, '.program-history-table')).length, seasons.length);

    await page.getByRole('img', { name: /^Wins by season: / }).waitFor();
    await page.getByRole('group', { name: 'Trend metric' }).getByRole('button', { name: 'NET', exact: true }).click();
    await page.getByRole('img', { name: /^NET rank by season: / }).waitFor();
    await page.getByRole('group', { name: 'Trend metric' }).getByRole('button', { name: 'Prestige', exact: true }).click();
    const last = [...seasons].sort((a, b) => a.year - b.year).at(-1)!;
    const label = await page.getByRole('img', { name: /^Prestige by season: / }).getAttribute('aria-label');
    assert.ok(label?.endsWith(`${last.year} ${last.prestige_after}`), label ?? '');

    const national = honors.filter((h) => h.conference_id === null).length;
    assert.equal(await countOf(page, 'Honors'), String(national));
    await page.getByRole('group', { name: 'Honors scope' }).getByRole('button', { name: 'All', exact: true }).click();
    assert.equal(await countOf(page, 'Honors'), String(honors.length));
    assert.equal(await page.getByRole('list', { name: 'All-time honors by award' }).locator('li').count(), 12);
    await closeToasts(page);
    await screenshot(page, 'history-program', { full: true });
  });

  test('the pros read when each left school', async () => {
    const { page } = app;
    const id = app.scenario.programId;
    const draft: DraftEntry[] = [
      { year: 2028, pick: 4, player_id: 1, name: 'Early Two', position: 'SG', program_id: id, school: '', seasons: 2, early: true },
      { year: 2028, pick: 40, player_id: 2, name: 'Four Years', position: 'C', program_id: id, school: '', seasons: 4, early: false },
      { year: 2027, pick: null, player_id: 3, name: 'Not Taken', position: 'PF', program_id: id, school: '', seasons: 4, early: false },
    ];
    const stop = await answerWith(page, 'draft_history', draft);
    try {
      await openHistoryAfresh(app);
      await tab(page, 'Program History');
      await page.locator('.draft-history tbody tr').first().waitFor();
      assert.equal(await countOf(page, 'Pros'), '2');
      const rows = await rowTexts(page, '.draft-history');
      assert.deepEqual(rows.map((r) => r[4]), draft.map((d) => leftText(d)));
      assert.equal(rows[0]![4], 'After sophomore season');
      assert.equal(rows[1]![4], 'Senior');
    } finally {
      stop();
    }
  });

  test('another program chosen shows its own history', async () => {
    const { page } = app;
    const other = ledger.find((r) => r.program_id !== app.scenario.programId)!;
    const seasons = await value<SeasonRow[]>(app, 'programHistory', [other.program_id]);
    await tab(page, 'Program History');
    await choose(page, page.locator('.page-scroll').getByRole('button', { name: 'Program', exact: true }), 'Program', optionNamed(other.school));
    const t = historyTotals(seasons);
    await page.waitForFunction(
      (text) => [...document.querySelectorAll('.page-scroll .stat')].some((s) => s.querySelector('.label')?.textContent === 'Record' && s.querySelector('.value')?.textContent === text),
      `${t.w}-${t.l}`,
    );
  });

  test('every tab opens on its content', async () => {
    const { page } = app;
    const checks: [string, string][] = [
      ['Timeline', '.timeline-table tbody tr, .timeline .empty-title'],
      ['Rushmore', '.legends-page'],
      ['Record Book', '.record-book'],
      ['Awards', '.award-singles, .history-body .empty-title'],
    ];
    for (const [label, selector] of checks) {
      await tab(page, label);
      await page.locator(selector).first().waitFor();
    }
  });
});
