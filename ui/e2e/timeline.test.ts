// The league timeline and conference histories on a save two seasons in: the champions' tiles
// and table held against the timeline command, the switch to a conference's history, a season
// without a final, and the conference page's History tab with its summary.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { ConferenceYear, TimelineYear } from '../src/api/history.ts';
import type { RecordsMeta, RosterView } from '../src/api/index.ts';
import { conferenceTotals, timelineTotals } from '../src/screens/history/timeline-model.ts';
import { answerWith } from './support/channel.ts';
import { choose, closeToasts, openHistoryAfresh, openView, value } from './support/history-page.ts';
import { rowTexts, optionNamed, tileValue } from './support/history-views.ts';
import { reopenSave } from './support/page-helpers.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';

const VIEWPORT = { width: 1280, height: 800 };

describe('league timeline and conference history', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let years: TimelineYear[];
  let meta: RecordsMeta;
  let conferenceId: number;

  before(async () => {
    app = await openScenario('postseason_wrap', { viewport: VIEWPORT });
    years = await value<TimelineYear[]>(app, 'historyTimeline');
    meta = await value<RecordsMeta>(app, 'recordsMeta');
    const roster = await value<RosterView>(app, 'roster', [app.scenario.programId]);
    conferenceId = meta.conferences.find((c) => c.abbrev === roster.program.conference)!.id;
  });
  after(async () => {
    await app?.close();
  });

  test('the timeline counts the seasons and champions and lists one row per season', async () => {
    const { page } = app;
    await openView(page, 'History');
    await page.locator('.timeline-table tbody tr').first().waitFor();
    const t = timelineTotals(years, app.scenario.programId);
    assert.equal(await tileValue(page, 'Seasons'), String(years.length));
    assert.equal(await tileValue(page, 'Different champions'), String(t.champions));
    assert.equal(await tileValue(page, 'Your titles'), String(t.yours));
    const rows = await rowTexts(page, '.timeline-table');
    assert.equal(rows.length, years.length);
    years.forEach((y, i) => {
      const cells = rows[i]!;
      assert.equal(cells[0], String(y.year));
      assert.equal(cells[1], y.champion ? `${y.champion.school} ${y.champion.w}-${y.champion.l}` : '—');
      assert.equal(cells[3], y.final_score ?? '—');
    });
    await closeToasts(page);
    await screenshot(page, 'history-timeline');
  });

  test('a season without a played final shows dashes for its champion, runner-up and score', async () => {
    const { page } = app;
    const unplayed: TimelineYear = { ...years[0]!, champion: null, runner_up: null, final_score: null };
    const stop = await answerWith(page, 'history_timeline', [unplayed, ...years.slice(1)]);
    try {
      await openHistoryAfresh(app);
      await page.getByRole('group', { name: 'History view' }).getByRole('button', { name: 'Timeline', exact: true }).click();
      await page.locator('.timeline-table tbody tr').first().waitFor();
      const first = (await rowTexts(page, '.timeline-table'))[0]!;
      assert.deepEqual(first.slice(0, 4), [String(unplayed.year), '—', '—', '—']);
    } finally {
      stop();
    }
  });

  test('the conference scope shows the user’s conference history first, then the chosen one', async () => {
    const { page } = app;
    await page.getByRole('group', { name: 'Champions scope' }).getByRole('button', { name: 'Conference', exact: true }).click();
    const own = await value<ConferenceYear[]>(app, 'conferenceHistory', [conferenceId]);
    await page.locator('.conference-history tbody tr').first().waitFor();
    assert.equal((await rowTexts(page, '.conference-history')).length, own.length);
    const other = meta.conferences.find((c) => c.id !== conferenceId)!;
    await choose(page, page.getByRole('button', { name: 'Conference', exact: true }).last(), 'Conference', optionNamed(other.name));
    const theirs = await value<ConferenceYear[]>(app, 'conferenceHistory', [other.id]);
    await page.waitForFunction(
      ([n, bids]) => {
        const rows = [...document.querySelectorAll('.conference-history tbody tr')];
        return rows.length === n && rows.map((r) => r.children[3]?.textContent?.trim()).join(',') === bids;
      },
      [theirs.length, theirs.map((y) => String(y.bids)).join(',')] as const,
    );
    await screenshot(page, 'history-conference');
  });

  test('a conference that never sent a team reads No bids in every row; the conference page sums its history', async () => {
    const { page } = app;
    const own = await value<ConferenceYear[]>(app, 'conferenceHistory', [conferenceId]);
    const t = conferenceTotals(own);
    await page.locator('.team-block .conf .player-link').click();
    await page.getByRole('group', { name: 'Conference view' }).getByRole('button', { name: 'History', exact: true }).click();
    await page.locator('.conference-history tbody tr').first().waitFor();
    assert.equal(await tileValue(page, 'Seasons'), String(t.seasons));
    assert.equal(await tileValue(page, 'National bids'), String(t.bids));
    assert.equal(await tileValue(page, 'National titles'), String(t.titles));
    await closeToasts(page);
    await screenshot(page, 'conference-history');

    const stop = await answerWith(
      page,
      'conference_history',
      own.map((y) => ({ ...y, bids: 0, deepest: null })),
    );
    try {
      // The save opened afresh: the page keeps the history it read until the save changes.
      await reopenSave(app);
      await page.locator('.team-block .conf .player-link').click();
      await page.getByRole('group', { name: 'Conference view' }).getByRole('button', { name: 'History', exact: true }).click();
      await page.locator('.conference-history tbody tr').first().waitFor();
      const rows = await rowTexts(page, '.conference-history');
      assert.ok(rows.every((r) => r[4] === 'No bids'), JSON.stringify(rows));
      assert.equal(await tileValue(page, 'National bids'), '0');
    } finally {
      stop();
    }
  });
});
