// The positions page on a preseason save: the depth at each position and the hints on the
// board, a move and the move back with their toasts, and a player whose training pick has fixed
// his position.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { PositionBoardEntry } from '../src/api/index.ts';
import { bestHint, depth, ovrAt } from '../src/screens/team/positions-model.ts';
import { answerWith } from './support/channel.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as value, closeToasts, reopenSave } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };
const POSITIONS = ['PG', 'SG', 'SF', 'PF', 'C'] as const;

const nav = (page: Page) => page.locator('nav.side-nav');
const picks = (page: Page) => page.getByRole('group', { name: 'Position' }).getByRole('button');

async function openPositions(page: Page): Promise<void> {
  await nav(page).getByRole('button', { name: /^Positions/ }).click();
  await page.getByRole('heading', { name: 'Positions', exact: true }).waitFor();
  await page.locator('.positions-table tbody tr').first().waitFor({ timeout: 30_000 });
}

// The table's rows by name: the Change cell of each.
function changeCells(page: Page): Promise<Record<string, string>> {
  return page.locator('.positions-table').evaluate((wrap) => {
    const heads = [...wrap.querySelectorAll('thead tr:last-child th')].map((el) => (el.textContent ?? '').replace(/[▾▴]/g, '').trim());
    const name = heads.indexOf('Name');
    const change = heads.indexOf('Change');
    const out: Record<string, string> = {};
    for (const tr of wrap.querySelectorAll('tbody tr')) {
      const cells = [...tr.querySelectorAll('td')].map((el) => (el.textContent ?? '').trim());
      out[cells[name]!] = cells[change]!;
    }
    return out;
  });
}

describe('the positions page in the preseason', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let board: PositionBoardEntry[];

  before(async () => {
    app = await openScenario('preseason', { viewport: VIEWPORT });
    board = await value<PositionBoardEntry[]>(app, 'positionBoard');
    await openPositions(app.page);
  });

  after(async () => {
    await app?.close();
  });

  test('the depth at each position, no moves yet, and a hint wherever a player is 3 better elsewhere', async () => {
    const { page } = app;
    const chips = await page.locator('.pos-depth-item').evaluateAll((els) =>
      els.map((e) => ({ text: (e.textContent ?? '').replace(/\s+/g, ' ').trim(), thin: e.classList.contains('thin'), title: e.getAttribute('title') })),
    );
    assert.deepEqual(
      chips,
      depth(board).map((d) => ({ text: `${d.pos} ${d.count}`, thin: d.thin, title: d.thin ? `Thin at ${d.pos}` : null })),
    );
    assert.equal(await page.locator('.pos-moves').innerText(), 'No changes');
    const cells = await changeCells(page);
    for (const r of board) {
      const hint = bestHint(r);
      assert.equal(cells[r.name], hint ? `Best at ${hint}` : '', r.name);
    }
    // The table starts in position order, PG first.
    const shown = await page.locator('.positions-table tbody tr td:first-child').allTextContents();
    assert.deepEqual(
      shown,
      [...shown].sort((a, b) => POSITIONS.indexOf(a as 'PG') - POSITIONS.indexOf(b as 'PG')),
    );
    await closeToasts(page);
    await screenshot(page, 'positions');
  });

  test('a move toasts the overall there and marks the row; the way back toasts "Back to"', async () => {
    const { page } = app;
    const row = board.find((r) => !r.trained)!;
    await page.locator('.positions-table tbody tr', { hasText: row.name }).click();
    await page.locator('.detail .player-card-name', { hasText: row.name }).waitFor();
    const texts = await picks(page).allTextContents();
    assert.equal(texts.length, 5);
    const listedAt = POSITIONS.indexOf(row.listed);
    assert.equal(texts[listedAt], `${row.listed}${ovrAt(row, row.listed) + 19}Listed`);
    assert.equal(await picks(page).nth(listedAt).isDisabled(), true);

    const to = POSITIONS.find((p) => p !== row.listed)!;
    await picks(page).nth(POSITIONS.indexOf(to)).click();
    await page.locator('.toast', { hasText: `Moved to ${to}` }).waitFor();
    await page.locator('.toast', { hasText: `${row.name} · ${ovrAt(row, to) + 19} OVR there` }).waitFor();
    await page.locator('.pos-moves', { hasText: '1 moved' }).waitFor();
    assert.equal((await changeCells(page))[row.name], `${row.listed} → ${to}`);
    const moved = (await value<PositionBoardEntry[]>(app, 'positionBoard')).find((r) => r.id === row.id)!;
    assert.deepEqual([moved.listed, moved.original], [to, row.listed]);
    assert.equal(await picks(page).nth(listedAt).textContent(), `${row.listed}${ovrAt(row, row.listed) + 19}Original`);
    await closeToasts(page);
    await screenshot(page, 'positions-moved');

    await page.getByRole('button', { name: `Back to ${row.listed}` }).click();
    await page.locator('.toast', { hasText: `Back to ${row.listed}` }).waitFor();
    await page.locator('.pos-moves', { hasText: 'No changes' }).waitFor();
    const back = (await value<PositionBoardEntry[]>(app, 'positionBoard')).find((r) => r.id === row.id)!;
    assert.equal(back.listed, row.listed);
    await closeToasts(page);
  });

  test('a player with a training pick shows where he trained, with every position button off; a hint names the better spot', async () => {
    const { page } = app;
    const current = await value<PositionBoardEntry[]>(app, 'positionBoard');
    const locked = { ...current[0]!, trained: true };
    // Another player made 4 better at the first position after his own.
    const other = current[1]!;
    const at = (POSITIONS.indexOf(other.listed) + 1) % 5;
    const better = { ...other, ovr_at: other.ovr_at.map((o, i) => (i === at ? ovrAt(other, other.listed) + 4 : Math.min(o, ovrAt(other, other.listed)))) };
    const stop = await answerWith(page, 'position_board', [locked, better, ...current.slice(2)]);
    // The save opened afresh: the page keeps the board it read until the save changes.
    await reopenSave(app);
    await openPositions(page);
    await page.locator('.positions-table tbody tr', { hasText: locked.name }).click();
    await page.locator('.detail .section-head', { hasText: `Trained at ${locked.listed}` }).waitFor();
    for (const b of await picks(page).all()) assert.equal(await b.isDisabled(), true);
    const hint = page.locator('.pos-hint', { hasText: `Best at ${POSITIONS[at]}` });
    assert.equal(await hint.count(), 1);
    const there = ovrAt(other, other.listed) + 4 + 19;
    assert.equal(await hint.getAttribute('title'), `${there} at ${POSITIONS[at]}, ${there - 4} at ${other.listed}`);
    stop();
  });
});
