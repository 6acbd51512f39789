// The home page on scenario saves: the week hub of the regular season (the week ahead with its
// preview, the tiles, the last game, the recent results with their box scores, the leaders and
// the conference race) and the same page before any game is played.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { ConferenceStandings, HomeWeek, Mandate, ScheduleGame } from '../src/api/index.ts';
import { formatSigned } from '../src/kit/format.ts';
import { conferenceWindow, diffBars, formOf, gameLabel, recordOf, weekEyebrow } from '../src/screens/season/home-model.ts';
import { isPlayed } from '../src/screens/season/standings-model.ts';
import { failOnce } from './support/channel.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { fits } from './support/fit.ts';
import { screenshot } from './support/screenshot.ts';
import { READ_COMMANDS } from '../src/api/command-needs.ts';
import type { LoggedCall } from './support/channel.ts';
import {
  answerOf as value,
  callKey,
  callsOfAction,
  callsWhile,
  clearGameDay,
  closeToasts,
  describeAsksOnce,
  reopenSave,
  repeatedCalls,
} from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };

async function openHome(page: Page): Promise<void> {
  await page.locator('nav.side-nav').getByRole('button', { name: /^Home/ }).click();
  await page.getByRole('heading', { name: 'Home', exact: true }).waitFor();
  await page.locator('.home-page').waitFor({ timeout: 30_000 });
}

const tile = (page: Page, name: string) => page.locator(`.home-tiles [data-tile="${name}"]`);
const section = (page: Page, label: string | RegExp) => page.locator('.home-page .section', { has: page.locator('.section-head .eyebrow', { hasText: label }) });
const sidePanel = (page: Page) => page.locator('.home-side > .detail');
// The week's column and the race beside it share the row 3fr and 2fr; at 1060 px or less the race
// goes under the week, as wide as it.
const columns = async (page: Page) => {
  const main = (await page.locator('.home-main').boundingBox())!;
  const side = (await page.locator('.home-side').boundingBox())!;
  const stacked = page.viewportSize()!.width <= 1060;
  const share = side.width / (main.width + side.width);
  const ok = stacked ? Math.abs(side.width - main.width) < 1 && side.y > main.y : Math.abs(share - 0.4) < 0.01 && Math.abs(side.y - main.y) < 1;
  return ok ? [] : [`home columns ${main.width.toFixed(0)} and ${side.width.toFixed(0)} px at ${main.y.toFixed(0)} and ${side.y.toFixed(0)}`];
};

describe('home in the regular season', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let schedule: ScheduleGame[];
  let standings: ConferenceStandings[];
  let hub: HomeWeek;

  before(async () => {
    app = await openScenario('regular_season', { viewport: VIEWPORT });
    const id = app.scenario.programId;
    schedule = await value<ScheduleGame[]>(app, 'schedule', [id]);
    standings = await value<ConferenceStandings[]>(app, 'standings');
    hub = await value<HomeWeek>(app, 'homeWeek', [id]);
    await openHome(app.page);
  });

  after(async () => {
    await app?.close();
  });

  test('the week ahead: the band, the matchup, both starting fives and the preview', async () => {
    const { page } = app;
    assert.ok(hub.games.length > 0, 'week 6 has games ahead');
    const featured = hub.games[0]!;
    const block = section(page, 'The week ahead');
    await block.locator('.wa-band .eyebrow', { hasText: weekEyebrow(featured, hub.games.length) }).waitFor();
    assert.equal(await block.locator('.wa-vs').textContent(), featured.home ? 'vs' : 'at');
    assert.equal(await block.locator('.starter').count(), featured.ours.length + featured.theirs.length);
    assert.match(await block.locator('.wa-fives .eyebrow').innerText(), new RegExp(`Starting fives · ${featured.weekday}`, 'i'));
    const first = featured.ours[0]!;
    await block.locator('.wa-five').first().locator('.starter-name', { hasText: `${first.first_name.charAt(0)}. ${first.last_name}` }).waitFor();
    await block.locator('.wa-rank').first().waitFor();
    assert.equal(await block.locator('.wa-rank').count(), 6);
    assert.match(await block.locator('.wa-venue').innerText(), / (at home|on the road) · .* (at home|on the road)$/);

    await block.getByRole('button', { name: 'Preview' }).click();
    const dialog = page.getByRole('dialog');
    await dialog.waitFor();
    await dialog.getByRole('button', { name: 'Close' }).first().click();
    await dialog.waitFor({ state: 'detached' });
  });

  test('the tiles: record with its form and differential, NET, and the mandate', async () => {
    const { page } = app;
    const row = standings.flatMap((c) => c.rows).find((r) => r.program_id === app.scenario.programId);
    const record = tile(page, 'Record');
    assert.equal(await record.locator('.value').innerText(), recordOf(row));
    const form = formOf(schedule)!;
    assert.match(await record.locator('.sub').first().innerText(), new RegExp(`^${form.last} · [WL]\\d+$`));
    const { bars, total } = diffBars(schedule);
    assert.equal(await record.getByRole('img').getAttribute('aria-label'), `Point differential by game, ${formatSigned(total)} overall`);
    assert.equal(await record.locator('.diff-slot').count(), bars.length);
    assert.equal(await record.locator('.diff-slot').first().getAttribute('title'), bars[0]!.title);

    const net = tile(page, 'NET');
    assert.equal(await net.locator('.value').innerText(), row?.net_rank === null || !row ? '—' : String(row.net_rank));
    if (hub.net.length > 0)
      assert.equal(await net.getByRole('img').getAttribute('aria-label'), `NET by week: ${hub.net.map((p) => p.rank).join(', ')}`);

    const mandate = await value<Mandate | null>(app, 'mandate');
    assert.equal(await tile(page, 'Mandate').count(), mandate ? 1 : 0);
    if (mandate) {
      assert.match(await tile(page, 'Mandate').locator('.label').innerText(), /^MANDATE · /i);
      await tile(page, 'Mandate').getByRole('img', { name: new RegExp(`target top ${mandate.goal.net}$`) }).waitFor();
      assert.match(await tile(page, 'Mandate').innerText(), /Job security /);
    }
  });

  test('the last game, and recent games opening and closing the box score beside them', async () => {
    const { page } = app;
    const played = schedule.filter(isPlayed);
    const last = played[played.length - 1]!;
    const lastGame = section(page, `Last game · ${gameLabel(last)} · Final`);
    await lastGame.locator('.box-linescore').waitFor();
    await lastGame.locator('[data-tile="Star"]').waitFor();
    assert.match(await lastGame.locator('[data-tile="Star"] .faint').innerText(), /^\d+ PTS, \d+-\d+ FG/);

    await lastGame.getByRole('button', { name: 'Box score' }).click();
    await sidePanel(page).locator('.box-final').waitFor();
    assert.equal(await page.locator('.home-side .section', { hasText: 'Conference page' }).count(), 0);
    // "Box score" opens the box score; pressed again it keeps it open.
    await lastGame.getByRole('button', { name: 'Box score' }).click();
    await sidePanel(page).locator(`[data-box-panel="${last.id}"]`).waitFor();
    assert.equal(await page.locator('.home-side .section', { hasText: 'Conference page' }).count(), 0);
    await sidePanel(page).getByRole('button', { name: 'Close' }).click();
    await page.locator('.home-side .section').first().waitFor();

    const recent = section(page, 'Recent').locator('.recent-game');
    assert.equal(await recent.count(), Math.min(5, played.length));
    const newest = played[played.length - 1]!;
    assert.match(await recent.first().innerText(), new RegExp(`${newest.home ? 'vs' : 'at'} .*\\n?.*${newest.points_for! > newest.points_against! ? 'W' : 'L'} ${newest.points_for}-${newest.points_against}`));
    await recent.nth(1).click();
    assert.equal(await recent.nth(1).getAttribute('aria-pressed'), 'true');
    await sidePanel(page).locator('.box-final').waitFor();
    await recent.nth(1).click();
    await sidePanel(page).waitFor({ state: 'detached' });
  });

  test('the leaders, the conference race around the user, and the NET list', async () => {
    const { page } = app;
    const leaders = section(page, 'Team leaders').locator('.leader-tile .label');
    await leaders.first().waitFor();
    const labels = await leaders.allInnerTexts();
    assert.deepEqual(labels.map((l) => l.toUpperCase()), ['PPG', 'RPG', 'APG', '3P%', 'SPG', 'BPG'].slice(0, labels.length));

    const conf = standings.find((c) => c.rows.some((r) => r.program_id === app.scenario.programId))!;
    const race = page.locator('.home-table.race tbody tr');
    const window = conferenceWindow(conf.rows.length, conf.rows.findIndex((r) => r.program_id === app.scenario.programId));
    assert.equal(await race.count(), window.length);
    assert.equal(await page.locator('.home-table.race tr.home-row-mine').count(), 1);
    await page.locator('.home-side .section', { hasText: conf.name }).getByRole('button', { name: 'Conference page' }).waitFor();

    const net = page.locator('.home-table.net-list tbody tr');
    assert.equal(await net.count(), 10);
    await page.getByRole('group', { name: 'NET list' }).getByRole('button', { name: 'Risers' }).click();
    assert.ok((await net.count()) <= 5);
    await page.getByRole('group', { name: 'NET list' }).getByRole('button', { name: 'Top 10' }).click();

    await closeToasts(page);
    await screenshot(page, 'home', { full: true, check: async (p) => [...(await fits()(p)), ...(await columns(p))] });
  });

  test('the scoreboard button opens the scoreboard', async () => {
    const { page } = app;
    await page.locator('.home-side .section', { hasText: 'NET' }).getByRole('button', { name: 'Scoreboard' }).click();
    await page.getByRole('heading', { name: 'Scoreboard', exact: true }).waitFor();
  });
});

describe('home before any game', { timeout: 600_000 }, () => {
  let app: ScenarioPage;

  before(async () => {
    app = await openScenario('preseason', { viewport: VIEWPORT });
    await openHome(app.page);
  });

  after(async () => {
    await app?.close();
  });

  test('a 0-0 record without its chart; no last game, recent games or leaders', async () => {
    const { page } = app;
    const record = tile(page, 'Record');
    assert.equal(await record.locator('.value').innerText(), '0-0');
    assert.equal(await record.locator('.diff-chart').count(), 0);
    for (const label of [/^Last game/, /^Recent$/, /^Team leaders$/]) assert.equal(await section(page, label).count(), 0, String(label));
    await tile(page, 'NET').locator('.value', { hasText: '—' }).waitFor();
    await closeToasts(page);
    await screenshot(page, 'home-preseason', { check: fits() });
  });
});

describe('home with failing requests', { timeout: 600_000 }, () => {
  let app: ScenarioPage;

  before(async () => {
    app = await openScenario('regular_season', {
      viewport: VIEWPORT,
      beforeLoad: async (page) => {
        await failOnce(page, 'mandate', 'database error: mandate unreadable');
        await failOnce(page, 'week_notes', 'database error: notes unreadable');
        await failOnce(page, 'leaders', 'database error: leaders unreadable');
      },
    });
    await openHome(app.page);
  });

  after(async () => {
    await app?.close();
  });

  test('the mandate and the notes hide their blocks; another failure shows in the error line beside the rest', async () => {
    const { page } = app;
    await page.locator('.error', { hasText: 'leaders unreadable' }).waitFor();
    assert.equal(await page.locator('.error', { hasText: /mandate|notes/ }).count(), 0);
    await tile(page, 'Record').waitFor();
    assert.equal(await tile(page, 'Mandate').count(), 0);
    assert.equal(await section(page, 'Around the league').count(), 0);
    assert.equal(await section(page, 'Team leaders').count(), 0);
    await section(page, /^Last game/).waitFor();

    // The next visit asks again and shows everything.
    await page.locator('nav.side-nav').getByRole('button', { name: /^Standings/ }).click();
    await page.getByRole('heading', { name: 'Standings', exact: true }).waitFor();
    await openHome(page);
    await tile(page, 'Mandate').waitFor();
    await section(page, 'Team leaders').waitFor();
    assert.equal(await page.locator('.error').count(), 0);
  });
});

describeAsksOnce('home through a week sim', {
  scenario: 'regular_season',
  viewport: VIEWPORT,
  open: openHome,
  shown: (page) => page.getByRole('heading', { name: 'Home', exact: true }).waitFor(),
  action: 'Sim Week',
  button: /^Sim Week \d+/,
});

describe('home, away and back', { timeout: 600_000 }, () => {
  let app: ScenarioPage;

  before(async () => {
    app = await openScenario('regular_season', { viewport: VIEWPORT });
    await clearGameDay(app);
  });

  after(async () => {
    await app?.close();
  });

  const reads: ReadonlySet<string> = new Set(READ_COMMANDS);
  const readKeys = (calls: readonly LoggedCall[]) => calls.filter((c) => reads.has(c.command)).map(callKey);
  const openStandings = async (page: Page) => {
    await page.locator('nav.side-nav').getByRole('button', { name: /^Standings/ }).click();
    await page.locator('.standings-table tbody tr').first().waitFor({ timeout: 30_000 });
  };

  test('a place shown again reads nothing the save already answered; after a sim every place reads afresh', async (t) => {
    const { page } = app;
    const opened = await callsWhile(page, async () => {
      await reopenSave(app);
      await openHome(page);
    });
    const first = await callsWhile(page, () => openStandings(page));
    const back = await callsWhile(page, async () => {
      await openHome(page);
      await tile(page, 'Record').waitFor();
      await openStandings(page);
      await openHome(page);
      await tile(page, 'Record').waitFor();
    });
    t.diagnostic(`${opened.calls.length}, ${first.calls.length} and ${back.calls.length} calls`);
    // What the page sent before the save was opened again is the last page's (a read it still had
    // going as the reload began): the count starts with the reopened save.
    const reopened = opened.calls.slice(opened.calls.findIndex((c) => c.command === 'open_save') + 1);
    const before = [...reopened, ...first.calls].filter((c) => reads.has(c.command));
    assert.ok(before.some((c) => c.command === 'standings'), 'the standings were read');
    assert.deepEqual(repeatedCalls(before), []);
    assert.deepEqual(readKeys(back.calls), [], 'the places shown again were answered from the reads already made');

    // The sim is a new version: what was read before is read again, once.
    await closeToasts(page);
    const sim = await callsOfAction(page, /^Sim Week \d+/);
    const standingsAgain = await callsWhile(page, () => openStandings(page));
    const after = [...sim.calls, ...standingsAgain.calls].filter((c) => reads.has(c.command));
    const known = new Set(before.map(callKey));
    const again = after.map(callKey).filter((k) => known.has(k));
    t.diagnostic(`read again after the sim: ${again.join(' ')}`);
    assert.ok(again.some((k) => k.startsWith('standings ')), after.map(callKey).join(' '));
    assert.deepEqual(repeatedCalls(after), []);
  });
});
