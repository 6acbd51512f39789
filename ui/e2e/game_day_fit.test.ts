// Game Day at the three window sizes, on the regular-season scenario with every school dressed
// in one red and one gold, as two reds meet in a real league: when auto play stops for the
// staff's advice, the status and the advice are in view and nothing scrolls sideways; the away
// side is drawn in its gold on the court, the scoreboard and the final line score; the whole view
// with each of the feed's views fits the three sizes.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { GameDayView } from '../src/api/game_day.ts';
import { teamColorVars } from '../src/kit/team-colors.ts';
import { awaySideColors } from '../src/screens/game/game-day-model.ts';
import { expectInView, WINDOW_SIZES } from './support/in-view.ts';
import { closeToasts, answerOf as value } from './support/page-helpers.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screensDir, screenshot, sidewaysOverflow } from './support/screenshot.ts';

const RED = '#C8102E';
const GOLD = '#F1BE48';

const controls = (page: Page) => page.locator('.gd-controls');
const button = (page: Page, name: string) => page.getByRole('button', { name, exact: true });
const teamColor = (page: Page, selector: string) => page.locator(selector).first().evaluate((el) => getComputedStyle(el).getPropertyValue('--team').trim());

describe('game day fitted to its window', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  // While set, every answer of a coaching step carries the staff's advice.
  let advise = false;

  before(async () => {
    app = await openScenario('regular_season', {
      viewport: WINDOW_SIZES[1],
      beforeLoad: async (page) => {
        await page.route(
          (url) => url.pathname === '/invoke/list_programs',
          async (route) => {
            const programs = (await (await route.fetch()).json()) as Array<{ colors: { primary: string; secondary: string } }>;
            for (const p of programs) p.colors = { primary: RED, secondary: GOLD };
            await route.fulfill({ json: programs });
          },
        );
        await page.route(
          (url) => url.pathname === '/invoke/game_action',
          async (route) => {
            const response = await route.fetch();
            if (!advise || !response.ok()) return route.fulfill({ response });
            const view = (await response.json()) as GameDayView;
            view.state.advice ??= { kind: 'timeout' };
            await route.fulfill({ response, json: view });
          },
        );
      },
    });
    const { page } = app;
    await page.getByRole('heading', { level: 1 }).filter({ hasText: 'Game Day' }).waitFor();
    await button(page, 'Tip Off').click();
    await controls(page).locator('button:enabled', { hasText: 'Next Possession' }).waitFor({ timeout: 60_000 });
    await page.getByRole('group', { name: 'Playback speed' }).getByRole('button', { name: 'Instant' }).click();
  });
  after(async () => {
    await app?.close();
  });

  test('auto play stopped for the advice brings the status and the advice into view at every size', async () => {
    const { page } = app;
    const auto = controls(page).getByRole('button', { name: 'Auto Play' });
    for (const size of WINDOW_SIZES) {
      await page.setViewportSize(size);
      // As a player leaves it: Auto Play just in sight at the bottom of the window, and clicked
      // where it stands (a plain click would scroll it to the middle first).
      await auto.evaluate((el) => el.scrollIntoView({ block: 'end' }));
      advise = true;
      await auto.dispatchEvent('click');
      await controls(page).locator('.gd-status', { hasText: /^Staff: / }).waitFor({ timeout: 60_000 });
      await auto.waitFor();
      advise = false;
      await expectInView(controls(page).locator('.gd-status'), `the status at ${size.width}x${size.height}`);
      await expectInView(controls(page).locator('.gd-advice'), `the advice at ${size.width}x${size.height}`);
      await expectInView(auto, `Auto Play at ${size.width}x${size.height}`);
      assert.deepEqual(await sidewaysOverflow(page), [], `${size.width}x${size.height}`);
      await closeToasts(page);
      await page.screenshot({ path: join(screensDir, `game-day-advice-${size.width}.png`), animations: 'disabled', caret: 'hide' });
    }
    await page.setViewportSize(WINDOW_SIZES[1]);
  });

  test('the whole view fits the three sizes with each view of the feed', async () => {
    const { page } = app;
    const feedView = page.getByRole('group', { name: 'View' });
    for (const view of ['Plays', 'Box', 'Team', 'Shots']) {
      await feedView.getByRole('button', { name: view, exact: true }).click();
      await screenshot(page, `game-day-feed-${view.toLowerCase()}`, { full: true, check: view === 'Plays' ? rowSizes : undefined });
    }
    await feedView.getByRole('button', { name: 'Plays', exact: true }).click();
  });

  // The bench's rows are 34 px; a play's time takes a 140 px column beside its text while the view
  // is over 600 px wide, a line of its own below that.
  const rowSizes = (pg: Page) =>
    pg.evaluate(() => {
      const faults: string[] = [];
      const heights = [...document.querySelectorAll('.gd-man')].map((el) => Math.round(el.getBoundingClientRect().height));
      if (heights.length === 0 || heights.some((h) => h !== 34)) faults.push(`bench rows ${[...new Set(heights)].join(', ')} px high`);
      const wide = (document.querySelector('.gd')?.clientWidth ?? 0) > 600;
      const when = document.querySelector<HTMLElement>('.play-line .when');
      const width = Math.round(when?.getBoundingClientRect().width ?? 0);
      if (wide && width !== 140) faults.push(`a play's time ${width} px wide`);
      return faults;
    });

  test('two schools in one red: the away side wears its gold, the home side its red', async () => {
    const { page } = app;
    const view = await value<GameDayView>(app, 'gameDay');
    const school = { primary: RED, secondary: GOLD };
    assert.deepEqual(awaySideColors(school, school), { primary: GOLD, secondary: RED });
    const away = teamColorVars(GOLD, RED)['--team'];
    const home = teamColorVars(RED, GOLD)['--team'];
    assert.equal(await teamColor(page, '.court-side.away'), away);
    assert.equal(await teamColor(page, '.court-side.home'), home);
    assert.equal(await teamColor(page, '.gd-team.away'), away);
    assert.equal(await teamColor(page, '.gd-team.home'), home);

    await button(page, 'Sim to End').click();
    await button(page, 'Finish this game').click();
    const rows = page.locator('.box-panel .box-team-row');
    await rows.nth(1).waitFor({ timeout: 60_000 });
    const lines = await rows.evaluateAll((els) => els.map((el) => [el.querySelector('th, td')?.textContent?.trim() ?? '', getComputedStyle(el).getPropertyValue('--team').trim()]));
    assert.deepEqual(
      Object.fromEntries(lines),
      { [view.teams[0].school]: away, [view.teams[1].school]: home },
    );
    await closeToasts(page);
    await page.locator('.page-scroll').evaluate((el) => el.scrollTo(0, 0));
    await page.screenshot({ path: join(screensDir, 'game-day-two-reds-1280.png'), animations: 'disabled', caret: 'hide' });
  });
});
