// The standings page on scenario saves: the user's conference with the season simulation's odds
// in the regular season, the program panel following the selected row, another conference from
// the list, and the same table without odds once the season is over.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { ConferenceStandings, ScheduleGame, StandingsOddsEntry } from '../src/api/index.ts';
import { formatOrdinal } from '../src/kit/format.ts';
import { gamesBehind, gamesBehindText, lastTen, oddsText } from '../src/screens/season/standings-model.ts';
import { answerWith, failOnce } from './support/channel.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { fits } from './support/fit.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as value, closeToasts, describeAsksOnce } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };
const BASE_HEADERS = ['', 'Team', 'Conf', 'GB', 'Rem', 'W-L', 'L10', 'Strk', 'Diff', 'NET'];

async function openStandings(page: Page): Promise<void> {
  await page.locator('nav.side-nav').getByRole('button', { name: /^Standings/ }).click();
  await page.getByRole('heading', { name: 'Standings', exact: true }).waitFor();
  await page.locator('.standings-table tbody tr').first().waitFor({ timeout: 30_000 });
}

interface Table {
  headers: string[];
  rows: string[][];
}

function readTable(page: Page): Promise<Table> {
  return page.locator('.standings-table').evaluate((wrap) => ({
    headers: [...wrap.querySelectorAll('thead tr:last-child th')].map((el) => (el.textContent ?? '').trim()),
    rows: [...wrap.querySelectorAll('tbody tr')].map((tr) => [...tr.querySelectorAll('td')].map((el) => (el.textContent ?? '').trim())),
  }));
}

const panel = (page: Page) => page.locator('.standings .st-detail');
const mineOf = (all: ConferenceStandings[], id: number) => all.find((c) => c.rows.some((r) => r.program_id === id))!;

describe('standings in the regular season', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let standings: ConferenceStandings[];
  let odds: StandingsOddsEntry[] | null;

  before(async () => {
    app = await openScenario('regular_season', { viewport: VIEWPORT });
    standings = await value<ConferenceStandings[]>(app, 'standings');
    odds = await value<StandingsOddsEntry[] | null>(app, 'standingsOdds');
    await openStandings(app.page);
  });

  after(async () => {
    await app?.close();
  });

  test("the user's conference with its race, the odds columns and the user's row marked", async () => {
    const { page } = app;
    assert.ok(odds !== null, 'the regular season has odds');
    const conf = mineOf(standings, app.scenario.programId);
    assert.equal(await page.getByRole('button', { name: 'Conference', exact: true }).innerText(), conf.name);
    await page.locator('.st-toolbar', { hasText: conf.name }).waitFor();

    const table = await readTable(page);
    assert.deepEqual(table.headers, [...BASE_HEADERS, 'Title', 'Field', 'SF']);
    assert.equal(table.rows.length, conf.rows.length);
    const byId = new Map(odds.map((o) => [o.program_id, o]));
    const leader = conf.rows[0]!;
    conf.rows.forEach((r, i) => {
      const cells = table.rows[i]!;
      assert.equal(cells[0], String(i + 1));
      assert.ok(cells[1]!.startsWith(r.school), `${cells[1]} is ${r.school}`);
      assert.equal(cells[2], `${r.conf_w}-${r.conf_l}`);
      assert.equal(cells[3], gamesBehindText(gamesBehind(leader, r)));
      assert.equal(cells[5], `${r.w}-${r.l}`);
      const o = byId.get(r.program_id)!.now;
      assert.deepEqual(cells.slice(10), [oddsText(o.conf_title), oddsText(o.field), oddsText(o.final_four)]);
    });
    const mine = page.locator('.standings-table tbody tr.st-mine');
    assert.equal(await mine.count(), 1);
    assert.equal(await mine.getAttribute('aria-selected'), 'true');
    assert.ok(table.rows.flat().every((t) => t !== '·'), 'the odds have arrived');

    await closeToasts(page);
    await screenshot(page, 'standings', { check: fits({ whole: ['.standings-table'] }) });
  });

  test('the panel: the program band, its odds against opening day, its résumé, form and games left', async () => {
    const { page } = app;
    const conf = mineOf(standings, app.scenario.programId);
    const at = conf.rows.findIndex((r) => r.program_id === app.scenario.programId);
    const row = conf.rows[at]!;
    const detail = panel(page);
    await detail.locator('.st-band .eyebrow', { hasText: `${formatOrdinal(at + 1)} in the ${conf.abbrev}` }).waitFor();
    assert.match(await detail.locator('.st-band-record').innerText(), new RegExp(`^${row.conf_w}-${row.conf_l} conf · ${row.w}-${row.l} overall`));

    const entry = odds!.find((o) => o.program_id === row.program_id)!;
    const oddsRows = await detail.locator('.st-odds tbody tr').allInnerTexts();
    assert.equal(oddsRows.length, 3);
    assert.match(oddsRows[0]!, new RegExp(`^Conference title\\s+${oddsText(entry.now.conf_title).replace(/[<>]/g, '.')}`));
    if (entry.opening) assert.match(await detail.locator('.st-odds thead').innerText(), /Opening Day/);

    const schedule = await value<ScheduleGame[]>(app, 'schedule', [row.program_id]);
    await detail.locator('.st-form, .st-detail p.faint').first().waitFor();
    assert.equal(await detail.locator('.st-chip').count(), lastTen(schedule).length);
    const chips = await detail.locator('.st-chip').evaluateAll((els) => els.map((e) => e.getAttribute('title')));
    assert.deepEqual(chips, lastTen(schedule).map((c) => c.title));
    const left = detail.locator('.st-left li');
    assert.ok((await left.count()) > 0, 'conference games are left in week 6');
    assert.match(await left.first().innerText(), /^Wk \d+\s+(vs|at)\s+/);
    if (row.net_rank !== null) await detail.locator('.kv dt', { hasText: 'Schedule strength' }).waitFor();
  });

  test('selecting a row moves the panel; another conference starts on its first row', async () => {
    const { page } = app;
    const conf = mineOf(standings, app.scenario.programId);
    const other = conf.rows.find((r) => r.program_id !== app.scenario.programId)!;
    await page.locator('.standings-table tbody tr', { hasText: other.school }).first().click();
    await panel(page).locator('.st-band-school', { hasText: other.school }).waitFor();

    const next = standings.find((c) => c !== conf && c.rows.length > 0)!;
    await page.getByRole('button', { name: 'Conference', exact: true }).click();
    const yours = page.getByRole('option', { name: new RegExp(`^${conf.name}`) });
    assert.match(await yours.innerText(), /Yours/);
    await page.getByRole('option', { name: new RegExp(`^${next.name}`) }).first().click();
    await page.locator('.st-toolbar', { hasText: next.name }).waitFor();
    assert.equal(await page.locator('.standings-table tbody tr').count(), next.rows.length);
    assert.equal(await page.locator('.standings-table tbody tr.st-mine').count(), 0);
    await panel(page).locator('.st-band-school', { hasText: next.rows[0]!.school }).waitFor();
    assert.equal(await page.locator('.standings-table tbody tr[aria-selected="true"]').count(), 1);
  });
});

describe('standings after the season', { timeout: 600_000 }, () => {
  let app: ScenarioPage;

  before(async () => {
    app = await openScenario('postseason_wrap', { viewport: VIEWPORT });
    await openStandings(app.page);
  });

  after(async () => {
    await app?.close();
  });

  test('no odds: the odds columns and the odds block are left out', async () => {
    const { page } = app;
    assert.equal(await value<unknown>(app, 'standingsOdds'), null);
    const table = await readTable(page);
    assert.deepEqual(table.headers, BASE_HEADERS);
    await panel(page).locator('.st-band').waitFor();
    assert.equal(await panel(page).locator('.st-odds').count(), 0);
    await panel(page).locator('.section', { hasText: 'Conference games left' }).locator('text=Conference play complete').waitFor();
  });
});

describe('standings of a race with every mark', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let conf: ConferenceStandings;

  before(async () => {
    // The real table of the user's conference given a tournament cut, zones, a clinched and an
    // eliminated team and a NET riser; the odds fail once.
    const probe = await openScenario('regular_season', { viewport: VIEWPORT });
    let real: ConferenceStandings[];
    try {
      real = await value<ConferenceStandings[]>(probe, 'standings');
    } finally {
      await probe.close();
    }
    const mine = mineOf(real, probe.scenario.programId);
    const rows = mine.rows.map((r, i, all) => ({
      ...r,
      berth: i === 0 ? ('clinched' as const) : i === all.length - 1 ? ('out' as const) : ('alive' as const),
      ...(i === 1 ? { net_rank: 9, net_prior: 12 } : {}),
    }));
    conf = { ...mine, berths: 6, up: 2, down: 3, rows };
    const fixture = real.map((c) => (c.conference_id === mine.conference_id ? conf : c));
    app = await openScenario('regular_season', {
      viewport: VIEWPORT,
      beforeLoad: async (page) => {
        await answerWith(page, 'standings', fixture);
        await failOnce(page, 'standings_odds', 'database error: odds unreadable');
      },
    });
    await openStandings(app.page);
  });

  after(async () => {
    await app?.close();
  });

  test('the legend, the cut line, the zones, the clinched and eliminated rows, and odds that never came', async () => {
    const { page } = app;
    await page.locator('.error', { hasText: 'odds unreadable' }).waitFor();
    const legend = await page.locator('.st-toolbar').innerText();
    assert.match(legend, /Top 2 up\s+Bottom 3 down\s+Top 6 to the tournament\s+x\s*Clinched/);
    const marks = await page.locator('.standings-table tbody tr').evaluateAll((trs) =>
      trs.map((tr) => [...tr.classList].filter((c) => c.startsWith('st-')).sort().join(' ')),
    );
    const n = conf.rows.length;
    const mineAt = conf.rows.findIndex((r) => r.program_id === app.scenario.programId);
    marks.forEach((m, i) => {
      const want = [
        i === mineAt ? 'st-mine' : '',
        i === n - 1 ? 'st-out' : '',
        i === 5 ? 'st-cut' : '',
        i < 2 ? 'st-up' : '',
        i >= n - 3 ? 'st-down' : '',
      ].filter(Boolean).sort().join(' ');
      assert.equal(m, want, `row ${i + 1}`);
    });
    const first = page.locator('.standings-table tbody tr').first();
    assert.equal(await first.locator('.clinch').getAttribute('title'), 'Clinched a tournament berth');
    assert.match(await page.locator('.standings-table tbody tr').nth(1).locator('td').nth(9).innerText(), /^9\s*↑3$/);
    const table = await readTable(page);
    assert.deepEqual(table.headers.slice(-3), ['Title', 'Field', 'SF']);
    assert.ok(table.rows.every((cells) => cells.slice(-3).every((t) => t === '·')), 'odds cells wait');

    await page.locator('.standings-table tbody tr').first().click();
    await panel(page).locator('.st-band .eyebrow', { hasText: `1st in the ${conf.abbrev} · Clinched a berth` }).waitFor();
    await page.locator('.standings-table tbody tr').last().click();
    await panel(page).locator('.st-band .eyebrow', { hasText: `${formatOrdinal(n)} in the ${conf.abbrev} · Eliminated` }).waitFor();
  });
});

describeAsksOnce('standings through a week sim', {
  scenario: 'regular_season',
  viewport: VIEWPORT,
  open: openStandings,
  shown: (page) => page.locator('.standings-table tbody tr').first().waitFor(),
  action: 'Sim Week',
  button: /^Sim Week \d+/,
});
