// Award cards on a save two seasons in: the conference page's Awards tab shows the newest
// season's winners and teams of that conference as the awards command gives them, steps back a
// season behind a Skeleton, and offers to retry a failed load of the season in view; the History
// page's Awards tab shows the national winners and the three tiers of All-Americans, then any
// conference chosen.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { AwardEntry } from '../src/api/history.ts';
import type { RecordsMeta } from '../src/api/records.ts';
import { applyNaming } from '../src/kit/naming.ts';
import { failOnce, holdOnce } from './support/channel.ts';
import { choose, closeToasts, inGroup, openView, recordsMetaOf, settled, value } from './support/history-page.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { fits } from './support/fit.ts';
import { screenshot } from './support/screenshot.ts';
import { reopenSave } from './support/page-helpers.ts';

const VIEWPORT = { width: 1280, height: 800 };
const SINGLES = [
  ['player_of_year', 'Player of the Year'],
  ['defensive_player_of_year', 'Defensive Player of the Year'],
  ['freshman_of_year', 'Freshman of the Year'],
  ['sixth_man', 'Sixth Man of the Year'],
] as const;

// What the tab shows of one season: each single card's label and text, each group's heading
// and its pick names.
async function shown(page: Page) {
  const body = page.locator('.awards-by-year');
  const singles = await body.locator('.award-single').evaluateAll((cards) =>
    cards.map((c) => [c.getAttribute('aria-label') ?? '', (c.querySelector('.award-single-name, .faint')?.textContent ?? '').trim()]),
  );
  const groups = await body.locator('.award-group').evaluateAll((gs) =>
    gs.map((g) => ({
      name: (g.querySelector('.award-group-head .eyebrow')?.textContent ?? '').trim(),
      picks: [...g.querySelectorAll('.award-pick-name')].map((n) => (n.textContent ?? '').trim()),
    })),
  );
  return { singles, groups };
}

function expected(awards: AwardEntry[], conferenceId: number, name: string) {
  const own = awards.filter((a) => a.conference_id === conferenceId);
  const singles = SINGLES.map(([kind, label]) => [label, own.find((a) => a.kind === kind)?.name ?? 'Not awarded']);
  const groups = (
    [
      ['all_conference', `All-${name}`],
      ['all_defense', `${name} All-Defense`],
      ['position_award', `${name} Position Awards`],
    ] as const
  )
    .map(([kind, title]) => ({ name: title, picks: own.filter((a) => a.kind === kind).map((a) => a.name) }))
    .filter((g) => g.picks.length > 0);
  return { singles, groups };
}

describe('award cards', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let meta: RecordsMeta;
  let conference: RecordsMeta['conferences'][number];

  before(async () => {
    app = await openScenario('postseason_wrap', { viewport: VIEWPORT });
    ({ meta, conference } = await recordsMetaOf(app));
    assert.ok(meta.award_years.length >= 2, `award years ${meta.award_years.join(' ')}`);
  });
  after(async () => {
    await app?.close();
  });

  test('the conference page shows its awards of the newest season, then of the one before', async () => {
    const { page } = app;
    await page.locator('.team-block .conf .player-link').click();
    await inGroup(page, 'Conference view', 'Awards').click();
    await page.locator('.award-single').first().waitFor();

    const [newest, older] = meta.award_years as [number, number];
    const awards = await value<AwardEntry[]>(app, 'awards', [newest]);
    assert.equal(await page.getByRole('button', { name: 'Season', exact: true }).getAttribute('title'), String(newest));
    // No national sections on a conference's own page.
    assert.equal(await page.locator('.awards-by-year .section-head .eyebrow', { hasText: /^National$/ }).count(), 0);
    const want = expected(awards, conference.id, conference.name);
    assert.ok(want.groups.length > 0, 'the conference has teams that season');
    assert.deepEqual(await shown(page), want);
    // Every pick of the user's program is marked, and its group counts them.
    const mine = awards.filter((a) => a.conference_id === conference.id && a.kind === 'all_conference' && a.program_id === app.scenario.programId);
    const total = awards.filter((a) => a.conference_id === conference.id && a.kind === 'all_conference').length;
    const first = page.locator('.award-group').first();
    if (mine.length > 0) await first.getByText(`${mine.length} of ${total} yours`).waitFor();
    assert.equal(await first.locator('.award-pick.mine').count(), mine.length);
    // The first stat figure of a pick is the first part of its line.
    const pick = awards.find((a) => a.conference_id === conference.id && a.kind === 'all_conference')!;
    const card = page.locator('.award-pick', { has: page.getByText(pick.name, { exact: true }) }).first();
    assert.equal(await card.locator('.award-figures dd').first().textContent(), pick.line.split(' ')[0]);
    assert.ok(await card.getByRole('img', { name: `${pick.name} portrait` }).isVisible());
    await closeToasts(page);
    await screenshot(page, 'awards-conference', { check: fits({ widths: [{ selector: '.award-figures > div', min: 52, max: 52 }] }) });

    // Stepping to the season before shows a Skeleton until its awards arrive, never the newer
    // season's cards under the older season's stepper.
    const season = page.getByRole('button', { name: 'Season', exact: true });
    const cards = page.locator('.awards-by-year .award-single');
    const release = await holdOnce(page, 'awards');
    await page.getByRole('button', { name: 'Previous season' }).click();
    await page.locator('.awards-by-year .skeleton').waitFor();
    assert.equal(await season.getAttribute('title'), String(older));
    assert.equal(await cards.count(), 0, 'no awards of another season while this one loads');
    release();
    const before = await value<AwardEntry[]>(app, 'awards', [older]);
    await settled(async () => assert.deepEqual(await shown(page), expected(before, conference.id, conference.name)));

    // A failed load offers "Retry awards" for the season in the stepper alone, with no other
    // season's awards under it; the retry shows that season. (The page keeps the seasons it
    // read, so it starts over to ask the newest again.)
    await reopenSave(app);
    await failOnce(page, 'awards', 'database is locked');
    await page.locator('.team-block .conf .player-link').click();
    await inGroup(page, 'Conference view', 'Awards').click();
    await page.locator('.history-failed .error', { hasText: 'database is locked' }).waitFor();
    assert.equal(await season.getAttribute('title'), String(newest));
    assert.equal(await cards.count(), 0, 'the older season stays away from the failed one');
    await page.getByRole('button', { name: 'Retry awards' }).click();
    await page.locator('.history-failed').waitFor({ state: 'detached' });
    await settled(async () => assert.deepEqual(await shown(page), want));
  });

  test("the History page's awards: national winners, three tiers of All-Americans, then a chosen conference", async () => {
    const { page } = app;
    await openView(page, 'History');
    await inGroup(page, 'History view', 'Awards').click();
    await page.locator('.awards-by-year .award-single').first().waitFor();
    const [newest] = meta.award_years as [number];
    const awards = await value<AwardEntry[]>(app, 'awards', [newest]);
    const national = awards.filter((a) => a.conference_id === null);
    const section = (label: string) => page.locator('.awards-by-year > .section', { has: page.locator('.section-head .eyebrow', { hasText: new RegExp(`^${label}$`) }) });

    const singles = await section('National').locator('.award-single').evaluateAll((cards) =>
      cards.map((c) => (c.querySelector('.award-single-name, .faint')?.textContent ?? '').trim()),
    );
    assert.deepEqual(singles, SINGLES.map(([kind]) => national.find((a) => a.kind === kind)?.name ?? 'Not awarded'));

    // The All-Americans in their teams, the first team wide.
    const allAmericans = section(applyNaming('All-Americans'));
    const teams = [1, 2, 3].filter((t) => national.some((a) => a.kind === 'all_american' && a.team === t));
    assert.ok(teams.length >= 2, `teams ${teams.join(' ')}`);
    assert.equal(await allAmericans.locator('.award-list.tiered').count(), 1);
    assert.deepEqual(await allAmericans.locator('.award-group-head .eyebrow').allTextContents(), teams.map((t) => ['First team', 'Second team', 'Third team'][t - 1]!));
    assert.deepEqual(await allAmericans.locator('.award-group').evaluateAll((gs) => gs.map((g) => g.classList.contains('award-wide'))), teams.map((t) => t === 1));
    for (const t of teams) {
      const names = await allAmericans.locator(`.award-group[data-tier="${t}"] .award-pick-name`).allTextContents();
      assert.deepEqual(names, national.filter((a) => a.kind === 'all_american' && a.team === t).map((a) => a.name));
    }
    await closeToasts(page);
    await screenshot(page, 'awards-national');

    // The conference section starts at the user's conference; another one shows its own teams.
    const trigger = page.locator('.awards-by-year .select-trigger[aria-label="Conference"]');
    assert.equal(await trigger.getAttribute('title'), conference.name);
    await section(conference.name).getByRole('button', { name: 'Conference page' }).waitFor();
    const other = meta.conferences.find((c) => c.id !== conference.id && awards.some((a) => a.conference_id === c.id))!;
    await choose(page, trigger, 'Conference', new RegExp(`^${other.name}`));
    const names = await section(other.name).locator('.award-group').first().locator('.award-pick-name').allTextContents();
    assert.deepEqual(names, awards.filter((a) => a.conference_id === other.id && a.kind === 'all_conference').map((a) => a.name));
  });
});
