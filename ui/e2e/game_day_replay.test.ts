// The live game is re-simulated from its starting sides and the user's actions on every call, so
// two copies of one save given the same clicks must show the same game: the same feed, the same
// shot chart and the same final score.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Browser, Page } from 'playwright-core';

import { launchBrowser } from './support/browser.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';

const VIEWPORT = { width: 1280, height: 800 };

const button = (page: Page, name: string) => page.getByRole('button', { name, exact: true });
const idle = (page: Page) => page.locator('.gd-controls button:enabled', { hasText: 'Next Possession' }).waitFor({ timeout: 60_000 });

// The same clicks on either copy: the tip, three possessions at once with a timeout between.
async function coach(page: Page): Promise<void> {
  await page.getByRole('heading', { level: 1 }).filter({ hasText: 'Game Day' }).waitFor();
  await button(page, 'Tip Off').click();
  await idle(page);
  await page.getByRole('group', { name: 'Playback speed' }).getByRole('button', { name: 'Instant' }).click();
  for (let i = 0; i < 3; i++) {
    if (i === 1) {
      await page.getByRole('button', { name: /^Timeout/ }).click();
      await idle(page);
    }
    await button(page, 'Next Possession').click();
    await idle(page);
  }
}

async function shown(page: Page) {
  const feed = await page.locator('.play-feed .play-line').allTextContents();
  await page.getByRole('button', { name: 'Shots', exact: true }).click();
  const shots = await page
    .locator('.shot-court circle, .shot-court path')
    .evaluateAll((els) => els.map((e) => [e.getAttribute('class'), e.getAttribute('cx'), e.getAttribute('cy'), e.getAttribute('d')].join(' ')));
  await page.getByRole('button', { name: 'Plays', exact: true }).click();
  const score = (await page.locator('.gd-score').innerText()).replace(/\s+/g, ' ');
  return { feed, shots, score };
}

describe('two copies of one save, coached alike', { timeout: 600_000 }, () => {
  let browser: Browser;
  let one: ScenarioPage;
  let two: ScenarioPage;

  before(async () => {
    browser = await launchBrowser();
    [one, two] = await Promise.all([
      openScenario('regular_season', { viewport: VIEWPORT, browser }),
      openScenario('regular_season', { viewport: VIEWPORT, browser }),
    ]);
  });
  after(async () => {
    await one?.close();
    await two?.close();
    await browser?.close();
  });

  test('show the same feed, shot chart and score mid-game and at the final', async () => {
    await coach(one.page);
    await coach(two.page);
    const midOne = await shown(one.page);
    assert.ok(midOne.feed.length > 0 && midOne.shots.length > 0, 'the game has plays and shots to compare');
    assert.deepEqual(await shown(two.page), midOne);

    for (const app of [one, two]) {
      await button(app.page, 'Sim to End').click();
      await button(app.page, 'Finish this game').click();
      await app.page.locator('.box-panel .box-table').waitFor({ timeout: 60_000 });
    }
    const finalOne = await shown(one.page);
    assert.deepEqual(await shown(two.page), finalOne);
    assert.ok(finalOne.feed.length > midOne.feed.length);
  });
});
