// The record book on a save two seasons in: the leaderboards' boards of one season as the
// leaders command gives them (a Skeleton while another scope's load), a full board's pages and
// search, the conference's record book over single seasons and careers, and the ratings type
// clearing a chosen category.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { LeaderBoards, RecordsMeta } from '../src/api/records.ts';
import { boardValueText, CATEGORIES, inCategoryOrder } from '../src/screens/history/record-boards.ts';
import { answerWith, holdOnce } from './support/channel.ts';
import { closeToasts, inGroup, openView, recordsMetaOf, settled, value } from './support/history-page.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { fits } from './support/fit.ts';
import { screenshot } from './support/screenshot.ts';

const VIEWPORT = { width: 1280, height: 800 };

// Each card's category and its rows as "<rank> <name> | <school and years> | <value>".
function cards(page: Page, within: string) {
  return page.locator(`${within} .lb-card`).evaluateAll((cs) =>
    cs.map((c) => ({
      stat: (c.querySelector('.lb-card-name strong')?.textContent ?? '').trim(),
      rows: [...c.querySelectorAll('.board > li')].map((li) => {
        const [rank, player, value] = [...li.children].map((el) => el);
        const name = player?.querySelector('.player-link')?.textContent ?? '';
        const meta = player?.querySelector('.lb-card-school')?.textContent ?? '';
        return `${rank?.textContent} ${name} | ${meta} | ${value?.textContent}`;
      }),
    })),
  );
}

function expectedCards(answer: LeaderBoards, limit: number, years: boolean) {
  return inCategoryOrder(answer.boards).map((b) => ({
    stat: b.stat,
    rows: b.rows.slice(0, limit).map((r) => `${r.rank} ${r.name} | ${r.school}${years ? ` · ${r.years}` : ''} | ${boardValueText(b.format, r.value)}`),
  }));
}

describe('record book', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let meta: RecordsMeta;
  let conference: RecordsMeta['conferences'][number];

  before(async () => {
    app = await openScenario('postseason_wrap', { viewport: VIEWPORT });
    ({ meta, conference } = await recordsMetaOf(app));
    assert.ok(meta.years.length >= 2, `years ${meta.years.join(' ')}`);
  });
  after(async () => {
    await app?.close();
  });

  test('the leaderboards show five leaders of each category for the newest season, without years', async () => {
    const { page } = app;
    await openView(page, 'Leaderboards');
    await page.locator('.lb-card').first().waitFor();
    assert.equal(await page.getByRole('button', { name: 'Season', exact: true }).getAttribute('title'), String(meta.years[0]));
    const answer = await value<LeaderBoards>(app, 'leaders', [{ kind: 'season', year: meta.years[0] }, { kind: 'national' }]);
    assert.deepEqual([...answer.boards.map((b) => b.stat)].sort(), [...CATEGORIES].sort());
    const shown = await cards(page, '.record-book');
    assert.deepEqual(shown.map((c) => c.stat), [...CATEGORIES]);
    assert.deepEqual(shown, expectedCards(answer, 5, false));

    // The conference scope starts at the user's own, noted "Yours", with a link to its page;
    // while its boards load a Skeleton stands in place of the nation's.
    const release = await holdOnce(page, 'leaders');
    await inGroup(page, 'Scope', 'Conference').click();
    await page.locator('.record-book .skeleton').waitFor();
    assert.equal(await page.locator('.record-book .lb-card').count(), 0, "no other scope's boards while this one loads");
    release();
    assert.equal(await page.locator('.record-book .select-trigger[aria-label="Conference"]').getAttribute('title'), conference.name);
    await page.locator('.record-book').getByRole('button', { name: 'Conference page' }).waitFor();
    const own = await value<LeaderBoards>(app, 'leaders', [{ kind: 'season', year: meta.years[0] }, { kind: 'conference', id: conference.id }]);
    await settled(async () => assert.deepEqual(await cards(page, '.record-book'), expectedCards(own, 5, false)));
    await closeToasts(page);
    await screenshot(page, 'record-book-leaderboards', { check: fits({ widths: [{ selector: '.lb-boards > .lb-card', min: 260, max: 520 }] }) });
  });

  test('a board of 60 rows pages as "Page 3 of 3" with 10 rows; a search goes back to page 1', async () => {
    const { page } = app;
    const full = await value<LeaderBoards>(app, 'leaderboard', [{ kind: 'season', year: meta.years[0] }, { kind: 'national' }, 'PTS']);
    const board = full.boards[0]!;
    assert.ok(board.rows.length >= 60, `${board.rows.length} rows`);
    const sixty = { boards: [{ ...board, rows: board.rows.slice(0, 60) }] };
    const restore = await answerWith(page, 'leaderboard', sixty);
    try {
      await inGroup(page, 'Scope', 'National').click();
      await page.getByRole('button', { name: `${board.title}: full ranking` }).click();
      const table = page.locator('.lb-board-table tbody tr');
      await table.first().waitFor();
      assert.equal(await table.count(), 25);
      await page.getByRole('button', { name: 'Last page' }).click();
      await page.getByText('Page 3 of 3').waitFor();
      assert.equal(await table.count(), 10);
      assert.ok(await page.getByRole('button', { name: 'Next page' }).isDisabled());
      assert.equal(await page.locator('.lb-board-table tbody tr td').first().textContent(), String(sixty.boards[0]!.rows[50]!.rank));
      const pick = sixty.boards[0]!.rows[55]!;
      await page.getByRole('searchbox', { name: 'Player, school, or year' }).fill(pick.name);
      await page.getByText(/^Page 1 of \d+$/).waitFor();
      assert.ok(await page.locator('.lb-board-table tbody', { hasText: pick.name }).isVisible());
      await page.getByText(new RegExp(`^\\d+ of 60$`)).waitFor();
      await closeToasts(page);
      await screenshot(page, 'record-book-board');

      // The ratings type drops the chosen category and the minimum note.
      await inGroup(page, 'Leaderboard type', 'Ratings').click();
      await page.locator('.lb-ratings-table tbody tr').first().waitFor();
      assert.equal(await page.getByRole('button', { name: 'All categories' }).count(), 0);
      assert.equal(await page.getByText('Minimum games and attempts apply').count(), 0);
      await inGroup(page, 'Leaderboard type', 'Stats').click();
      await page.locator('.lb-card').first().waitFor();
    } finally {
      restore();
    }
  });

  test("the conference's record book ranks single seasons and careers with their years, ten a card", async () => {
    const { page } = app;
    await page.locator('.team-block .conf .player-link').click();
    await inGroup(page, 'Conference view', 'Leaders').click();
    await inGroup(page, 'Conference leaders', 'Record book').click();
    await inGroup(page, 'Span', 'Single season').waitFor();
    // One span of several seasons: no season stepper, no scope choice.
    assert.equal(await page.getByRole('button', { name: 'Season', exact: true }).count(), 0);
    assert.equal(await page.getByRole('group', { name: 'Scope' }).count(), 0);
    const scope = { kind: 'conference', id: conference.id };
    const best = await value<LeaderBoards>(app, 'leaders', [{ kind: 'best_seasons' }, scope]);
    await settled(async () => assert.deepEqual(await cards(page, '.conference-leaders'), expectedCards(best, 10, true)));

    await inGroup(page, 'Span', 'Career').click();
    const career = await value<LeaderBoards>(app, 'leaders', [{ kind: 'career' }, scope]);
    await settled(async () => assert.deepEqual(await cards(page, '.conference-leaders'), expectedCards(career, 10, true)));
    assert.ok(career.boards[0]!.rows.every((r) => r.years !== ''), 'every career row has years');
    await closeToasts(page);
    await screenshot(page, 'record-book-career');

    // A category opens its full board with a Years column.
    await page.getByRole('button', { name: `${career.boards[0]!.title}: full ranking` }).click();
    await page.locator('.lb-board-table tbody tr').first().waitFor();
    const headers = await page.locator('.lb-board-table thead th').allTextContents();
    assert.deepEqual(headers.map((h) => h.replace(/[▾▴]/g, '').trim()), ['Rank', 'Player', 'School', 'Pos', 'Years', career.boards[0]!.volume, career.boards[0]!.stat]);
  });

  test("the History page's record book starts at the nation's best single seasons; a program scope starts at the user's", async () => {
    const { page } = app;
    await openView(page, 'History');
    await inGroup(page, 'History view', 'Record Book').click();
    await inGroup(page, 'Span', 'Single season').waitFor();
    assert.equal(await inGroup(page, 'Span', 'Single season').getAttribute('aria-pressed'), 'true');
    assert.equal(await inGroup(page, 'Scope', 'National').getAttribute('aria-pressed'), 'true');
    assert.equal(await page.getByRole('group', { name: 'Leaderboard type' }).count(), 0);
    const best = await value<LeaderBoards>(app, 'leaders', [{ kind: 'best_seasons' }, { kind: 'national' }]);
    await settled(async () => assert.deepEqual(await cards(page, '.record-book'), expectedCards(best, 10, true)));

    await inGroup(page, 'Scope', 'Program').click();
    assert.equal(await page.locator('.record-book .select-trigger[aria-label="Program"]').getAttribute('title'), app.scenario.school);
    await inGroup(page, 'Span', 'Career').click();
    const mine = await value<LeaderBoards>(app, 'leaders', [{ kind: 'career' }, { kind: 'program', id: app.scenario.programId }]);
    await settled(async () => assert.deepEqual(await cards(page, '.record-book'), expectedCards(mine, 10, true)));
    // Every row is the user's program's, marked as his.
    const rows = mine.boards.reduce((n, b) => n + Math.min(10, b.rows.length), 0);
    assert.equal(await page.locator('.record-book .board > li.lb-mine').count(), rows);
  });
});
