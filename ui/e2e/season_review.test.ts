// The season review's team review and conference pages on the scenario league's second review:
// the season's band with the mandate met or missed, the tiles and their tones, the six standouts
// by win shares, the rank tables and the players; the conference summary with its hero,
// spotlights, payout board and payout tip, and its retry after a failure. Then a tiered league
// made here, whose review runs Conference Summary → Promotion & Relegation → Awards.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { ConferenceSummaryRow, EvaluationView, Promotions, SeasonLine, SeasonRow, TeamRank, Universe } from '../src/api/index.ts';
import type { Carving } from '../src/api/legends.ts';
import { formatOrdinal } from '../src/kit/format.ts';
import { carvedCards } from '../src/screens/history/legend-texts.ts';
import { membersText, moveBadge, promotionHero, spotlights } from '../src/screens/offseason/conference-summary-model.ts';
import { mandateMet, rankTone, reviewHeadline, standouts } from '../src/screens/offseason/team-review-model.ts';
import { openApp, type AppPage } from './support/app-page.ts';
import { failOnce } from './support/channel.ts';
import { reopenSave } from './support/page-helpers.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';
import { callValue, smallLeague } from './support/small-league.ts';

const VIEWPORT = { width: 1280, height: 800 };

async function openNav(page: Page, label: string, heading = label): Promise<void> {
  await page.locator('nav.side-nav').getByRole('button', { name: new RegExp(`^${label}`) }).click();
  await page.getByRole('heading', { name: heading, exact: true }).waitFor();
}

const errorLines = (page: Page) => page.locator('.page-scroll p.error').count();

describe('the team review and the conference summary', { timeout: 600_000 }, () => {
  let app: ScenarioPage;

  before(async () => {
    app = await openScenario('postseason_wrap', { viewport: VIEWPORT });
  });

  after(async () => {
    await app?.close();
  });

  test('the team review: band, mandate, tiles, standouts, ranks against the field and the players', async () => {
    const { page } = app;
    const id = app.scenario.programId;
    const rows = await callValue<SeasonRow[]>(app, 'seasonReview');
    const row = rows.find((r) => r.program_id === id)!;
    const evaluation = await callValue<EvaluationView>(app, 'evaluation');
    const stats = await callValue<{ players: SeasonLine[] }>(app, 'teamStats', [id]);
    const ranks = await callValue<TeamRank[]>(app, 'teamRanks', [id]);

    await page.getByRole('heading', { name: 'Team Review', exact: true }).waitFor();
    const hero = page.locator('.team-hero');
    await hero.waitFor();
    assert.equal(await hero.locator('.eyebrow').first().innerText(), `${app.scenario.year} season`.toUpperCase());
    assert.equal(await hero.locator('h2').textContent(), reviewHeadline(row.finish));
    assert.match(await hero.locator('.team-hero-line').innerText(), new RegExp(`^${row.w}-${row.l} · ${row.conf_w}-${row.conf_l} in ${row.conference} \\(${formatOrdinal(row.conf_rank)}\\)`));
    const met = mandateMet(evaluation.goal, evaluation.finish, evaluation.net);
    assert.equal(await hero.locator('[data-fact="Mandate"] .rv-chip').innerText(), met ? 'MET' : 'MISSED');
    assert.equal(await hero.locator('[data-fact="Mandate"] .rv-chip').getAttribute('class'), `rv-chip ${met ? 'good' : 'bad'}`);
    assert.equal(await hero.locator('[data-fact="Prestige"] .num').first().innerText(), `${row.prestige_before} → ${row.prestige_after}`);

    const ppg = ranks.find((r) => r.key === 'ppg')!;
    const ppgTile = page.locator('.team-review .stat', { has: page.locator('.label', { hasText: 'Points / game' }) });
    assert.equal(await ppgTile.locator('.sub').innerText(), `${formatOrdinal(ppg.national)} of ${ppg.teams}`);
    assert.equal(await ppgTile.locator('.sub span').getAttribute('class'), rankTone(ppg.national, ppg.teams) ?? null);

    // The standouts are the six with the most win shares, in that order.
    const six = standouts(stats.players);
    const cards = page.locator('.team-star');
    assert.equal(await cards.count(), six.length);
    assert.deepEqual(
      await cards.locator('.team-star-ws').allInnerTexts(),
      six.map((p) => `${(p.ws ?? 0).toFixed(1)} WS`),
    );
    assert.equal(await cards.locator('svg').count(), six.length, 'each standout has his portrait');

    // Every rank row of a group, each national rank in its tone.
    for (const group of ['season', 'offense', 'defense'] as const) {
      const want = ranks.filter((r) => r.group === group);
      const table = page.locator(`.team-rank-group[data-group="${group}"] tbody tr`);
      assert.equal(await table.count(), want.length, group);
      const tones = await table.evaluateAll((trs) => trs.map((tr) => tr.querySelectorAll('td')[3]!.querySelector('span')!.className));
      assert.deepEqual(
        tones,
        want.map((r) => `num ${rankTone(r.national, r.teams) ?? ''}`),
      );
    }
    const nat = page.locator('.team-rank-group[data-group="season"] th', { hasText: 'Nat' });
    assert.equal(await nat.getAttribute('title'), `National rank, of ${ranks[0]!.teams}`);

    // The legends carved at his school this year, when there were any.
    const carved = carvedCards(await callValue<Carving[]>(app, 'rushmoreCarvings', [app.scenario.year]), id, true);
    const carvings = page.locator('.section', { has: page.locator('.section-head .eyebrow', { hasText: 'Carved · Mount Rushmore' }) });
    if (carved.length > 0) await carvings.waitFor();
    assert.equal(await carvings.count(), carved.length > 0 ? 1 : 0);

    const players = page.locator('.section', { has: page.locator('.section-head .eyebrow', { hasText: 'Players' }) });
    assert.equal(await players.locator('tbody tr').count(), stats.players.length);
    await players.getByRole('button', { name: 'Totals' }).click();
    await players.locator('th', { hasText: 'ORB' }).waitFor();
    assert.equal(await errorLines(page), 0);
    await screenshot(page, 'team-review', { full: true });
  });

  test('the conference summary: hero, spotlights, the payout board and its tip', async () => {
    const { page } = app;
    const rows = await callValue<ConferenceSummaryRow[]>(app, 'conferenceSummary');
    const review = await callValue<{ conference_id: number; previous_payout: number | null }>(app, 'conferenceRevenueReview', [app.scenario.programId]);
    await openNav(page, 'Conference Summary');
    const hero = page.locator('.conf-hero');
    await hero.waitFor();
    const mine = rows.find((r) => r.conference_id === review.conference_id)!;
    const ranked = rows.filter((r) => r.rank !== null).length;
    assert.equal(await hero.locator('.conf-hero-name').innerText(), mine.name);
    if (mine.rank !== null) await hero.getByText(`Ranked ${formatOrdinal(mine.rank)} of ${ranked}`).waitFor();
    await hero.getByText(review.previous_payout === null ? 'Per school, at Budget' : `vs. your ${app.scenario.year - 1} books`).waitFor();

    const spots = spotlights(rows);
    for (const [label, spot] of [
      ['Biggest climb', spots.climb],
      ['Largest raise', spots.raise],
      ['Largest cut', spots.cut],
    ] as const) {
      const card = page.locator(`[data-spot="${label}"]`);
      assert.equal(await card.locator('.num, .faint').last().innerText(), spot ? spot.text : 'None', label);
    }

    const board = page.getByRole('table', { name: 'Conference rankings' });
    const boardRows = board.locator('.conf-row');
    assert.equal(await boardRows.count(), rows.length);
    assert.equal(await board.locator('.conf-row.mine').count(), 1);
    const first = boardRows.first();
    assert.equal(await first.locator('.conf-name .faint').innerText(), membersText(rows[0]!));
    const badge = moveBadge(rows[0]!);
    assert.equal(await first.locator('.conf-move').count(), badge ? 1 : 0);

    await page.getByRole('button', { name: 'How conference revenue works' }).click();
    const tip = page.getByRole('dialog', { name: 'How conference revenue works' });
    await tip.getByText('Conference distribution').waitFor();
    await tip.getByText(/\$250,000, doubled for every 10 points/).waitFor();
    await tip.getByText(`Last year is what each conference paid at the ${app.scenario.year - 1} Budget.`, { exact: false }).waitFor();
    await screenshot(page, 'conference-summary', { full: true });
    await page.keyboard.press('Escape');

    // No promotion in this league: the item is missing, and the actions skip to the awards.
    assert.equal(await page.locator('nav.side-nav').getByRole('button', { name: /^Promotion/ }).count(), 0);
    await page.locator('.phase-actions').getByRole('button', { name: 'Awards' }).waitFor();
  });

  test('a failed summary shows its error and comes back on Retry', async () => {
    const { page } = app;
    // The save opened afresh: the page keeps the summary it read until the save changes.
    await reopenSave(app);
    await openNav(page, 'Team Review');
    await failOnce(page, 'conference_summary', 'database error: summary unreadable');
    await openNav(page, 'Conference Summary');
    await page.locator('p.error', { hasText: 'summary unreadable' }).waitFor();
    await page.getByRole('button', { name: 'Retry' }).click();
    await page.locator('.conf-board').waitFor();
    assert.equal(await errorLines(page), 0);
  });
});

describe('a tiered league: promotion and relegation', { timeout: 600_000 }, () => {
  let app: AppPage;
  let promotions: Promotions;
  let programId = 0;
  let year = 0;

  before(async () => {
    app = await openApp({ viewport: VIEWPORT });
    const league = await smallLeague(app, {
      name: 'Tier League',
      rules: { promotion: 2 },
      shape: async (u) => {
        const tiered = await callValue<Universe>(app, 'tierUniverse', [u]);
        return { ...u, conferences: tiered.conferences, programs: tiered.programs };
      },
      pick: (programs) => programs[0]!,
      seasons: 1,
    });
    programId = league.program.id;
    year = league.state.year;
    promotions = await callValue<Promotions>(app, 'promotions', [programId]);
  });

  after(async () => {
    await app?.close();
  });

  test('conference summary, then promotion with the user tier and every mover, then awards', async () => {
    const { page } = app;
    await openNav(page, 'Conference Summary');
    await page.locator('.conf-board').waitFor();
    await page.locator('.phase-actions').getByRole('button', { name: 'Promotion & Relegation' }).click();
    await page.getByRole('heading', { name: 'Promotion & Relegation', exact: true }).waitFor();

    const hero = promotionHero(promotions, programId)!;
    const shown = page.getByRole('region', { name: 'Your tier' });
    assert.equal(await shown.locator('.promo-headline').innerText(), hero.headline);
    assert.equal(await shown.locator('.num').count(), hero.mover ? 1 : 0, 'the place line only for a mover');

    const moves = promotions.tiers.reduce((n, t) => n + t.promoted.length + t.relegated.length, 0);
    const section = page.locator('.section', { has: page.locator('.section-head .eyebrow', { hasText: 'Moves' }) });
    assert.equal(await section.locator('.section-head .count').innerText(), String(moves));
    await section.getByText(`Top ${promotions.moving} of each tier go up, bottom ${promotions.moving} go down.`, { exact: false }).waitFor();
    const board = page.getByRole('table', { name: 'Promotion and relegation' });
    assert.equal(await board.locator('.promo-row').count(), promotions.tiers.length);
    assert.equal(await board.locator('.promo-row.mine').count(), 1);
    assert.equal(await board.locator('li').count(), moves);
    const empty = promotions.tiers.filter((t) => t.promoted.length === 0).length + promotions.tiers.filter((t) => t.relegated.length === 0).length;
    assert.equal(await board.locator('.promo-row > span > .faint').count(), empty, 'an empty list reads —');
    assert.equal(await errorLines(page), 0);
    await screenshot(page, 'promotion', { full: true });

    await page.locator('.phase-actions').getByRole('button', { name: 'Awards' }).click();
    await page.getByRole('heading', { name: `${year} Awards`, exact: true }).waitFor();
  });
});
