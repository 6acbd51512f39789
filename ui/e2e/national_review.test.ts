// The national review on a save two seasons in: the champion's band and the semifinal teams as
// the season review gives them, the biggest prestige moves, the finish filter keeping the four
// semifinal schools, and the table's Opp PPG sort listing the stingiest school first.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { SeasonRow } from '../src/api/odds.ts';
import { finishLabel } from '../src/kit/labels.ts';
import { perGame, prestigeMovers, reviewOrder, semifinalists } from '../src/screens/history/national-review.ts';
import { choose, closeToasts, openView, value } from './support/history-page.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';

const VIEWPORT = { width: 1280, height: 800 };
const TABLE = '.nr-table';

describe('national review', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let rows: SeasonRow[];

  before(async () => {
    app = await openScenario('postseason_wrap', { viewport: VIEWPORT });
    rows = reviewOrder(await value<SeasonRow[]>(app, 'seasonReview'));
    assert.ok(rows.length > 300, `${rows.length} schools`);
  });
  after(async () => {
    await app?.close();
  });

  test('the champion, the semifinal teams and the prestige moves of the season', async () => {
    const { page } = app;
    await openView(page, 'National Review');
    await page.getByRole('heading', { name: 'National Review' }).waitFor();
    const champion = rows.find((r) => r.finish === 'champion')!;
    assert.ok(champion, 'the tournament was played');
    const band = page.getByRole('region', { name: 'National champion' });
    await band.getByText(`${app.scenario.year} National Champion`).waitFor();
    assert.equal(await band.locator('.nr-champion-name .player-link').textContent(), champion.school);
    assert.equal(await band.locator('.nr-champion-record .num').textContent(), `${champion.w}-${champion.l}`);
    assert.equal(await band.locator('.nr-champion-meta').textContent(), `${champion.conference} · NET ${champion.net_rank ?? '—'}`);

    const section = (label: string) => page.locator('.section', { has: page.locator('.section-head .eyebrow', { hasText: new RegExp(`^${label}$`) }) });
    const semis = section('National Semifinals');
    assert.equal(await semis.locator('.section-head .count').textContent(), '4');
    assert.deepEqual(
      await semis.locator('.nr-list li').allInnerTexts(),
      semifinalists(rows).map((s) => `${s.row.school}\n${s.label}`),
    );
    const gains = prestigeMovers(rows, 'gains').map((r) => r.school);
    assert.deepEqual(await section('Biggest prestige gains').locator('.nr-list li > .player-link').allTextContents(), gains);
    const drops = prestigeMovers(rows, 'drops').map((r) => r.school);
    assert.deepEqual(await section('Biggest prestige drops').locator('.nr-list li > .player-link').allTextContents(), drops);
    await page.getByText(`${rows.length} of ${rows.length} schools`).waitFor();
    assert.equal(await page.locator(`${TABLE} tbody tr`).count(), rows.length);
    await page.locator(`${TABLE} tr.rank-mine`).waitFor();
    await closeToasts(page);
    // The last four stand two by two, four across at 1180 px or less, where their block spans the
    // row; a school gives up its line to its finish before its name is cut.
    await screenshot(page, 'national-review', {
      check: (pg) =>
        pg.locator('.nr-four').evaluate((list) => {
          const items = [...list.children] as HTMLElement[];
          const columns = new Set(items.map((li) => Math.round(li.getBoundingClientRect().left))).size;
          const want = window.innerWidth <= 1180 ? Math.min(4, items.length) : Math.min(2, items.length);
          const cut = items.map((li) => li.firstElementChild as HTMLElement).filter((name) => name.scrollWidth > name.clientWidth + 1);
          return [
            ...(columns === want ? [] : [`the last four stand in ${columns} columns, not ${want}`]),
            ...cut.map((name) => `"${name.textContent}" is cut`),
          ];
        }),
    });
  });

  test('"National Semifinals teams" keeps the four semifinal schools; Opp PPG sorts the stingiest first', async () => {
    const { page } = app;
    await choose(page, page.getByRole('button', { name: 'Postseason finish', exact: true }), 'Postseason finish', /^National Semifinals teams/);
    await page.getByText(`4 of ${rows.length} schools`).waitFor();
    const schools = await page.locator(`${TABLE} tbody tr td:first-child`).allTextContents();
    assert.deepEqual(schools, semifinalists(rows).map((s) => s.row.school));
    const finishes = await page.locator(`${TABLE} tbody tr td:nth-child(10)`).allTextContents();
    assert.deepEqual(finishes.slice(0, 2), [finishLabel.champion, finishLabel.finals]);
    await page.getByRole('button', { name: 'Clear filters' }).click();
    await page.getByText(`${rows.length} of ${rows.length} schools`).waitFor();

    await page.locator(`${TABLE} thead th`, { hasText: 'Opp PPG' }).click();
    assert.equal(await page.locator(`${TABLE} thead th[aria-sort="descending"]`).textContent(), 'Opp PPG▾');
    const stingiest = Math.min(...rows.map((r) => perGame(r.points_against, r)));
    const first = await page.locator(`${TABLE} tbody tr`).first().locator('td').nth(4).textContent();
    assert.equal(first, stingiest.toFixed(1));
  });
});
