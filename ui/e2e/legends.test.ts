// The legends on a save two seasons in: the nation's mountain with its next in line and log as
// the command gives them, and the user's own school's mountain edited by hand: a face picked
// from finished careers (never one already up) shows as the coach's pick, a refusal stays in
// the dialog, and Reset takes the pick back.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import type { Page } from 'playwright-core';

import type { LegendRecord, MountainView } from '../src/api/legends.ts';
import { failOnce } from './support/channel.ts';
import { closeToasts, inGroup, openView, settled, value } from './support/history-page.ts';
import { openScenario, type ScenarioPage } from './support/scenarios.ts';
import { screenshot } from './support/screenshot.ts';

const VIEWPORT = { width: 1280, height: 800 };

// The four slots as "<rank> <name or Vacant>", and the foot text of each face.
function slots(page: Page) {
  return page.locator('.mountain .mountain-slots > .legend-card').evaluateAll((cards) =>
    cards.map((c) => ({
      slot: c.getAttribute('aria-label') ?? '',
      foot: (c.querySelector('.legend-foot-text')?.textContent ?? '').trim(),
      buttons: [...c.querySelectorAll('button.btn')].map((b) => (b.textContent ?? '').trim()),
    })),
  );
}

function expectedSlots(view: MountainView, editable: boolean) {
  return [0, 1, 2, 3].map((i) => {
    const f = view.faces[i];
    if (!f) return { slot: `Face ${i + 1}: vacant`, foot: '', buttons: editable ? ['Pick'] : [] };
    const foot = f.picked_by !== null ? `Coach's pick · ${f.picked_by}` : f.carved !== null ? `Carved ${f.carved}` : '';
    const buttons = editable ? [...(f.picked_by !== null ? ['Reset'] : []), 'Replace'] : [];
    return { slot: `Face ${i + 1}: ${f.name}`, foot, buttons };
  });
}

describe('legends', { timeout: 600_000 }, () => {
  let app: ScenarioPage;

  before(async () => {
    app = await openScenario('postseason_wrap', { viewport: VIEWPORT });
  });
  after(async () => {
    await app?.close();
  });

  test("the nation's mountain, its next in line and its carvings", async () => {
    const { page } = app;
    await openView(page, 'History');
    await inGroup(page, 'History view', 'Rushmore').click();
    const national = await value<MountainView>(app, 'rushmore', [{ kind: 'national' }]);
    assert.equal(national.editable, false);
    await page.locator('.mountain').waitFor();
    await settled(async () => assert.deepEqual(await slots(page), expectedSlots(national, false)));
    await page.getByText('National · Mount Rushmore').waitFor();
    const next = await page.locator('.legends-next tbody tr').count();
    assert.equal(next, national.next.length);
    assert.equal(await page.locator('.legends-events li').count(), national.events.length);
    await closeToasts(page);
    await screenshot(page, 'legends-national');
  });

  test('a face picked by hand shows as the coach’s pick and Reset takes it back', async () => {
    const { page } = app;
    const id = app.scenario.programId;
    await inGroup(page, 'Mountain', 'Program').click();
    const before = await value<MountainView>(app, 'rushmore', [{ kind: 'program', id }]);
    assert.equal(before.editable, true);
    await settled(async () => assert.deepEqual(await slots(page), expectedSlots(before, true)));
    const candidates = await value<LegendRecord[]>(app, 'rushmoreCandidates');
    const open = candidates.filter((c) => !before.faces.some((f) => f.player_id === c.player_id));
    assert.ok(open.length > 0, 'the school has finished careers off the mountain');

    // An open slot is picked into; a full mountain has its last face replaced.
    const vacant = before.faces.length < 4;
    const card = page.locator('.mountain-slots > .legend-card').nth(vacant ? before.faces.length : 3);
    await card.getByRole('button', { name: vacant ? 'Pick' : 'Replace' }).click();
    const dialog = page.getByRole('dialog', { name: 'Pick a face' });
    await dialog.locator('.pick-face-table tbody tr').first().waitFor();
    await dialog.getByRole('heading', { name: vacant ? 'Pick a Face' : `Replace ${before.faces[3]!.name}` }).waitFor();
    const listed = await dialog.locator('.pick-face-table tbody tr td:first-child strong').allTextContents();
    assert.deepEqual(listed, open.map((c) => c.name));
    await dialog.getByText(`${open.length} eligible`).waitFor();
    // Searching for a face that is up finds nobody.
    if (before.faces[0]) {
      await dialog.getByRole('searchbox', { name: 'Player' }).fill(before.faces[0].name);
      assert.ok(!(await dialog.locator('.pick-face-table tbody strong').allTextContents()).includes(before.faces[0].name));
      await dialog.getByRole('searchbox', { name: 'Player' }).fill('');
    }
    await closeToasts(page);
    await screenshot(page, 'legends-pick', {
      check: async (pg) => {
        const width = (await pg.locator('.modal.pick-face').boundingBox())?.width ?? 0;
        return width <= 760 ? [] : [`the pick dialog is ${width} px wide`];
      },
    });

    // A refusal stays in the dialog and the buttons work again.
    await failOnce(page, 'rushmore_pick', "he's already on the mountain");
    const choice = open[0]!;
    const row = dialog.locator('.pick-face-table tbody tr', { has: page.getByText(choice.name, { exact: true }) });
    await row.getByRole('button', { name: 'Carve' }).click();
    await dialog.getByText("he's already on the mountain").waitFor();
    assert.ok(await row.getByRole('button', { name: 'Carve' }).isEnabled());
    await row.getByRole('button', { name: 'Carve' }).click();
    await dialog.waitFor({ state: 'detached' });

    const picked = await value<MountainView>(app, 'rushmore', [{ kind: 'program', id }]);
    const face = picked.faces.find((f) => f.player_id === choice.player_id);
    assert.ok(face && face.picked_by, 'the pick is on the mountain with its coach');
    await settled(async () => assert.deepEqual(await slots(page), expectedSlots(picked, true)));
    const placed = page.locator('.legend-card', { has: page.locator('.legend-foot-text', { hasText: `Coach's pick · ${face.picked_by}` }) }).first();
    await placed.getByText(choice.name.split(' ').at(-1)!, { exact: true }).waitFor();
    await screenshot(page, 'legends-program');

    await placed.getByRole('button', { name: 'Reset' }).click();
    await settled(async () => {
      const after = await value<MountainView>(app, 'rushmore', [{ kind: 'program', id }]);
      assert.ok(!after.faces.some((f) => f.player_id === choice.player_id && f.picked_by !== null), 'the pick is gone');
      assert.deepEqual(await slots(page), expectedSlots(after, true));
    });
  });
});
