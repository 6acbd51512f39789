// The player page over the shell's views on real saves: a name previews the player on hover and
// opens his page on a click; Escape and a change of view close it; a failed preview is asked
// again on the next hover; a long game log shows its latest games until asked; a recruit's page
// sends the user to the Recruiting screen for his ratings.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { PlayerProfile } from '../src/api/players.ts';
import type { RecruitRow } from '../src/api/recruiting.ts';
import type { RosterView } from '../src/api/season_views.ts';
import { answerWith, callLog, failOnce, type CallLog } from './support/channel.ts';
import { skipRecruitingPrimers } from './support/recruiting.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as call } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };

const dialog = (page: Page) => page.locator('.modal.player-page');
const rosterLinks = (page: Page) => page.locator('.roster-table tbody .player-link');
const rosterLink = (page: Page, p: { first_name: string; last_name: string }) =>
  rosterLinks(page).filter({ hasText: new RegExp(`^\\s*${p.first_name} ${p.last_name}\\s*$`) }).first();
const card = (page: Page) => page.locator('.player-mini-profile:popover-open');
const tileLabels = (page: Page) => dialog(page).locator('.profile-tiles .stat .label').allInnerTexts();

async function goTo(page: Page, label: string) {
  await page.locator('nav.side-nav button').filter({ has: page.locator('.side-nav-label', { hasText: new RegExp(`^${label}$`) }) }).click();
}

async function openRoster(page: Page) {
  await goTo(page, 'Roster');
  await rosterLinks(page).first().waitFor({ timeout: 30_000 });
}

// Moves the pointer off every link and waits for the card to go.
async function pointAway(page: Page) {
  await page.mouse.move(4, 4);
  await page.waitForFunction(() => !document.querySelector('.player-mini-profile:popover-open'));
}

const profileCalls = (log: CallLog, id: number) =>
  log.calls.filter((c) => c.command === 'player_profile' && (c.args as { playerId: number }).playerId === id).length;

async function profiles(app: ScenarioPage): Promise<PlayerProfile[]> {
  const roster = await call<RosterView>(app, 'roster', [app.scenario.programId]);
  return Promise.all(roster.players.map((p) => call<PlayerProfile>(app, 'playerProfile', [p.id])));
}

const won = (g: PlayerProfile['games'][number]) => g.points_for > g.points_against;

describe('the player page in the regular season', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let players: PlayerProfile[];

  before(async () => {
    app = await openScenario('regular_season', { viewport: VIEWPORT });
    players = await profiles(app);
    await openRoster(app.page);
  });

  after(async () => {
    await app?.close();
  });

  test('a name previews the player on hover and opens his page on a click; Escape and leaving the view close it', async () => {
    const { page } = app;
    const p = players[0]!;
    const log = await callLog(page);
    const link = rosterLink(page, p);

    await link.hover();
    await card(page).locator('.mini-name .last', { hasText: p.last_name }).waitFor();
    assert.equal(profileCalls(log, p.id), 1);
    await pointAway(page);
    // The second hover is answered from the cache.
    await link.hover();
    await card(page).locator('.mini-name .last', { hasText: p.last_name }).waitFor();
    assert.equal(profileCalls(log, p.id), 1);

    await link.click();
    const d = dialog(page);
    await d.locator('.profile-name .profile-last').waitFor();
    assert.equal(await d.getAttribute('aria-label'), `${p.first_name} ${p.last_name}`);
    assert.equal(await card(page).count(), 0, 'the click closes the card');
    assert.match((await d.getAttribute('class')) ?? '', /\bbranded\b/);
    assert.equal((await d.locator('.profile-name .profile-first').innerText()).trim(), p.first_name);
    assert.equal((await d.locator('.profile-team .profile-school').innerText()).trim(), p.program!.school);
    const facts = (await d.locator('.profile-facts dt').allInnerTexts()).map((t) => t.trim().toLowerCase());
    assert.deepEqual(facts.slice(0, 5), ['position', 'class', 'height', 'shooting hand', 'hometown']);
    assert.equal(await d.locator('.rating-groups li').count(), 14);
    // The page asks too, and the client answers it with the preview's answer.
    assert.equal(profileCalls(log, p.id), 1, 'no second request for the same profile');

    await page.keyboard.press('Escape');
    await d.waitFor({ state: 'detached' });

    // His school on the page opens the program page: the view changes and the page closes.
    await link.click();
    await d.locator('.profile-team .profile-school .player-link').click();
    await d.waitFor({ state: 'detached' });
    assert.notEqual(await page.locator('.roster-table').count(), 1, 'the view changed');
    await openRoster(page);
    log.stop();
  });

  test('a failed preview shows the failure text and the next hover asks again', async () => {
    const { page } = app;
    const p = players[1]!;
    const log = await callLog(page);
    await failOnce(page, 'player_profile', 'database error: disk I/O error');
    const link = rosterLink(page, p);
    await link.hover();
    await card(page).getByText('Profile unavailable. Click the name to try again.').waitFor();
    await pointAway(page);
    await link.hover();
    await card(page).locator('.mini-name .last', { hasText: p.last_name }).waitFor();
    assert.equal(profileCalls(log, p.id), 2);
    await pointAway(page);
    log.stop();
  });

  test("a failed page load shows the command's error text in the dialog", async () => {
    const { page } = app;
    await failOnce(page, 'player_profile', 'save file is damaged: no player 0');
    await rosterLink(page, players[2]!).click();
    const d = dialog(page);
    await d.locator('.error', { hasText: 'save file is damaged: no player 0' }).waitFor();
    assert.equal(await d.getAttribute('aria-label'), 'Player');
    await page.keyboard.press('Escape');
    await d.waitFor({ state: 'detached' });
  });

  test('a log of more than 8 games shows the six latest and the season row until shown all', async () => {
    const { page } = app;
    const p = [...players].sort((a, b) => b.games.length - a.games.length)[0]!;
    const n = p.games.length;
    assert.ok(n >= 9, `a rostered player with 9 or more games (most: ${n})`);
    await rosterLink(page, p).click();
    const d = dialog(page);
    const log = d.locator('.profile-log');
    await log.waitFor();
    assert.equal((await d.locator('.section', { has: page.locator('.profile-log') }).locator('.section-head .count').innerText()).trim(), String(n));

    const firstCells = () => log.locator('tbody tr td:first-child').allInnerTexts();
    const wins = p.games.filter(won).length;
    assert.deepEqual(
      (await firstCells()).map((t) => t.trim()),
      [...Array.from({ length: 6 }, (_, i) => `G${n - i}`), 'Season'],
    );
    assert.equal((await log.locator('tbody tr').last().locator('td').nth(1).innerText()).trim(), `${wins}-${n - wins}`);
    const latest = p.games[n - 1]!;
    const result = (await log.locator('tbody tr').first().locator('td').nth(2).innerText()).trim();
    assert.equal(result, `${won(latest) ? 'W' : 'L'} ${latest.points_for}-${latest.points_against}`);

    await d.getByRole('button', { name: `Show all ${n} games` }).click();
    assert.equal((await firstCells()).length, n + 1);
    assert.equal((await firstCells())[n - 1]!.trim(), 'G1');
    await d.getByRole('button', { name: 'Show latest only' }).click();
    assert.equal((await firstCells()).length, 7);

    await page.keyboard.press('Escape');
    await d.waitFor({ state: 'detached' });
  });
});

describe('the player page after two seasons', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let players: PlayerProfile[];

  before(async () => {
    app = await openScenario('postseason_wrap', { viewport: VIEWPORT });
    players = await profiles(app);
    await openRoster(app.page);
  });

  after(async () => {
    await app?.close();
  });

  test('career rows with the Career total, the ratings history with its change, and the honours', async () => {
    const { page } = app;
    // The most decorated player who has played both seasons.
    const p = [...players].filter((x) => x.seasons.length > 1).sort((a, b) => b.honors.length - a.honors.length)[0];
    assert.ok(p, 'a rostered player with two seasons');
    await rosterLink(page, p).click();
    const d = dialog(page);
    const career = d.locator('.profile-career');
    await career.waitFor();
    const years = (await career.locator('tbody tr td:first-child').allInnerTexts()).map((t) => t.trim());
    assert.deepEqual(years, [...p.seasons.map((s) => String(s.year)), 'Career']);
    const games = p.seasons.reduce((sum, s) => sum + s.stats.g, 0);
    const gCol = (await career.locator('thead th').allInnerTexts()).findIndex((t) => t.trim().toUpperCase() === 'G');
    assert.equal((await career.locator('tbody tr').last().locator('td').nth(gCol).innerText()).trim(), String(games));

    await d.evaluate((el) => el.scrollTo(0, 0));
    await screenshot(page, 'player-page');
    // The dialog is taller than the window: its lower half, the career and the game log.
    await d.evaluate((el) => el.scrollTo(0, el.scrollHeight));
    await screenshot(page, 'player-page-log');
    await d.evaluate((el) => el.scrollTo(0, 0));

    // Sorting by points keeps the Career row last.
    await career.locator('thead th', { hasText: /^PTS/ }).click();
    assert.equal((await career.locator('tbody tr td:first-child').last().innerText()).trim(), 'Career');
    await career.locator('thead th', { hasText: /^PTS/ }).click();
    assert.equal((await career.locator('tbody tr td:first-child').last().innerText()).trim(), 'Career');

    if (p.honors.length > 0) {
      const honors = d.locator('.profile-honors');
      assert.equal((await d.locator('.section', { has: page.locator('.profile-honors') }).locator('.section-head .count').innerText()).trim(), String(p.honors.length));
      assert.ok((await honors.locator('.honor-cell').first().getAttribute('title'))?.length);
    }

    await d.getByRole('button', { name: 'Ratings' }).click();
    const history = d.locator('.profile-history');
    await history.waitFor();
    const first = (await history.locator('tbody tr td:first-child').allInnerTexts()).map((t) => t.trim());
    assert.deepEqual(first, [...p.rating_history.map((r) => String(r.year)), ...(p.rating_history.length > 1 ? ['Change'] : [])]);
    await page.keyboard.press('Escape');
    await d.waitFor({ state: 'detached' });
  });
});

describe("a recruit's page", { timeout: 600_000 }, () => {
  let app: ScenarioPage;

  before(async () => {
    app = await openScenario('recruiting_week_2', { viewport: VIEWPORT, beforeLoad: skipRecruitingPrimers });
  });

  after(async () => {
    await app?.close();
  });

  test('shows no ratings but a pointer to the Recruiting screen, and no season tiles', async () => {
    const { page } = app;
    const recruits = await call<RecruitRow[]>(app, 'recruits');
    const id = recruits[0]?.id;
    assert.ok(id !== undefined, 'the board lists recruits');
    const recruit = await call<PlayerProfile>(app, 'playerProfile', [id]);
    assert.equal(recruit.status, 'recruit');
    assert.equal(recruit.ratings, null);

    // No view lists recruits with player links yet: a rostered player's link is answered with
    // the recruit's real profile.
    await openRoster(page);
    const stop = await answerWith(page, 'player_profile', recruit);
    await rosterLinks(page).first().click();
    const d = dialog(page);
    await d.locator('.profile-name .profile-last', { hasText: recruit.last_name }).waitFor();
    await d.getByText('Scouting reports are on the Recruiting screen.').waitFor();
    assert.equal((await d.locator('.profile-hero .status-chip').innerText()).trim().toLowerCase(), 'recruit');
    const labels = (await tileLabels(page)).map((t) => t.trim().toUpperCase());
    assert.ok(!labels.includes('PPG'), labels.join(', '));
    assert.ok(labels.includes(recruit.signed ? `CLASS OF ${recruit.signed[0]}` : 'RECRUIT'), labels.join(', '));
    assert.equal(await d.locator('.rating-groups').count(), 0);
    await d.getByText('No college games yet').waitFor();
    stop();
    await page.keyboard.press('Escape');
    await d.waitFor({ state: 'detached' });
  });
});
