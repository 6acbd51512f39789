// The hometown map on a save two seasons in: the roster's Map view with its summary held against
// the map command, a state focus zooming in and out, a one-player town choosing the player, the
// zoom buttons' limits, and the History page's tab with its spans and the player page.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { HometownMap, HometownPlayer, RecordsMeta, RosterView } from '../src/api/index.ts';
import { hometownSummary, spanPlayers, stateCounts } from '../src/screens/history/hometown-model.ts';
import { answerWith } from './support/channel.ts';
import { closeToasts, openHistoryAfresh, openView, value } from './support/history-page.ts';
import { tileValue } from './support/history-views.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';

const VIEWPORT = { width: 1280, height: 800 };

// A town with one player that the map draws.
async function loneTown(page: Page, players: readonly HometownPlayer[]): Promise<HometownPlayer> {
  const counts = new Map<string, number>();
  for (const p of players) counts.set(`${p.hometown}, ${p.home_state}`, (counts.get(`${p.hometown}, ${p.home_state}`) ?? 0) + 1);
  for (const p of players) {
    const name = `${p.hometown}, ${p.home_state}`;
    if (counts.get(name) !== 1) continue;
    const circle = page.locator(`circle.hm-town[data-town="${name}"]`);
    if ((await circle.count()) !== 1) continue;
    // A town drawn under a neighbour's circle is not the one a click at its centre reaches.
    const box = await circle.boundingBox();
    const onTop =
      box !== null &&
      (await page.evaluate(
        ({ x, y, name }) => document.elementFromPoint(x, y)?.getAttribute('data-town') === name,
        { x: box.x + box.width / 2, y: box.y + box.height / 2, name },
      ));
    if (onTop) return p;
  }
  throw new Error('no town with a single player on the map');
}

async function clickTown(page: Page, p: HometownPlayer): Promise<void> {
  const box = await page.locator(`circle.hm-town[data-town="${p.hometown}, ${p.home_state}"]`).boundingBox();
  assert.ok(box);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

describe('hometown map', { timeout: 600_000 }, () => {
  let app: ScenarioPage;
  let map: HometownMap;
  let roster: RosterView;

  before(async () => {
    app = await openScenario('postseason_wrap', { viewport: VIEWPORT });
    roster = await value<RosterView>(app, 'roster', [app.scenario.programId]);
    map = await value<HometownMap>(app, 'hometownMap', [app.scenario.programId]);
  });
  after(async () => {
    await app?.close();
  });

  test('the roster’s Map view sums up the current players and draws them', async () => {
    const { page } = app;
    await openView(page, 'Roster');
    await page.getByRole('group', { name: 'Roster view' }).getByRole('button', { name: 'Map', exact: true }).click();
    const current = map.players.filter((p) => p.current);
    const map_ = page.getByRole('img', { name: `Hometowns of ${current.length} ${roster.program.school} players` });
    await map_.waitFor();
    const s = hometownSummary(map, current);
    assert.equal(await tileValue(page, 'Prestige'), String(roster.program.prestige));
    assert.equal(await tileValue(page, 'In-state'), s.inState.share);
    assert.equal(await tileValue(page, 'Median distance'), s.median);
    assert.equal(await page.getByRole('group', { name: 'Roster group' }).count(), 0);
    const states = stateCounts(current);
    assert.deepEqual(
      await page.locator('.hm-state .hm-state-code').allInnerTexts(),
      states.slice(0, 12).map((st) => st.state),
    );
    await closeToasts(page);
    await screenshot(page, 'roster-map');
  });

  test('focusing a state zooms to its towns and pressing it again returns to the whole map', async () => {
    const { page } = app;
    const first = page.locator('.hm-state').first();
    await first.click();
    assert.equal(await first.getAttribute('aria-pressed'), 'true');
    await page.locator('.hometown-map.zoomed').waitFor();
    await page.getByRole('button', { name: 'Reset zoom' }).waitFor();
    // The other states' towns are dimmed.
    const state = await first.locator('.hm-state-code').innerText();
    const bright = await page.locator('circle.hm-town:not(.hm-dim)').evaluateAll((cs) => cs.map((c) => c.getAttribute('data-town') ?? ''));
    assert.ok(bright.length > 0 && bright.every((t) => t.endsWith(`, ${state}`)), bright.join('; '));
    await first.click();
    await page.locator('.hometown-map:not(.zoomed)').waitFor();
  });

  test('the zoom buttons stop at the map’s limits', async () => {
    const { page } = app;
    const zoomIn = page.getByRole('button', { name: 'Zoom in' });
    const zoomOut = page.getByRole('button', { name: 'Zoom out' });
    assert.equal(await zoomOut.isDisabled(), true);
    for (let i = 0; i < 4; i += 1) await zoomIn.click();
    assert.equal(await zoomIn.isDisabled(), true, 'scale 12 is the most');
    await page.getByRole('button', { name: 'Reset zoom' }).click();
    await page.locator('.hometown-map:not(.zoomed)').waitFor();
    assert.equal(await zoomOut.isDisabled(), true);
  });

  test('a town of one player chooses him for the card beside the map', async () => {
    const { page } = app;
    const p = await loneTown(page, map.players.filter((x) => x.current));
    await clickTown(page, p);
    await page.locator('.detail').getByText(`${p.first_name} ${p.last_name}`).first().waitFor();
    await page.locator(`circle.hm-town.on[data-town="${p.hometown}, ${p.home_state}"]`).waitFor();
  });

  test('the History page’s Hometowns tab spans the program’s years and opens a player’s page', async () => {
    const { page } = app;
    const meta = await value<RecordsMeta>(app, 'recordsMeta');
    await openView(page, 'History');
    await page.getByRole('group', { name: 'History view' }).getByRole('button', { name: 'Hometowns', exact: true }).click();
    const school = roster.program.school;
    await page.getByRole('img', { name: `Hometowns of ${map.players.length} ${school} players` }).waitFor();
    assert.equal(await tileValue(page, 'Players'), String(map.players.length));
    const spans: [string, Parameters<typeof spanPlayers>[1]][] = [
      ['Roster', 'roster'],
      ['Last 5', 'last5'],
      ['All-Time', 'all'],
    ];
    for (const [label, span] of spans) {
      await page.getByRole('group', { name: 'Span' }).getByRole('button', { name: label, exact: true }).click();
      const n = spanPlayers(map.players, span, meta.award_years[0]).length;
      await page.getByRole('img', { name: `Hometowns of ${n} ${school} players` }).waitFor();
    }
    await closeToasts(page);
    // Beside the map at every width tried, the list of home states keeps its 220 px.
    await screenshot(page, 'history-hometowns', {
      check: async (pg) => {
        const width = (await pg.locator('.hm-states').boundingBox())?.width ?? 0;
        return Math.round(width) === 220 ? [] : [`the home states are ${width} px wide`];
      },
    });
    const p = await loneTown(page, map.players);
    await clickTown(page, p);
    await page.getByRole('dialog', { name: `${p.first_name} ${p.last_name}` }).waitFor();
    await page.keyboard.press('Escape');
  });

  test('a town of several players shows its tip on hover and pins its list on a click; Escape unpins; the wheel zooms', async () => {
    const { page } = app;
    const at = (id: number, first: string, town: string, state: string, lat: number, lon: number, miles: number): HometownPlayer => ({
      id,
      first_name: first,
      last_name: 'Tester',
      position: 'SF',
      hometown: town,
      home_state: state,
      lat,
      lon,
      miles,
      first_year: 2027,
      last_year: 2028,
      current: false,
    });
    const fixture: HometownMap = {
      campus: { ...map.campus },
      players: [at(9001, 'Ann', 'Dayton', 'OH', 39.76, -84.19, 1234), at(9002, 'Bo', 'Dayton', 'OH', 39.76, -84.19, 1234), at(9003, 'Cy', 'Boise', 'ID', 43.6, -116.2, 300)],
    };
    const stop = await answerWith(page, 'hometown_map', fixture);
    try {
      await openHistoryAfresh(app);
      await page.getByRole('group', { name: 'History view' }).getByRole('button', { name: 'Hometowns', exact: true }).click();
      const town = page.locator('circle.hm-town[data-town="Dayton, OH"]');
      await town.waitFor();
      const box = (await town.boundingBox())!;
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      const tip = page.locator('.hm-tip:not(.pinned)');
      await tip.getByText('2 · 1,234 mi').waitFor();
      assert.deepEqual(await tip.locator('.hm-tip-player').allTextContents(), ['SFAnn Tester2027\u201328', 'SFBo Tester2027\u201328']);
      await page.mouse.down();
      await page.mouse.up();
      const pinned = page.getByRole('dialog', { name: 'Dayton, OH' });
      await pinned.waitFor();
      assert.equal(await pinned.getByRole('button').count(), 3, 'Close and the two players');
      await screenshot(page, 'hometown-pinned');
      await page.keyboard.press('Escape');
      await pinned.waitFor({ state: 'detached' });

      await page.mouse.wheel(0, -300);
      await page.locator('.hometown-map.zoomed').waitFor();
      await page.getByRole('button', { name: 'Reset zoom' }).click();
    } finally {
      stop();
    }
  });
});
