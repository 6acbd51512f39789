// The season preview on the preseason scenario: the hero and tiles, the odds as betting lines
// under the league's rules, the win-total curve and its hover line, the units, the lineup, the
// conference outlook and the schedule, all from the save's own projection.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { Rules } from '../src/api/index.ts';
import type { SeasonPreview } from '../src/api/odds.ts';
import { atLeastLine, bettingLine, oddsRows, unitChange, winCurve } from '../src/screens/season/season-preview-model.ts';
import { answerWith } from './support/channel.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { fits } from './support/fit.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as call, closeToasts, reopenSave } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };

async function openNav(page: Page, label: string, heading: string) {
  await page.locator('nav.side-nav button').filter({ has: page.locator('.side-nav-label', { hasText: new RegExp(`^${label}$`) }) }).click();
  await page.getByRole('heading', { name: heading, exact: true }).waitFor();
}

describe('the season preview', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let preview: SeasonPreview;
  let rules: Rules;

  before(async () => {
    app = await openScenario('preseason', { viewport: VIEWPORT });
    preview = await call<SeasonPreview>(app, 'seasonPreview');
    rules = await call<Rules>(app, 'leagueRules');
    await closeToasts(app.page);
    await openNav(app.page, 'Preview', 'Season Preview');
    await app.page.locator('.season-preview').waitFor({ timeout: 60_000 });
  });
  after(async () => {
    await app?.close();
  });

  test('hero, tiles, odds lines and units from the projection', async () => {
    const { page } = app;
    const rank = preview.poll_rank !== null && preview.poll_rank <= 25 ? `No. ${preview.poll_rank}` : 'NR';
    assert.equal(await page.locator('.sp-poll-rank').innerText(), rank);
    assert.match(await page.locator('.sp-picked').innerText(), new RegExp(`^Picked \\d+(st|nd|rd|th) of ${preview.conf_size} in the ${preview.conference}$`));
    assert.equal(await page.locator('.sp-outlook p').count(), preview.outlook.length + 1);

    const p = preview.projection;
    const projected = page.locator('.stat', { has: page.locator('.label', { hasText: /^Projected$/ }) });
    assert.equal(await projected.locator('.value').innerText(), `${Math.round(p.wins!)}-${Math.round(p.losses!)}`);
    assert.equal(await page.locator('.stat', { hasText: 'Last regular season' }).locator('.sub').innerText(), 'First season');

    const want = oddsRows(p, rules);
    assert.equal(want.length, 7, 'conference tournaments and the regional semifinals both apply');
    const shown = await page.locator('.sp-odds li').evaluateAll((els) => els.map((el) => [el.children[0]!.textContent, el.children[1]!.textContent, el.getAttribute('title')]));
    assert.deepEqual(shown, want.map((r) => [r.label, r.line, r.tooltip]));

    const units = await page.locator('.sp-units li').evaluateAll((els) => els.map((el) => el.querySelector('.sp-unit-change')?.textContent ?? null));
    assert.deepEqual(units, preview.units.map((u) => unitChange(u.value, u.last)?.text ?? null));

    assert.equal(await page.locator('.sp-conf-table tbody tr').count(), preview.conference_table.length);
    const mine = page.locator('.sp-conf-table tbody tr.sp-mine');
    assert.equal(await mine.count(), 1);
    assert.match(await mine.innerText(), new RegExp(preview.school.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')));
    const firstTitle = await page.locator('.sp-conf-table tbody tr').first().locator('td').nth(5).innerText();
    assert.equal(firstTitle, bettingLine(preview.conference_table[0]!.conf_title));
    assert.equal(await page.locator('.sp-schedule tbody tr').count(), preview.schedule.length);
    // The four units share one row in a wide window and take two rows at 1360 px or less.
    const unitRows = async (p: Page) => {
      const rows = new Set(await p.locator('.sp-units li').evaluateAll((els) => els.map((el) => Math.round(el.getBoundingClientRect().top))));
      const want = p.viewportSize()!.width <= 1360 ? 2 : 1;
      return rows.size === want ? [] : [`units in ${rows.size} rows, not ${want}`];
    };
    await screenshot(page, 'season-preview', { full: true, check: async (p) => [...(await fits()(p)), ...(await unitRows(p))] });
  });

  test('the win-total curve: its reading, and the line of n or more wins under the pointer', async () => {
    const { page } = app;
    const curve = winCurve(preview.projection.wins, preview.projection.win_counts, preview.last_regular?.[0] ?? null)!;
    assert.ok(curve, 'a projection to draw');
    const plot = page.getByRole('img', { name: curve.label });
    assert.equal(await page.locator('.sp-wins-reading').innerText(), curve.reading);
    assert.equal(await page.locator('.sp-curve path').count(), 2);
    const box = (await plot.boundingBox())!;
    // The pointer over the win count at a quarter of the range.
    const n = curve.lo + Math.round((curve.hi - curve.lo) / 4);
    await page.mouse.move(box.x + ((n - curve.lo) / (curve.hi - curve.lo)) * box.width, box.y + box.height / 2);
    await page.locator('.sp-wins-reading', { hasText: `${n}+ wins` }).waitFor();
    assert.equal(await page.locator('.sp-wins-reading').innerText(), `${n}+ wins ${atLeastLine(curve, n)}`);
    assert.equal(await page.locator('.sp-curve-hover').count(), 1);
    await page.mouse.move(box.x - 40, box.y - 40);
    await page.locator('.sp-wins-reading', { hasText: curve.reading }).waitFor();
  });

  test('without conference tournaments the odds leave out their line', async () => {
    const { page } = app;
    const stop = await answerWith(page, 'league_rules', { ...rules, conference_tournaments: 'none' });
    // The save opened afresh: the page keeps the rules it read until the save changes.
    await reopenSave(app);
    await openNav(page, 'Preview', 'Season Preview');
    await page.locator('.sp-odds li').first().waitFor();
    const labels = await page.locator('.sp-odds li > span:first-child').allInnerTexts();
    assert.deepEqual(labels, ['Conference title', 'National Tournament field', '1 seed', 'Regional Semifinals', 'National Semifinals', 'National title']);
    stop();
  });
});
