// The postseason page on the 68-team scenario: the national bracket just drawn with its open
// play-in places, the conference tournaments already played, and after the whole postseason is
// simulated, every card holding its stored game's teams up to the champion's crown; the trees
// drawn only once the standings behind their records are in.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { BracketView } from '../src/api/index.ts';
import { semifinalLabel, titleGameLabel } from '../src/screens/season/bracket-tree.ts';
import { answerWith, holdOnce } from './support/channel.ts';
import { loadFromMenu, openScenario, type ScenarioPage } from './support/scenarios.ts';
import { fits } from './support/fit.ts';
import { screenshot } from './support/screenshot.ts';
import { answerOf as call, closeToasts, describeAsksOnce, reopenSave } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };
// The slots of the full bracket's ten rounds and its title game, and of a zoomed tree.
const COMPACT = { selector: '.bk-halves .bk-card:not(.bye)', min: 112, max: 156 };
const ZOOMED = { selector: '.bk-scroll.zoomed .bk-card:not(.bye)', min: 160, max: 250 };

async function openPostseason(page: Page): Promise<void> {
  await page.locator('nav.side-nav button').filter({ has: page.locator('.side-nav-label', { hasText: /^Postseason$/ }) }).click();
  await page.getByRole('heading', { name: 'Postseason', exact: true }).waitFor();
  await page.locator('.bk-card, .empty-title').first().waitFor({ timeout: 30_000 });
}

interface DrawnCard {
  game: number;
  teams: number[];
  seeds: string[];
  winnerRow: number | null;
  upset: string[];
}

// The cards on the page that hold a game: its id, the rows' teams and seeds, the winner's row, tags.
function drawnCards(page: Page): Promise<DrawnCard[]> {
  return page.locator('button.bk-card[data-game]').evaluateAll((els) =>
    els.map((el) => {
      const rows = [...el.querySelectorAll('.bk-row')];
      const won = rows.findIndex((r) => r.classList.contains('won'));
      return {
        game: Number(el.getAttribute('data-game')),
        teams: rows.map((r) => Number(r.getAttribute('data-team') ?? 0)),
        seeds: rows.map((r) => (r.querySelector('.bk-seed')?.textContent ?? '').trim()),
        winnerRow: won >= 0 ? won : null,
        upset: [...el.querySelectorAll('.bk-upset')].map((t) => (t.textContent ?? '').trim()),
      };
    }),
  );
}

// Every drawn card's rows are its stored game's two teams.
function assertCardsMatchGames(cards: readonly DrawnCard[], brackets: readonly BracketView[]) {
  const games = new Map(brackets.flatMap((b) => b.games.map((g) => [g.id, g] as const)));
  for (const c of cards) {
    const g = games.get(c.game);
    assert.ok(g, `card of game ${c.game} is a stored game`);
    assert.deepEqual([...c.teams].sort(), [g.home_id, g.away_id].sort(), `game ${c.game} rows`);
    if (g.home_pts !== null && g.away_pts !== null) {
      const winner = g.home_pts > g.away_pts ? g.home_id : g.away_id;
      assert.equal(c.winnerRow !== null ? c.teams[c.winnerRow] : null, winner, `game ${c.game} winner`);
    }
  }
}

async function pickView(page: Page, label: string) {
  await page.getByRole('group', { name: 'Bracket view' }).getByRole('button', { name: label, exact: true }).click();
}

describe('the postseason brackets', { timeout: 900_000 }, () => {
  let app: ScenarioPage;
  let brackets: BracketView[];

  before(async () => {
    app = await openScenario('postseason', { viewport: VIEWPORT });
    brackets = await call<BracketView[]>(app, 'brackets');
    await closeToasts(app.page);
    await openPostseason(app.page);
  });
  after(async () => {
    await app?.close();
  });

  test('the field of 68 just drawn: regions of 16, open play-in places, the user on his road', async () => {
    const { page } = app;
    assert.equal(await page.getByRole('group', { name: 'Tournament', exact: true }).getByRole('button', { name: 'National Tournament' }).getAttribute('aria-pressed'), 'true');
    const playIns = brackets.filter((b) => b.stage === 'first_four');
    const regions = brackets.filter((b) => b.stage === 'region');
    assert.equal(regions.length, 4);
    assert.equal(playIns.length, 4);

    // It opens on the user's region, his road marked from his card to the empty crown's place.
    const his = [...playIns, ...regions].find((b) => b.teams.some((t) => t.program_id === app.scenario.programId))!;
    const regionNumber = his.stage === 'first_four' ? Math.floor(his.number / 100) : his.number;
    const hisRegion = regions.find((r) => r.number === regionNumber)!;
    const pressed = page.getByRole('group', { name: 'Bracket view' }).locator('button[aria-pressed="true"]');
    assert.equal(await pressed.innerText(), hisRegion.name.replace(/ Region$/, ''));
    assert.ok((await page.locator('.bk-card.path').count()) >= 4, 'his card and every card above it in the region');
    assert.equal(await page.locator('.bk-row.mine').count(), 1);

    await pickView(page, 'Full bracket');
    // Undecided play-ins come first, each with its card and a zoom to its region.
    const listed = page.locator('.bk-playins .bk-playin');
    assert.equal(await listed.count(), 4);
    assert.ok((await page.locator('.bk-full .section-head', { hasText: 'Opening Round' }).count()) === 1);
    // The first round: 32 cards of 16-place regions, 4 of them waiting on a play-in.
    const open = page.locator('.bk-halves .bk-row.open');
    assert.equal(await open.count(), 4);
    const openSeeds = (await open.locator('.bk-seed').allInnerTexts()).map(Number).sort((a, b) => a - b);
    assert.deepEqual(openSeeds, playIns.map((p) => p.seed_line!).sort((a, b) => a - b));
    const cards = await drawnCards(page);
    assert.equal(cards.length, brackets.filter((b) => b.stage !== 'conference').reduce((n, b) => n + b.games.length, 0));
    assertCardsMatchGames(cards, brackets);
    await screenshot(page, 'postseason-full', { check: fits({ widths: [COMPACT] }) });

    // A region: the play-in card beside the row it feeds; the user's road marked.
    const fed = regions.find((r) => playIns.some((p) => Math.floor(p.number / 100) === r.number))!;
    await pickView(page, fed.name.replace(/ Region$/, ''));
    await page.locator('.bk-playin-col .bk-card').first().waitFor();
    const rail = await page.locator('.bk-rail').first().locator('.bk-rail-label').allInnerTexts();
    assert.deepEqual(rail.map((t) => t.toLowerCase()), ['opening round', 'first round', 'second round', 'regional semifinals', 'regional finals']);
    assertCardsMatchGames(await drawnCards(page), brackets);
    await screenshot(page, 'postseason-region', { check: fits({ widths: [ZOOMED] }) });

    // A coming game opens its preview.
    await page.locator('button.bk-card.pending').first().click();
    await page.getByRole('dialog').waitFor();
    await page.keyboard.press('Escape');
  });

  test('the conference tournaments: the picker, the user conference first, trees to each champion', async () => {
    const { page } = app;
    await page.getByRole('group', { name: 'Tournament', exact: true }).getByRole('button', { name: 'Conference tournaments' }).click();
    const conferences = brackets.filter((b) => b.stage === 'conference');
    assert.ok(conferences.length > 1, 'the league plays conference tournaments');
    const picker = page.getByRole('group', { name: 'Conference tournament' });
    assert.equal(await picker.getByRole('button').count(), conferences.length);
    const first = picker.getByRole('button').first();
    assert.match((await first.getAttribute('title')) ?? '', / · Yours$/);
    assert.equal(await first.getAttribute('aria-pressed'), 'true');

    for (const pick of [0, conferences.length - 1]) {
      await picker.getByRole('button').nth(pick).click();
      const name = ((await picker.getByRole('button').nth(pick).getAttribute('title')) ?? '').replace(/ · Yours$/, '');
      const b = conferences.find((c) => c.name === name)!;
      await page.locator('.ps-conference .section-head', { hasText: name }).waitFor();
      const cards = await drawnCards(page);
      assert.equal(cards.length, b.games.length, `${name}: one card per game`);
      assertCardsMatchGames(cards, brackets);
      assert.equal(Number(await page.locator('.ps-conference .bk-crown').getAttribute('data-champion')), b.champion_id);
      const labels = await page.locator('.ps-conference .bk-rail-label').allInnerTexts();
      assert.equal(labels[labels.length - 1]!.toLowerCase(), 'final');
      assert.equal(labels.length, Math.ceil(Math.log2(b.teams.length)));
    }
    await picker.getByRole('button').first().click();
    await screenshot(page, 'postseason-conference');
  });

  test('the whole postseason simulated: every card is its game, the crown the title winner', async () => {
    const { page } = app;
    await call(app, 'sim', ['phase']);
    await app.reload();
    await loadFromMenu(page, app.scenario.saveName);
    await closeToasts(page);
    await openPostseason(page);
    const done = await call<BracketView[]>(app, 'brackets');
    const ff = done.find((b) => b.stage === 'final_four')!;
    assert.ok(ff.champion_id, 'the title game was played');
    const title = ff.games.find((g) => g.slot === 3)!;
    const titleWinner = title.home_pts! > title.away_pts! ? title.home_id : title.away_id;
    assert.equal(titleWinner, ff.champion_id);
    // Semifinal slots pair regions 1-4 and 2-3.
    const champ = (n: number) => done.find((b) => b.stage === 'region' && b.number === n)!.champion_id;
    const semi = (slot: number) => ff.games.find((g) => g.slot === slot)!;
    assert.deepEqual([semi(1).home_id, semi(1).away_id].sort(), [champ(1), champ(4)].sort());
    assert.deepEqual([semi(2).home_id, semi(2).away_id].sort(), [champ(2), champ(3)].sort());

    await page.getByRole('group', { name: 'Tournament', exact: true }).getByRole('button', { name: 'National Tournament' }).click();
    await pickView(page, 'Full bracket');
    assert.equal(await page.locator('.bk-playins').count(), 0, 'no undecided play-in left');
    const full = await drawnCards(page);
    const nationalGames = done.filter((b) => b.stage === 'region' || b.stage === 'final_four').reduce((n, b) => n + b.games.length, 0);
    assert.equal(full.length, nationalGames);
    assertCardsMatchGames(full, done);
    assert.equal(Number(await page.locator('.bk-center .bk-crown').getAttribute('data-champion')), titleWinner);
    await screenshot(page, 'postseason-final', { check: fits({ widths: [COMPACT] }) });

    // Each region with its play-ins; the upset tags from seeds four lines apart.
    for (const region of done.filter((b) => b.stage === 'region')) {
      await pickView(page, region.name.replace(/ Region$/, ''));
      await page.locator('.section-head', { hasText: region.name }).waitFor();
      const cards = await drawnCards(page);
      const playIns = done.filter((b) => b.stage === 'first_four' && Math.floor(b.number / 100) === region.number);
      assert.equal(cards.length, region.games.length + playIns.reduce((n, p) => n + p.games.length, 0));
      assertCardsMatchGames(cards, done);
      for (const c of cards) {
        if (c.winnerRow === null) continue;
        const w = Number(c.seeds[c.winnerRow]);
        const l = Number(c.seeds[1 - c.winnerRow]);
        assert.deepEqual(c.upset, w - l >= 4 ? [`${w}>${l}`] : [], `game ${c.game}: ${w} over ${l}`);
      }
    }

    await pickView(page, 'National Semifinals');
    const semis = await drawnCards(page);
    assert.equal(semis.length, 3);
    assertCardsMatchGames(semis, done);
    assert.deepEqual(await page.locator('.bk-rail-label').allInnerTexts().then((t) => t.map((x) => x.toLowerCase())), [semifinalLabel(), titleGameLabel()].map((x) => x.toLowerCase()));
    assert.equal(Number(await page.locator('.bk-crown').getAttribute('data-champion')), titleWinner);
    await screenshot(page, 'postseason-semis', { check: fits({ widths: [ZOOMED] }) });

    // A finished game's box score opens beside the bracket.
    const titleCard = page.locator(`button.bk-card[data-game="${title.id}"]`);
    assert.match((await titleCard.getAttribute('aria-label')) ?? '', /^Box score: .+ vs .+$/);
    await titleCard.click();
    await page.locator(`.postseason [data-box-panel="${title.id}"]`).waitFor();
    await screenshot(page, 'postseason-semis-box');
  });

  test('no brackets stored reads "Postseason not started"; conference brackets alone open their view', async () => {
    const { page } = app;
    // Each fixture reaches the page on the save opened afresh: the page keeps the brackets it
    // read until the save changes.
    let stop = await answerWith(page, 'brackets', []);
    await reopenSave(app);
    await openPostseason(page);
    await page.getByText('Postseason not started').waitFor();
    stop();

    stop = await answerWith(page, 'brackets', brackets.filter((b) => b.stage === 'conference'));
    await reopenSave(app);
    await openPostseason(page);
    const tournament = page.getByRole('group', { name: 'Tournament', exact: true });
    assert.deepEqual(await tournament.getByRole('button').allInnerTexts(), ['Conference tournaments']);
    assert.equal(await tournament.getByRole('button').first().getAttribute('aria-pressed'), 'true');
    await page.getByRole('group', { name: 'Conference tournament' }).waitFor();
    assert.equal(await page.getByRole('group', { name: 'Bracket view' }).count(), 0);
    stop();
  });

  test('the trees wait for the standings: every row names its record from the first drawing', async () => {
    const { page } = app;
    // The save opened afresh with its standings held back: the page keeps the standings it read
    // until the save changes, so only a fresh load asks them again.
    const release = await holdOnce(page, 'standings');
    await reopenSave(app);
    await page.locator('nav.side-nav button').filter({ has: page.locator('.side-nav-label', { hasText: /^Postseason$/ }) }).click();
    await page.getByRole('heading', { name: 'Postseason', exact: true }).waitFor();
    await page.locator('.page-scroll .skeleton').waitFor();
    assert.equal(await page.locator('.bk-card, .bk-crown').count(), 0, 'no tree while the standings are out');
    release();
    await page.locator('.bk-row[data-team]').first().waitFor();
    const titles = await page.locator('.bk-row[data-team]').evaluateAll((rows) => rows.map((r) => r.getAttribute('title') ?? ''));
    assert.ok(titles.length > 0);
    for (const t of titles) assert.match(t, / \(\d+-\d+\)/, `row tooltip "${t}"`);
  });
});

describeAsksOnce('the postseason through a day sim', {
  scenario: 'postseason',
  viewport: VIEWPORT,
  open: openPostseason,
  shown: (page) => page.getByRole('heading', { name: 'Postseason', exact: true }).waitFor(),
  action: 'Sim Day',
  button: 'Sim Day',
});
