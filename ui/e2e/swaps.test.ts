// Preseason schedule swaps on the preseason scenario: the non-conference summary, conference and
// neutral-site games locked, the options of a game nearest first, a swap's toast, the redrawn
// slate and summary, and the plain schedule behind the view switch.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { SlateGame, SwapOptions } from '../src/api/index.ts';
import { failOnce } from './support/channel.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as call, closeToasts } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };

async function figures(page: Page): Promise<Record<string, string>> {
  const items = await page.locator('.swaps-summary .swaps-figure').evaluateAll((els) => els.map((el) => [el.getAttribute('data-figure'), el.querySelector('b')?.textContent]));
  return Object.fromEntries(items);
}

// The summary as a player counts it: non-conference games, home only when not on a neutral floor.
function counted(slate: readonly SlateGame[]) {
  const nonConf = slate.filter((g) => !g.conference);
  return {
    'Non-conf': `${nonConf.length} games`,
    'vs Top 25': String(nonConf.filter((g) => g.opponent.rank !== null && g.opponent.rank <= 25).length),
    Home: String(nonConf.filter((g) => g.home && !g.neutral).length),
  };
}

describe('schedule swaps', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let slate: SlateGame[];

  before(async () => {
    app = await openScenario('preseason', { viewport: VIEWPORT });
    slate = await call<SlateGame[]>(app, 'swapSlate');
    await closeToasts(app.page);
    await app.page.locator('nav.side-nav button').filter({ has: app.page.locator('.side-nav-label', { hasText: /^Schedule$/ }) }).click();
    await app.page.getByRole('heading', { name: 'Schedule', exact: true }).waitFor();
    await app.page.locator('.swaps-slate tbody tr').first().waitFor({ timeout: 30_000 });
  });
  after(async () => {
    await app?.close();
  });

  test('the summary; conference and neutral games locked; the first swappable game selected', async () => {
    const { page } = app;
    assert.equal(await page.getByRole('group', { name: 'Schedule view' }).getByRole('button', { name: 'Opponents' }).getAttribute('aria-pressed'), 'true');
    const f = await figures(page);
    const want = counted(slate);
    assert.deepEqual({ 'Non-conf': f['Non-conf'], 'vs Top 25': f['vs Top 25'], Home: f.Home }, want);
    assert.match(f['Opp Pwr']!, /^\d+\.\d$/);
    assert.equal(await page.locator('.swaps-slate tbody tr').count(), slate.length);
    const locked = slate.filter((g) => g.conference || g.neutral).length;
    assert.equal(await page.locator('.swaps-slate tbody tr.swaps-locked').count(), locked);

    const first = slate.find((g) => !g.conference && !g.neutral)!;
    await page.locator('.swaps-panel .section-head', { hasText: `Week ${first.week} · ${first.weekday}` }).waitFor();

    // A neutral-site non-conference game: counted as non-conference, not as a home game, and
    // pressing it leaves the selection where it was.
    const neutral = slate.find((g) => g.neutral && !g.conference);
    assert.ok(neutral, 'holiday events put neutral-site games on the slate');
    const row = page.locator('.swaps-slate tbody tr.swaps-locked', { hasText: neutral.opponent.school }).first();
    // on its week, away from the school's name, which is a link of its own
    await row.locator('td').first().click();
    await page.locator('.swaps-panel .section-head', { hasText: `Week ${first.week} · ${first.weekday}` }).waitFor();
    assert.notEqual(await row.getAttribute('aria-selected'), 'true');
    await screenshot(page, 'schedule-swaps');
  });

  test('a swap toasts, redraws the slate and summary, and reloads the same game options', async () => {
    const { page } = app;
    const game = slate.find((g) => !g.conference && !g.neutral)!;
    const options = await call<SwapOptions>(app, 'swapOptions', [game.game_id]);
    assert.ok(options.options.length > 0, 'someone else plays that week');
    const listed = await page.locator('.swaps-options tbody tr').count();
    assert.equal(listed, options.options.length);
    const miles = await page.locator('.swaps-options tbody tr td:last-child').allInnerTexts();
    const nums = miles.map(Number);
    assert.deepEqual(nums, [...nums].sort((a, b) => a - b), 'nearest first');

    // The search narrows on school or conference.
    const pick = options.options.find((o) => o.opponent !== game.opponent.school) ?? options.options[0]!;
    await page.getByRole('searchbox', { name: 'Team or conference' }).fill(pick.school.toUpperCase());
    await page.locator('.swaps-options tbody tr', { hasText: pick.school }).first().click();
    await page.locator('.swaps-foot', { hasText: `${game.opponent.school} plays ${pick.opponent}` }).waitFor();

    // A refusal shows in the panel and changes nothing.
    await failOnce(page, 'swap_opponent', 'you already play them');
    await page.getByRole('button', { name: `Play ${pick.school}` }).click();
    await page.locator('.swaps-panel .error', { hasText: 'you already play them' }).waitFor();

    await page.getByRole('button', { name: `Play ${pick.school}` }).click();
    const toast = page.locator('.toast', { hasText: `Now ${game.home ? 'vs' : 'at'} ${pick.school}` });
    await toast.waitFor();
    assert.match(await toast.innerText(), new RegExp(`${game.opponent.school} plays ${pick.opponent}`));

    const after = await call<SlateGame[]>(app, 'swapSlate');
    const swapped = after.find((g) => g.game_id === game.game_id)!;
    assert.equal(swapped.opponent.program_id, pick.program_id);
    await page.locator('.swaps-slate tbody tr[aria-selected="true"]', { hasText: pick.school }).waitFor();
    const f = await figures(page);
    assert.deepEqual({ 'Non-conf': f['Non-conf'], 'vs Top 25': f['vs Top 25'], Home: f.Home }, counted(after));
    // The panel now offers the game's new options: the new opponent is the current one.
    await page.locator('.swaps-current', { hasText: pick.school }).waitFor();
    await page.getByRole('searchbox', { name: 'Team or conference' }).fill('');
    const fresh = await call<SwapOptions>(app, 'swapOptions', [game.game_id]);
    await page.locator('.swaps-options tbody tr').nth(fresh.options.length - 1).waitFor();
    assert.equal(await page.locator('.swaps-options tbody tr').count(), fresh.options.length);
    await screenshot(page, 'schedule-swaps-done');
  });

  test('"Games" switches to the plain schedule with the same switch', async () => {
    const { page } = app;
    await closeToasts(page);
    await page.getByRole('group', { name: 'Schedule view' }).getByRole('button', { name: 'Games' }).click();
    await page.locator('.schedule-layout').waitFor();
    assert.equal(await page.getByRole('group', { name: 'Schedule view' }).getByRole('button', { name: 'Games' }).getAttribute('aria-pressed'), 'true');
    await page.getByRole('group', { name: 'Schedule view' }).getByRole('button', { name: 'Opponents' }).click();
    await page.locator('.swaps-slate').waitFor();
  });
});
