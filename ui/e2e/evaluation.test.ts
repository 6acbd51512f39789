// The evaluation page: on the scenario league's second review the verdict, the tiles, the
// grades and the coaching carousel, and skill points placed through the mandate card's spender;
// then two small leagues made here: a coach fired in his third season, who must take one of his
// offers (the others then read "Declined"), and a conference champion who joins the conference
// that invited him.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { EvaluationView, GameState } from '../src/api/index.ts';
import { gradeParts, offersTitle, securityTile, verdictBand } from '../src/screens/offseason/evaluation-model.ts';
import { openApp, type AppPage } from './support/app-page.ts';
import { failOnce, holdOnce } from './support/channel.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';
import { callValue, smallLeague } from './support/small-league.ts';
import { closeToasts, reopenSave } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };

async function openEvaluation(page: Page): Promise<void> {
  await page.locator('nav.side-nav').getByRole('button', { name: /^Evaluation/ }).click();
  await page.getByRole('heading', { name: 'Evaluation', exact: true }).waitFor();
  await page.locator('.verdict-band').waitFor();
}

const section = (page: Page, label: string | RegExp) =>
  page.locator('.evaluation .section', { has: page.locator('.section-head .eyebrow', { hasText: label }) });
const errorLines = (page: Page) => page.locator('.page-scroll p.error').count();

describe('the evaluation of a season', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let e: EvaluationView;

  before(async () => {
    app = await openScenario('postseason_wrap', { viewport: VIEWPORT });
    e = await callValue<EvaluationView>(app, 'evaluation');
  });

  after(async () => {
    await app?.close();
  });

  test('the verdict, the tiles, the grades and the carousel', async () => {
    const { page } = app;
    await closeToasts(page);
    await openEvaluation(page);
    const band = verdictBand(e);
    assert.equal(await page.locator('.verdict-band .verdict').innerText(), band.headline);
    assert.equal(await page.locator('.verdict-sentence').innerText(), band.sentence);
    assert.equal(await page.locator('.verdict-band .eyebrow').innerText(), `${e.year} · ${e.school} · Season ${e.seasons}`.toUpperCase());

    const grades = page.locator('.eval-grades');
    const parts = gradeParts(e.grades);
    assert.equal(
      await grades.innerText(),
      `Last four grades, newest weighted most: ${parts.map((g) => g.text).join(' · ')}${e.firing ? '' : ' · Firing is off in this save.'}`,
    );
    assert.deepEqual(
      await grades.locator('.num').evaluateAll((els) => els.map((el) => el.className)),
      parts.map((g) => `num ${g.tone ?? ''}`),
    );
    await page.getByRole('meter', { name: 'Job security' }).waitFor();
    // The tile's sub is the change since before alone; the meter below shows where it came from.
    const security = page.locator('.stat', { has: page.locator('.label', { hasText: /^Job security$/ }) });
    assert.equal(await security.locator('.value').innerText(), securityTile(e).value);
    assert.equal(await security.locator('.sub').innerText(), securityTile(e).sub);
    assert.equal(await section(page, 'Conference invites').count(), e.invites.on ? 1 : 0);
    assert.equal(await section(page, /^Offers/).locator('.section-head .eyebrow').innerText(), offersTitle(e).toUpperCase());
    const carousel = section(page, 'Coaching carousel');
    assert.equal(await carousel.locator('li').count(), e.carousel.length);
    assert.equal(await carousel.locator('li .bad').count(), e.carousel.filter((c) => c.departure === 'fired').length);
    assert.equal(await errorLines(page), 0);
    await screenshot(page, 'evaluation', { full: true });
  });

  test('a failed evaluation shows its error over a skeleton', async () => {
    const { page } = app;
    // The save opened afresh, since the page keeps the evaluation it read until the save
    // changes; it opens on the Team Review, which asks the evaluation too and takes the first
    // fault. A failure is never kept, so the Evaluation asks again and meets the second.
    await failOnce(page, 'evaluation', 'database error: evaluation unreadable');
    await failOnce(page, 'evaluation', 'database error: evaluation unreadable');
    await reopenSave(app);
    await page.getByRole('heading', { name: 'Team Review', exact: true }).waitFor();
    await page.locator('nav.side-nav').getByRole('button', { name: /^Evaluation/ }).click();
    await page.locator('.page-scroll p.error', { hasText: 'evaluation unreadable' }).waitFor();
    assert.equal(await page.locator('.page-scroll .skeleton').count(), 1);
    await page.locator('nav.side-nav').getByRole('button', { name: /^Team Review/ }).click();
    await openEvaluation(page);
  });

  test('skill points placed through the spender leave fewer to place', async () => {
    const { page } = app;
    const ratings = section(page, 'Coach ratings');
    assert.equal(await ratings.locator('.section-head .actions').innerText(), e.points > 0 ? `+${e.points} points earned` : 'No points earned');
    if (e.coach.points === 0) {
      assert.equal(await ratings.getByRole('button', { name: 'More Recruiting' }).count(), 0);
      return;
    }
    await ratings.getByRole('button', { name: 'More Scouting' }).click();
    await ratings.locator('.coach-rating-head .good', { hasText: '+1' }).waitFor();
    await ratings.getByRole('button', { name: 'Place 1 Point' }).click();
    // Once placed, the spender starts again from the new ratings.
    await ratings.locator('.coach-rating-head .good').waitFor({ state: 'detached' });
    const left = e.coach.points - 1;
    if (left > 0) await ratings.getByText(`${left} ${left === 1 ? 'point' : 'points'} to place`).waitFor();
    const career = await callValue<{ coach: { scouting: number; points: number } }>(app, 'coachingCareer');
    assert.deepEqual([career.coach.scouting, career.coach.points], [e.coach.scouting + 1, left]);
    assert.equal(await errorLines(page), 0);
  });
});

describe('a coach fired after his third season', { timeout: 600_000 }, () => {
  let app: AppPage;
  let e: EvaluationView;

  before(async () => {
    app = await openApp({ viewport: VIEWPORT });
    // Every program expected to win, the weakest roster coached: three graded misses. A firing is
    // taken back in a year with no job open, and the seed is the clock's, so a few more seasons
    // are allowed; the league stops at the first that fires him.
    await smallLeague(app, {
      name: 'Fired League',
      rules: { coach_firing: true },
      shape: (u) => ({ ...u, programs: u.programs.map((p) => ({ ...p, prestige: 95 })) }),
      pick: (programs) => [...programs].sort((a, b) => a.team_ovr - b.team_ovr || a.id - b.id)[0]!,
      seasons: 8,
      enough: async () => (await callValue<EvaluationView>(app, 'evaluation')).fired,
    });
    e = await callValue<EvaluationView>(app, 'evaluation');
    assert.ok(e.fired, 'the coach was fired');
    assert.ok(e.offers.length >= 2, `offers to choose from: ${e.offers.length}`);
  });

  after(async () => {
    await app?.close();
  });

  test('takes one of his offers; the rest read Declined and the season can go on', async () => {
    const { page } = app;
    await closeToasts(page);
    await openEvaluation(page);
    assert.equal(await page.locator('.verdict-band .verdict').innerText(), 'Fired');
    assert.equal(await page.locator('.verdict-sentence').innerText(), `Fired after ${e.seasons} seasons at ${e.school}.`);
    const offers = section(page, /^Offers/);
    assert.equal(await offers.locator('.section-head .eyebrow').innerText(), 'OFFERS · TAKE ONE TO CONTINUE');
    assert.equal(await section(page, 'Conference invites').count(), 0);
    assert.equal(await offers.locator('.offer-card').count(), e.offers.length);
    const waiting = page.locator('.phase-actions').getByRole('button', { name: 'Take a Job to Continue' });
    assert.equal(await waiting.isDisabled(), true);
    await screenshot(page, 'evaluation-fired', { full: true });

    const offer = e.offers[0]!;
    const card = offers.locator('.offer-card', { has: page.locator('.offer-title', { hasText: offer.school }) });
    // A refusal stays on the page, and the offer can be taken again.
    await failOnce(page, 'accept_offer', "that offer isn't open");
    await card.getByRole('button', { name: 'Take Job' }).click();
    await card.getByRole('button', { name: `Leave ${e.school} for ${offer.school}` }).click();
    await page.locator('.page-scroll p.error', { hasText: "that offer isn't open" }).waitFor();
    assert.equal(await page.locator('.verdict-band .verdict').innerText(), 'Fired');
    await card.getByRole('button', { name: 'Take Job' }).click();
    await card.getByRole('button', { name: `Leave ${e.school} for ${offer.school}` }).click();
    await page.locator('.toast', { hasText: `Hired by ${offer.school}` }).waitFor();
    assert.match(await page.locator('.toast', { hasText: `Hired by ${offer.school}` }).innerText(), new RegExp(`${offer.conference} · Prestige ${offer.prestige}`));
    await page.locator('.verdict-band .verdict', { hasText: 'New Job' }).waitFor();
    assert.equal(await page.locator('.verdict-sentence').innerText(), `Hired by ${offer.school}.`);
    assert.equal(await card.locator('.rv-chip').innerText(), 'ACCEPTED');
    assert.equal(await offers.locator('.rv-chip', { hasText: 'Declined' }).count(), e.offers.length - 1);
    assert.equal(await offers.getByRole('button', { name: 'Take Job' }).count(), 0);
    assert.equal(await offers.locator('.section-head .eyebrow').innerText(), 'OFFERS');
    await page.locator('.phase-actions').getByRole('button', { name: 'Continue to Budget' }).waitFor();
    const state = await callValue<GameState>(app, 'gameState');
    assert.equal(state.user_program_id, offer.program_id);
    assert.equal(await errorLines(page), 0);
    await screenshot(page, 'evaluation-new-job', { full: true });
  });
});

describe('a conference champion with an invitation', { timeout: 600_000 }, () => {
  let app: AppPage;
  let e: EvaluationView;

  before(async () => {
    app = await openApp({ viewport: VIEWPORT });
    // One strong program in a weak conference, a stronger conference beside it.
    let home = '';
    await smallLeague(app, {
      name: 'Invite League',
      rules: { conference_invites: true },
      shape: (u) => {
        const [own, rich] = u.conferences.map((c) => c.abbrev);
        home = own!;
        const first = u.programs.find((p) => p.conference === own)!;
        return {
          ...u,
          programs: u.programs.map((p) => ({
            ...p,
            prestige: p === first ? 90 : p.conference === own ? 25 : p.conference === rich ? 60 : 40,
          })),
        };
      },
      pick: (programs) => programs.filter((p) => p.conference === home).sort((a, b) => b.prestige - a.prestige)[0]!,
      // the seed is drawn from the clock: a season's prestige moves can leave no conference
      // that invites, so up to four are played for one that does
      seasons: 4,
      enough: async () => (await callValue<EvaluationView>(app, 'evaluation')).invites.invites.length > 0,
    });
    e = await callValue<EvaluationView>(app, 'evaluation');
    assert.ok(e.invites.invites.length > 0, `invitations: ${JSON.stringify(e.invites)}`);
  });

  after(async () => {
    await app?.close();
  });

  test('joins the inviting conference after confirming', async () => {
    const { page } = app;
    await closeToasts(page);
    await openEvaluation(page);
    const invites = section(page, 'Conference invites');
    assert.equal(await invites.locator('.section-head .count').innerText(), String(e.invites.invites.length));
    const invite = e.invites.invites[0]!;
    const card = invites.locator('.offer-card', { has: page.locator('.offer-sub', { hasText: invite.name }) });
    await card.getByText(`${invite.members} schools · Prestige ${invite.prestige.toFixed(1)}`).waitFor();
    await card.getByText(`${invite.swap_school}`).waitFor();
    await screenshot(page, 'evaluation-invite', { full: true });

    // While the join is in flight no invitation offers "Join"; each row reads as it settles.
    const release = await holdOnce(page, 'accept_invite');
    await card.getByRole('button', { name: 'Join' }).click();
    await card.getByRole('button', { name: `Leave the ${e.invites.from} for the ${invite.abbrev}` }).click();
    await card.locator('.rv-chip').waitFor();
    assert.equal(await invites.getByRole('button', { name: 'Join' }).count(), 0);
    assert.equal(await invites.locator('.rv-chip', { hasText: 'Declined' }).count(), e.invites.invites.length);
    release();
    const toast = page.locator('.toast', { hasText: `Joined the ${invite.abbrev}` });
    await toast.waitFor();
    assert.match(await toast.innerText(), new RegExp(`${invite.swap_school} moves to the ${e.invites.from}`));
    await card.locator('.rv-chip', { hasText: 'Joined' }).waitFor();
    assert.equal(await invites.getByRole('button', { name: 'Join' }).count(), 0);
    assert.equal(await errorLines(page), 0);
  });
});
