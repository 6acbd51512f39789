// The scoreboard, the schedule and the game preview on a regular-season save: the week list box
// and the day filter, the schedule's running record and its "Play" boxes (the sim then stops on
// that game's day and opens Game Day), and the preview of a game still to play.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { ConferenceStandings, GamePreview, GameState, NationalGame, ScheduleGame } from '../src/api/index.ts';
import { answerWith, callLog, failOnce, holdOnce } from './support/channel.ts';
import { fits } from './support/fit.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';
import { choose } from './support/history-page.ts';
import { answerOf as call, clearGameDay, closeToasts } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };

async function goTo(page: Page, label: string) {
  await page.locator('nav.side-nav button').filter({ has: page.locator('.side-nav-label', { hasText: new RegExp(`^${label}$`) }) }).click();
  await page.getByRole('heading', { name: label, exact: true }).waitFor();
}

const played = (g: ScheduleGame) => g.points_for !== null && g.points_against !== null;

describe('scoreboard, schedule and game preview', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let state: GameState;

  before(async () => {
    app = await openScenario('regular_season', { viewport: VIEWPORT });
    state = await clearGameDay(app);
    await closeToasts(app.page);
  });
  after(async () => {
    await app?.close();
  });

  test('the scoreboard opens on the last week played, steps weeks and resets the day filter', async () => {
    const { page } = app;
    const log = await callLog(page);
    await goTo(page, 'Scoreboard');
    const week = (state.week ?? 2) - 1;
    const weekBox = page.locator('.page-header').getByRole('button', { name: 'Week', exact: true });
    await page.locator('.score-card').first().waitFor();
    assert.equal(await weekBox.getAttribute('title'), `Week ${week}`);
    // The week list box reads Week 1 to Week 15 in that order, as the conference page's does.
    await weekBox.click();
    const weekList = page.getByRole('listbox', { name: 'Week' });
    assert.deepEqual(
      (await weekList.getByRole('option').allInnerTexts()).map((t) => t.trim()),
      Array.from({ length: 15 }, (_, i) => `Week ${i + 1}`),
    );
    await page.keyboard.press('Escape');
    await weekList.waitFor({ state: 'detached' });
    const games = await call<NationalGame[]>(app, 'nationalGames', [week]);
    const cards = page.locator('.scoreboard-cards .score-card');
    // It opens on the user's conference: the games with one of its programs on either side.
    const groups = await call<ConferenceStandings[]>(app, 'standings');
    const mine = groups.find((c) => c.rows.some((r) => r.program_id === app.scenario.programId))!;
    const members = new Set(mine.rows.map((r) => r.program_id));
    const conferenceBox = page.getByRole('button', { name: 'Conference', exact: true });
    assert.equal((await conferenceBox.innerText()).trim(), mine.name);
    assert.equal(await cards.count(), games.filter((g) => members.has(g.home_id) || members.has(g.away_id)).length);
    await page.locator('.scoreboard-toolbar').getByRole('button', { name: 'Conference page' }).waitFor();
    await conferenceBox.click();
    await page.getByRole('option', { name: 'All conferences' }).click();
    assert.equal(await cards.count(), games.length);
    assert.equal((await page.locator('.scoreboard-toolbar .toolbar-end').innerText()).trim(), `${games.length} games`);
    // Every card of the week is a final, with its box score in the pane.
    assert.ok((await page.locator('.score-card.final').count()) === games.length);
    assert.equal(await page.locator('.score-card.selected').count(), 1);
    await page.locator('.scoreboard-layout [data-box-panel]').waitFor();

    // A day filter, then the next week: the day goes back to All.
    const days = page.getByRole('group', { name: 'Day' });
    const lastDay = days.locator('button').last();
    const dayName = (await lastDay.innerText()).trim();
    await lastDay.click();
    const onDay = games.filter((g) => g.weekday === dayName).length;
    assert.equal(await cards.count(), onDay);
    await closeToasts(page);
    await screenshot(page, 'scoreboard', { check: fits({ widths: [{ selector: '.scoreboard-cards .score-card', min: 260, max: 1200 }] }) });

    log.clear();
    await choose(page, weekBox, 'Week', new RegExp(`^Week ${week + 1}$`));
    assert.equal(await weekBox.getAttribute('title'), `Week ${week + 1}`);
    const next = await call<NationalGame[]>(app, 'nationalGames', [week + 1]);
    await page.waitForFunction((n) => document.querySelectorAll('.scoreboard-cards .score-card').length === n, next.length);
    assert.equal(await days.locator('button[aria-pressed="true"]').innerText(), 'All');
    assert.ok(log.calls.some((c) => c.command === 'national_games' && (c.args as { week: number }).week === week + 1));
    log.stop();

    // A search narrows to one school's games, on either side.
    const school = next[0]!.home;
    await page.getByPlaceholder('Find a team').fill(school.toUpperCase());
    const matching = next.filter((g) => g.home.toLowerCase().includes(school.toLowerCase()) || g.away.toLowerCase().includes(school.toLowerCase()));
    assert.equal(await cards.count(), matching.length);
    await page.getByPlaceholder('Find a team').fill('zzzz no such school');
    await page.getByText('No games match').waitFor();
    await page.getByPlaceholder('Find a team').fill('');
  });

  test('the schedule shows results with the running record and the last game in the pane', async () => {
    const { page } = app;
    await goTo(page, 'Schedule');
    const games = await call<ScheduleGame[]>(app, 'schedule', [app.scenario.programId]);
    await page.locator('.schedule-table tbody tr').first().waitFor();
    const rows = await page.locator('.schedule-table tbody tr').evaluateAll((trs) =>
      trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => (td.textContent ?? '').trim())),
    );
    assert.equal(rows.length, games.length);
    let w = 0;
    let l = 0;
    games.forEach((g, i) => {
      const cells = rows[i]!;
      if (!played(g)) {
        assert.equal(cells[4], '', `record of unplayed row ${i}`);
        return;
      }
      const won = g.points_for! > g.points_against!;
      if (won) w++;
      else l++;
      assert.equal(cells[3], `${won ? 'W' : 'L'} ${g.points_for}-${g.points_against}`);
      assert.equal(cells[4], `${w}-${l}`);
    });
    const lastPlayed = [...games].reverse().find(played)!;
    assert.equal(await page.locator('.schedule-table tr.selected').getAttribute('data-key'), String(lastPlayed.id));
    await page.locator(`.schedule-layout [data-box-panel="${lastPlayed.id}"]`).waitFor();

    // The arrow keys move over played games only: down from the last played one stays there.
    const firstPlayed = games.find(played)!;
    await page.locator(`.schedule-table tr[data-key="${firstPlayed.id}"] td`).nth(3).click();
    await page.keyboard.press('ArrowUp');
    assert.equal(await page.locator('.schedule-table tr.selected').getAttribute('data-key'), String(firstPlayed.id));
    await page.locator(`.schedule-table tr[data-key="${lastPlayed.id}"] td`).nth(3).click();
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.locator('.schedule-table tr.selected').getAttribute('data-key'), String(lastPlayed.id));
    assert.equal(await page.locator('.modal.game-preview').count(), 0);
    await closeToasts(page);
    await screenshot(page, 'schedule');
  });

  test('an unplayed row opens the game preview; a game played meanwhile reads Final', async () => {
    const { page } = app;
    const games = await call<ScheduleGame[]>(app, 'schedule', [app.scenario.programId]);
    // Each fixture below opens a game of its own: the page keeps a game's preview while the save
    // stands, so the same game would not ask again.
    const [next, neutralGame, finalGame, failedGame] = games.filter((g) => !played(g)) as [ScheduleGame, ScheduleGame, ScheduleGame, ScheduleGame];
    const preview = await call<GamePreview>(app, 'gamePreview', [next.id]);
    await page.locator(`.schedule-table tr[data-key="${next.id}"] td`).nth(1).click();
    const dialog = page.getByRole('dialog', { name: 'Game Preview' });
    await dialog.locator('.gp-tape').waitFor();
    const [away, home] = preview.teams;
    assert.match(await dialog.locator('.gp-eyebrow').innerText(), /· Preview$/i);
    const bands = dialog.locator('.gp-band');
    assert.match(await bands.nth(0).innerText(), new RegExp(away.school));
    assert.match(await bands.nth(1).innerText(), new RegExp(home.school));
    assert.equal((await dialog.locator('.gp-at').innerText()).trim(), 'at');
    const odds = (await dialog.locator('.gp-odds').allInnerTexts()).map((t) => Number.parseInt(t, 10));
    assert.equal(odds[1], Math.round(preview.home_win * 100));
    assert.ok(Math.abs(odds[0]! + odds[1]! - 100) <= 1, `chances ${odds.join(' ')}`);
    const tapeLabels = await dialog.locator('.gp-tape th').allInnerTexts();
    assert.deepEqual(
      tapeLabels.map((t) => t.trim().toLowerCase()),
      ['record', 'conf', 'net', 'last 10', 'offense', 'defense', 'rebounding', 'bench'],
    );
    await dialog.getByText(`${away.school} rotation`).waitFor();
    assert.equal(await dialog.locator('.gp-rotation').nth(1).locator('tbody tr').count(), home.rotation.length);
    await closeToasts(page);
    await screenshot(page, 'game-preview');

    // A neutral floor with a split series: no Away or Home, the "at" stays, the series is tied.
    const restore = await answerWith(page, 'game_preview', {
      ...preview,
      neutral: true,
      meetings: [
        { game_id: 9001, stage: 'regular', week: 2, weekday: 'Sat', home_id: home.program_id, home_pts: 70, away_pts: 61 },
        { game_id: 9002, stage: 'regular', week: 4, weekday: 'Tue', home_id: away.program_id, home_pts: 80, away_pts: 75 },
      ],
    });
    await page.keyboard.press('Escape');
    await page.locator(`.schedule-table tr[data-key="${neutralGame.id}"] td`).nth(1).click();
    await dialog.getByText('Series tied 1-1').waitFor();
    assert.equal(await dialog.locator('.gp-band .eyebrow', { hasText: /^(Away|Home)$/ }).count(), 0);
    assert.match(await dialog.locator('.gp-eyebrow').innerText(), /Neutral site/i);
    assert.equal((await dialog.locator('.gp-at').innerText()).trim(), 'at');
    restore();

    const restoreFinal = await answerWith(page, 'game_preview', null);
    await page.keyboard.press('Escape');
    await page.locator(`.schedule-table tr[data-key="${finalGame.id}"] td`).nth(1).click();
    await dialog.getByText('Final', { exact: true }).waitFor();
    restoreFinal();

    await failOnce(page, 'game_preview', "that game isn't on this season's slate");
    await page.keyboard.press('Escape');
    await page.locator(`.schedule-table tr[data-key="${failedGame.id}"] td`).nth(1).click();
    await dialog.getByText("that game isn't on this season's slate").waitFor();
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
  });

  test('a "Play" box marks the game, only its row waits, and the week sim stops there on Game Day', async () => {
    const { page } = app;
    await goTo(page, 'Schedule');
    let games = await call<ScheduleGame[]>(app, 'schedule', [app.scenario.programId]);
    // A game of the week the sim covers, after its next day (a game of that day would wait on
    // Game Day at once), so that the sim stops on its day; the week is run first when the user
    // has none left in it.
    const pick = () =>
      games.find((g) => !played(g) && !g.managed && g.stage === 'regular' && g.week === state.week && g.day > (state.next_day ?? 0));
    for (let tries = 0; !pick() && tries < 3; tries++) {
      await call(app, 'sim', ['week']);
      state = await clearGameDay(app);
      await closeToasts(page);
      await goTo(page, 'Schedule');
      games = await call<ScheduleGame[]>(app, 'schedule', [app.scenario.programId]);
    }
    const week = state.week ?? 1;
    const target = pick()!;
    const other = games.find((g) => !played(g) && !g.managed && g.id !== target.id)!;
    await page.locator('.schedule-table tbody tr').first().waitFor();
    const box = (g: ScheduleGame) => page.getByRole('checkbox', { name: `Play ${g.home ? 'vs' : 'at'} ${g.opponent}` });

    // The answer is held back until the test has looked at the boxes.
    const log = await callLog(page);
    const release = await holdOnce(page, 'set_managed');
    await box(target).click();
    await page.waitForFunction(() => [...document.querySelectorAll<HTMLInputElement>('.schedule-table input[type=checkbox]')].some((b) => b.disabled));
    assert.equal(await box(target).isDisabled(), true);
    assert.equal(await box(other).isDisabled(), false);
    const disabled = await page.locator('.schedule-table input[type=checkbox]:disabled').count();
    assert.equal(disabled, 1);
    // The box press does not select the row.
    assert.notEqual(await page.locator('.schedule-table tr.selected').getAttribute('data-key'), String(target.id));
    release();
    await page.waitForFunction(() => ![...document.querySelectorAll<HTMLInputElement>('.schedule-table input[type=checkbox]')].some((b) => b.disabled));
    assert.equal(await box(target).isChecked(), true);
    const sent = log.calls.filter((c) => c.command === 'set_managed');
    assert.deepEqual(
      sent.map((c) => c.args),
      [{ gameId: target.id, on: true }],
    );
    log.stop();
    const after = await call<ScheduleGame[]>(app, 'schedule', [app.scenario.programId]);
    assert.equal(after.find((g) => g.id === target.id)!.managed, true);

    // A refusal shows in the error line and leaves the box as it was.
    await failOnce(page, 'set_managed', 'that game has been played');
    await box(other).click();
    await page.locator('.page-scroll > .error', { hasText: 'that game has been played' }).waitFor();
    assert.equal(await box(other).isChecked(), false);

    // The sim of the week runs until the marked game's day and opens Game Day on it.
    await page.locator('.page-header').getByRole('button', { name: new RegExp(`^Sim Week ${week}`) }).first().click();
    await page.getByRole('heading', { name: 'Game Day', exact: true }).waitFor({ timeout: 120_000 });
    const now = await call<GameState>(app, 'gameState');
    assert.equal(now.game_day?.game_id, target.id);
  });
});
