// The awards ceremony on the scenario league's second review: all sixteen steps in order, each
// award announced where several finalists stand and moved past where one does, the rails
// filling in; the summary at the end, remembered in local storage so that a revisit (and a
// reload) opens on it; Replay starting again without forgetting; Skip to Winners; and at the three
// window sizes, the announced winner's card brought into view under the toolbar's focused button.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { AwardCeremony } from '../src/api/history.ts';
import type { CeremonyStep } from '../src/screens/offseason/ceremony-model.ts';
import { candidateCount, ceremonySteps, coachStage, playerStage, programHonours, shownKey } from '../src/screens/offseason/ceremony-model.ts';
import { failOnce } from './support/channel.ts';
import { expectInView, WINDOW_SIZES } from './support/in-view.ts';
import { openScenario, loadFromMenu, type ScenarioPage } from './support/scenarios.ts';
import { screensDir, screenshot, sidewaysOverflow } from './support/screenshot.ts';
import { callValue } from './support/small-league.ts';

const VIEWPORT = { width: 1280, height: 800 };

async function openAwards(page: Page, year: number): Promise<void> {
  await page.locator('nav.side-nav').getByRole('button', { name: /^Awards/ }).click();
  await page.getByRole('heading', { name: `${year} Awards`, exact: true }).waitFor();
}

const toolbar = (page: Page) => page.locator('.ceremony-toolbar');
const primary = (page: Page) => toolbar(page).locator('.btn-primary');
const railStep = (page: Page, index: number) =>
  page
    .locator('.ceremony-rail')
    .nth(index <= 8 ? 0 : 1)
    .locator('.ceremony-step')
    .nth((index - 1) % 8);
const focusedText = (page: Page) => page.evaluate(() => document.activeElement?.textContent ?? '');

describe('the awards ceremony', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let ceremony: AwardCeremony;
  let key = '';

  before(async () => {
    app = await openScenario('postseason_wrap', { viewport: VIEWPORT });
    ceremony = await callValue<AwardCeremony>(app, 'awardCeremony', [app.scenario.year]);
    key = shownKey(app.scenario.saveId, app.scenario.year);
  });

  after(async () => {
    await app?.close();
  });

  test('a failed ceremony shows the header and its error alone', async () => {
    const { page } = app;
    await failOnce(page, 'award_ceremony', 'database error: awards unreadable');
    await openAwards(page, app.scenario.year);
    await page.locator('.page-scroll p.error', { hasText: 'awards unreadable' }).waitFor();
    assert.equal(await page.locator('.ceremony').count(), 0);
    assert.equal(await page.locator('.page-scroll .skeleton').count(), 0);
    await page.locator('nav.side-nav').getByRole('button', { name: /^Team Review/ }).click();
  });

  test('sixteen steps, announced or moved past, then the summary and its memory', async () => {
    const { page } = app;
    await openAwards(page, app.scenario.year);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), key), null);
    const steps = ceremonySteps(ceremony.conference_id);
    let shotStage = false;
    for (const step of steps) {
      await toolbar(page).getByText(`${step.index} of 16`, { exact: true }).waitFor();
      const stage = page.locator('.award-stage');
      assert.equal(await stage.locator('.award-stage-title').innerText(), step.label);
      assert.equal(await railStep(page, step.index).getAttribute('aria-current'), 'step');
      const count = candidateCount(ceremony, step);
      if (step.shape !== 'team' && count > 1) {
        assert.equal(await stage.locator('.award-stage-count').innerText(), `${count} finalists`.toUpperCase());
        assert.equal(await stage.locator('.award-card').count(), count);
        assert.equal(await stage.locator('.award-card.winner').count(), 0);
        await toolbar(page).getByRole('button', { name: 'Skip', exact: true }).waitFor();
        if (!shotStage) await screenshot(page, 'awards-ceremony-finalists');
        await primary(page).click();
        assert.equal(await primary(page).innerText(), step.index < 16 ? `Next: ${steps[step.index]!.label}` : 'All Winners');
        assert.equal(await focusedText(page), await primary(page).innerText(), 'the primary button takes the focus');
        assert.equal(await stage.locator('.award-stage-count').innerText(), 'WINNER');
        assert.equal(await stage.locator('.award-card.winner').count(), 1);
        assert.equal(await stage.locator('.award-card.out').count(), count - 1);
        const winner = step.shape === 'coach' ? coachStage(ceremony, step.conferenceId).winner : playerStage(ceremony, step).winner;
        assert.equal(await railStep(page, step.index).locator('.ceremony-step-result').innerText(), winner?.name ?? '—');
        if (!shotStage) {
          await screenshot(page, 'awards-ceremony-winner');
          shotStage = true;
        }
      } else {
        // One finalist (or none, or a team award): no announcement to make.
        assert.equal(await toolbar(page).getByRole('button', { name: 'Announce Winner' }).count(), 0);
        if (step.shape !== 'team' && count === 0) await stage.getByText('Not awarded').waitFor();
      }
      await primary(page).click();
    }

    // The summary: the user's program first, then the nation and the conference.
    await toolbar(page).getByRole('button', { name: 'Replay' }).waitFor();
    assert.equal(await page.locator('.ceremony-side').count(), 0);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), key), '1');
    const mine = programHonours(ceremony, app.scenario.programId);
    const honours = mine.players.reduce((n, p) => n + p.honours.length, 0) + mine.coach.length;
    const program = page.locator('.section', { has: page.locator('.section-head .eyebrow', { hasText: 'Your program' }) }).first();
    assert.equal(await program.locator('.section-head .count').innerText(), String(honours));
    if (honours === 0) await program.getByText('No honors this year').waitFor();
    else assert.equal(await program.locator('.award-card').count(), mine.players.length + mine.coach.length);
    await page.locator('.section-head .eyebrow', { hasText: /^National$/ }).waitFor();
    assert.equal(await page.locator('.page-scroll p.error').count(), 0);
    await screenshot(page, 'awards-ceremony-summary', { full: true });
  });

  test('a revisit and a reload open on the summary; Replay starts again and keeps the memory', async () => {
    const { page } = app;
    await page.locator('nav.side-nav').getByRole('button', { name: /^Team Review/ }).click();
    await openAwards(page, app.scenario.year);
    await toolbar(page).getByRole('button', { name: 'Replay' }).waitFor();
    assert.equal(await toolbar(page).getByText(/ of 16$/).count(), 0);

    await app.reload();
    await loadFromMenu(page, app.scenario.saveName);
    await openAwards(page, app.scenario.year);
    await toolbar(page).getByRole('button', { name: 'Replay' }).click();
    await toolbar(page).getByText('1 of 16', { exact: true }).waitFor();
    assert.equal(await page.locator('.ceremony-step-result', { hasText: '✓' }).count(), 0, 'nothing is revealed after Replay');
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), key), '1');

    await toolbar(page).getByRole('button', { name: 'Skip to Winners' }).click();
    await toolbar(page).getByRole('button', { name: 'Replay' }).waitFor();
  });

  test('at every size the announced winner comes into view below the toolbar, whose button keeps the focus', async () => {
    const { page } = app;
    // Where the winner stands among the finalists, in the order the stage shows them.
    const winnerPlace = (step: CeremonyStep) => {
      if (step.shape === 'coach') return coachStage(ceremony, step.conferenceId).candidates.findIndex((c) => c.rank === 1);
      const stage = playerStage(ceremony, step);
      return stage.candidates.findIndex((c) => c.player_id === stage.winner?.player_id);
    };
    const announced = ceremonySteps(ceremony.conference_id).filter((s) => s.shape !== 'team' && candidateCount(ceremony, s) > 1);
    const step = announced.sort((a, b) => winnerPlace(b) - winnerPlace(a))[0];
    assert.ok(step, 'an award with several finalists');
    for (const size of WINDOW_SIZES) {
      const at = `${size.width}x${size.height}`;
      await page.setViewportSize(size);
      await toolbar(page).getByRole('button', { name: 'Replay' }).click();
      await toolbar(page).getByText('1 of 16', { exact: true }).waitFor();
      // The rails stand below the stage in a narrow window: the jump brings the stage back.
      await railStep(page, step.index).click();
      await toolbar(page).getByText(`${step.index} of 16`, { exact: true }).waitFor();
      await expectInView(page.locator('.award-stage-title'), `the stage's title at ${at}`, { under: toolbar(page) });
      await primary(page).click();
      const card = page.locator('.award-stage .award-card.winner');
      await card.waitFor();
      await expectInView(card, `the winner's card (finalist ${winnerPlace(step) + 1}) at ${at}`, { under: toolbar(page) });
      await expectInView(primary(page), `the primary button at ${at}`);
      assert.equal(await focusedText(page), await primary(page).innerText(), 'the primary button keeps the focus');
      assert.deepEqual(await sidewaysOverflow(page), [], at);
      await page.screenshot({ path: join(screensDir, `awards-ceremony-announced-${size.width}.png`), animations: 'disabled', caret: 'hide' });
      await toolbar(page).getByRole('button', { name: 'Skip to Winners' }).click();
    }
    await page.setViewportSize(VIEWPORT);
  });
});
