// The program and conference pages on a save two seasons in: a school link from the roster's
// player page opens the user's program page and Back returns, every tab of both pages opens on
// its content, and a rival's program page tells the story of its rivalries.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { RivalrySummary } from '../src/api/rivals.ts';
import type { RosterView, ScheduleGame, TeamStats } from '../src/api/season_views.ts';
import type { ConferenceStandings, ProgramCard } from '../src/api/index.ts';
import type { SeasonRow } from '../src/api/odds.ts';
import { averageNet } from '../src/screens/season/conference-model.ts';
import { recentResults, resultLine } from '../src/screens/season/program-model.ts';
import { seriesState } from '../src/screens/season/rivalry-texts.ts';
import { answerWith, failOnce } from './support/channel.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { fits } from './support/fit.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as value, closeToasts, describeAsksOnce } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };

async function goTo(page: Page, label: string): Promise<void> {
  await page.locator('nav.side-nav button').filter({ has: page.locator('.side-nav-label', { hasText: new RegExp(`^${label}$`) }) }).click();
}

const heading = (page: Page) => page.locator('.page-header h1');
const tabButton = (page: Page, group: string, label: string) => page.getByRole('group', { name: group }).getByRole('button', { name: label, exact: true });
const rowTexts = (page: Page, selector: string) =>
  page.locator(`${selector} tbody tr`).evaluateAll((trs) => trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => (td.textContent ?? '').trim())));
const tileValue = (page: Page, label: string) =>
  page.locator('.page-scroll .stat').filter({ has: page.locator('.label', { hasText: new RegExp(`^${label}$`) }) }).locator('.value').innerText();

describe('program and conference pages', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let roster: RosterView;
  let schedule: ScheduleGame[];
  let standings: ConferenceStandings[];
  let programs: ProgramCard[];
  let rival: { program: ProgramCard; rivals: RivalrySummary[]; conference: ConferenceStandings };

  before(async () => {
    app = await openScenario('postseason_wrap', { viewport: VIEWPORT });
    const id = app.scenario.programId;
    roster = await value<RosterView>(app, 'roster', [id]);
    schedule = await value<ScheduleGame[]>(app, 'schedule', [id]);
    standings = await value<ConferenceStandings[]>(app, 'standings');
    programs = await value<ProgramCard[]>(app, 'listPrograms');
    // The first program with rivals in another conference than the user's.
    for (const conference of standings.filter((c) => c.abbrev !== roster.program.conference)) {
      for (const row of conference.rows) {
        const rivals = await value<RivalrySummary[]>(app, 'rivals', [row.program_id]);
        if (rivals.length > 0 && !rival) rival = { program: programs.find((p) => p.id === row.program_id)!, rivals, conference };
      }
      if (rival) break;
    }
    assert.ok(rival, 'some program of the scenario has rivals');
    assert.ok(schedule.some((g) => g.points_for !== null), 'the scenario has games played');
  });
  after(async () => {
    await app?.close();
  });

  test('the school link of a player page opens his program page; Back returns to the roster', async () => {
    const { page } = app;
    await goTo(page, 'Roster');
    await page.locator('.roster-table tbody .player-link').first().click();
    const dialog = page.locator('.modal.player-page');
    await dialog.locator('.profile-team .profile-school .player-link').click();
    await dialog.waitFor({ state: 'detached' });

    await heading(page).filter({ hasText: roster.program.school }).waitFor();
    const own = standings.find((c) => c.abbrev === roster.program.conference)!;
    const eyebrow = (await page.locator('.page-header .eyebrow').first().textContent()) ?? '';
    assert.ok(eyebrow.startsWith(own.name), eyebrow);
    assert.ok(eyebrow.includes(`${roster.program.city}, ${roster.program.state}`), eyebrow);
    await page.getByText('Your program').waitFor();

    const row = own.rows.find((r) => r.program_id === roster.program.id)!;
    assert.equal(await tileValue(page, 'Overall'), `${row.w}-${row.l}`);
    assert.equal(await tileValue(page, 'Conference'), `${row.conf_w}-${row.conf_l}`);
    assert.equal(await tileValue(page, 'Team OVR'), String(roster.program.team_ovr + 19));
    const recent = recentResults(schedule);
    const results = page.locator('.section').filter({ has: page.locator('.eyebrow', { hasText: /^Recent results$/ }) }).locator('.program-game .program-game-score');
    assert.deepEqual(await results.allInnerTexts(), recent.map((g) => resultLine(g).text));

    // The pane shows the latest game; a result clicked shows that one.
    const pane = page.locator('.program-layout > .detail');
    await pane.locator('.linescore').waitFor();
    const older = recent[recent.length - 1]!;
    // On its score: the opponent's name is a link of its own.
    await page.locator('.program-game .program-game-score', { hasText: resultLine(older).text }).first().click();
    await pane.locator('.linescore tbody tr').filter({ hasText: String(older.points_for) }).first().waitFor();
    await closeToasts(page);
    // The roster in two columns above 1180 px, one below, each name whole in its column.
    const rosterFit = async (p: Page) => {
      const rows = await p.locator('.program-roster li').evaluateAll((els) =>
        els.map((li) => ({ x: Math.round(li.getBoundingClientRect().left), over: li.children[1]!.scrollWidth > li.children[1]!.clientWidth })),
      );
      const columns = new Set(rows.map((r) => r.x)).size;
      const want = p.viewportSize()!.width <= 1180 ? 1 : 2;
      return [...(columns === want ? [] : [`roster in ${columns} columns`]), ...(rows.some((r) => r.over) ? ['a roster name runs into its class'] : [])];
    };
    await screenshot(page, 'program', { check: async (p) => [...(await fits()(p)), ...(await rosterFit(p))] });
    // The stats tab puts the stat group beside the tabs, Back and the phase actions: they wrap
    // rather than push an action out of the window.
    await tabButton(page, 'Program view', 'Stats').click();
    await page.locator('.stats-table tbody tr').first().waitFor();
    await screenshot(page, 'program-stats', { check: fits() });

    await page.getByRole('button', { name: 'Back', exact: true }).click();
    await page.locator('.roster-table').waitFor();
    assert.equal(await heading(page).textContent(), 'Roster');
  });

  test('every tab of the program page opens on its content', async () => {
    const { page } = app;
    await goTo(page, 'Program');
    await heading(page).filter({ hasText: roster.program.school }).waitFor();
    const tab = (label: string) => tabButton(page, 'Program view', label).click();

    await tab('Roster');
    assert.equal((await rowTexts(page, '.program-roster-table')).length, roster.players.length);
    await page.getByRole('group', { name: 'Roster group' }).getByRole('button', { name: /^C\s*\d+$/ }).click();
    const centres = await rowTexts(page, '.program-roster-table');
    assert.equal(centres.length, roster.players.filter((p) => p.position === 'C').length);
    assert.ok(centres.every((r) => r[0] === 'C'));
    const ovr = centres.map((r) => Number(r[3]));
    assert.deepEqual(ovr, [...ovr].sort((a, b) => b - a), 'centres by overall');

    await tab('Stats');
    const stats = await value<TeamStats>(app, 'teamStats', [roster.program.id]);
    assert.equal((await rowTexts(page, '.stats-table')).length, stats.players.length);

    await tab('Schedule');
    const rows = await rowTexts(page, '.schedule-table');
    assert.equal(rows.length, schedule.length);
    const first = schedule.find((g) => g.points_for !== null)!;
    await page.locator('.schedule-table tbody tr').first().locator('td').first().click();
    await page.locator('.program-layout > .detail .linescore tbody tr').filter({ hasText: String(first.points_against) }).first().waitFor();

    // A program without rivals says so in the table and in the pane.
    const stop = await answerWith(page, 'rivals', []);
    try {
      await tab('Rivalries');
      await page.locator('.program-main .empty-title', { hasText: 'No rivals yet' }).waitFor();
      await page.locator('.program-layout > .detail .empty-title', { hasText: 'No rivals yet' }).waitFor();
    } finally {
      stop();
    }

    await tab('Program History');
    const seasons = await value<SeasonRow[]>(app, 'programHistory', [roster.program.id]);
    assert.ok(seasons.length > 0);
    assert.equal((await rowTexts(page, '.program-history-table')).length, seasons.length);
    const w = seasons.reduce((n, s) => n + s.w, 0);
    const l = seasons.reduce((n, s) => n + s.l, 0);
    assert.equal(await tileValue(page, 'Record'), `${w}-${l}`);
    await tab('Overview');
  });

  test('the sidebar’s conference opens the conference page with all its tabs', async () => {
    const { page } = app;
    const own = standings.find((c) => c.abbrev === roster.program.conference)!;
    // A failed load offers to try again.
    await failOnce(page, 'records_meta', 'database is locked');
    await page.locator('.team-block .conf .player-link').click();
    await page.locator('.conference-failed .error', { hasText: 'database is locked' }).waitFor();
    await page.getByRole('button', { name: 'Retry conference' }).click();
    await heading(page).filter({ hasText: own.name }).waitFor();
    assert.equal(await page.locator('.page-header .eyebrow').first().textContent(), `${app.scenario.year} · Conference`);
    assert.equal(await tileValue(page, 'Programs'), String(own.rows.length));
    const net = averageNet(own.rows);
    assert.equal(await tileValue(page, 'Average NET'), net ? net.average.toFixed(1) : '—');
    await page.locator('.conference-standings tbody tr').first().waitFor();
    await closeToasts(page);
    await screenshot(page, 'conference');

    const tab = (label: string) => tabButton(page, 'Conference view', label).click();
    await tab('Standings');
    const table = await rowTexts(page, '.conference-standings');
    assert.deepEqual(table.map((r) => r[0]), own.rows.map((r) => r.school));

    await tab('Programs');
    assert.equal((await rowTexts(page, '.conference-programs-table')).length, own.rows.length);
    await page.getByRole('searchbox', { name: 'Find a program' }).fill(roster.program.school);
    assert.equal((await rowTexts(page, '.conference-programs-table')).length, 1);
    await page.getByText('1 program', { exact: true }).waitFor();
    await page.getByRole('searchbox', { name: 'Find a program' }).fill('zzzz no school');
    await page.locator('.empty-title', { hasText: 'No matching programs' }).waitFor();

    await tab('Scoreboard');
    // the week's games loaded (the count reads 0 while they load): their cards, or none in view
    await page.locator('.score-card').or(page.locator('.empty-title', { hasText: 'No games in view' })).first().waitFor();
    await page.getByText(/^\d+ games?$/).waitFor();
    const count = Number((await page.getByText(/^\d+ games?$/).innerText()).split(' ')[0]);
    assert.equal(await page.locator('.score-card').count(), count);

    await tab('Leaders');
    await page.getByRole('group', { name: 'Conference leaders' }).waitFor();
    await page.locator('.conference-leaders .lb-card, .conference-leaders .empty-title').first().waitFor();
    await tabButton(page, 'Conference leaders', 'Record book').click();
    await page.locator('.conference-leaders .lb-card, .conference-leaders .empty-title').first().waitFor();

    await tab('History');
    await page.locator('.conference-history tbody tr, .conference-body .empty-title').first().waitFor();
    await tab('Awards');
    await page.locator('.awards-by-year .award-single, .conference-body .empty-title').first().waitFor();
    assert.equal(await page.locator('.conference-body .error').count(), 0);
    await tab('Overview');
  });

  test('a rival’s program page lists its rivals and tells the story of each series', async () => {
    const { page } = app;
    // From the user's conference page to the rival's conference and its program.
    await page.getByRole('button', { name: 'Conference', exact: true }).click();
    await page.getByRole('option', { name: new RegExp(rival.conference.name) }).click();
    await heading(page).filter({ hasText: rival.conference.name }).waitFor();
    await tabButton(page, 'Conference view', 'Programs').click();
    await page.locator('.conference-programs-table .player-link', { hasText: rival.program.school }).first().click();
    await heading(page).filter({ hasText: rival.program.school }).waitFor();
    // A failed series reads as no rivalry; the tab opened again asks again.
    const pane = page.locator('.program-layout > .detail');
    await failOnce(page, 'rivalry_series', 'database error: disk I/O error');
    await tabButton(page, 'Program view', 'Rivalries').click();
    await pane.locator('.empty-title', { hasText: 'No longer rivals' }).waitFor();
    await tabButton(page, 'Program view', 'Overview').click();
    await tabButton(page, 'Program view', 'Rivalries').click();

    await page.locator('.rivals-table tbody tr').first().waitFor();
    const rows = await rowTexts(page, '.rivals-table');
    assert.equal(rows.length, rival.rivals.length);
    const header = await page.locator('.rivals-table thead th').allTextContents();
    const at = header.map((h) => h.replace(/[▾▴]/g, '').trim()).indexOf('Series');
    assert.deepEqual(rows.map((r) => r[at]), rival.rivals.map((r) => seriesState(r.w, r.l)));

    const first = rival.rivals[0]!;
    await pane.locator('.eyebrow', { hasText: `Rival since ${first.since} · ${first.conference}` }).waitFor();
    await pane.locator('.rivalry-line', { hasText: `${rival.program.school} ${seriesState(first.w, first.l).toLowerCase()}` }).waitFor();
    assert.equal(await page.locator('.rivals-table tr.selected').count(), 1);
    await closeToasts(page);
    await screenshot(page, 'rivalries');

    // Back walks the trail: the rival's conference, the user's, then his program page.
    const own = standings.find((c) => c.abbrev === roster.program.conference)!;
    const back = () => page.getByRole('button', { name: 'Back', exact: true }).click();
    await back();
    await heading(page).filter({ hasText: rival.conference.name }).waitFor();
    await back();
    await heading(page).filter({ hasText: own.name }).waitFor();
    await back();
    await heading(page).filter({ hasText: roster.program.school }).waitFor();
  });
});

describeAsksOnce('a program page through a week sim', {
  scenario: 'regular_season',
  viewport: VIEWPORT,
  open: async (page) => {
    await page.locator('nav.side-nav button').filter({ has: page.locator('.side-nav-label', { hasText: /^Program$/ }) }).click();
    await page.locator('.program-layout').waitFor();
  },
  shown: (page) => page.locator('.program-layout').waitFor(),
  action: 'Sim Week',
  button: /^Sim Week \d+/,
});
