// A new save from the page: created through commandClient in the built game in loopback mode,
// listed, its programs listed and previewed, a program chosen, closed, reopened and deleted.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { openGamePage, type GamePage } from './support/game-page.ts';

describe('a new save from the page', { timeout: 180_000 }, () => {
  let g: GamePage;

  before(async () => {
    g = await openGamePage();
  });

  after(async () => {
    await g?.close();
  });

  test('create, list, choose a program, reopen and delete', async () => {
    const state = await g.value('createSave', ['Page League', null, null]);
    assert.equal(state.save_id, 'page-league');
    assert.equal(state.user_program_id, null);
    assert.equal(state.phase, 'preseason');
    assert.equal(state.week, 1, 'the first schedule is made');

    const saves = await g.value('listSaves');
    assert.deepEqual(
      saves.map((s: any) => [s.id, s.name, s.universe, s.school]),
      [['page-league', 'Page League', 'Fictional D1', null]],
    );

    const programs = await g.value('listPrograms');
    assert.equal(programs.length, 365);
    const pick = programs[0];
    const preview = await g.value('programPreview', [pick.id]);
    assert.ok(preview, 'a preview answers');

    const chosen = await g.value('chooseProgram', [pick.id, 'Pat', 'Page', [40, 30, 30]]);
    assert.equal(chosen.user_program_id, pick.id);
    assert.equal(chosen.can_advance, true);
    const again = await g.call('chooseProgram', [pick.id, 'Pat', 'Page', [40, 30, 30]]);
    assert.deepEqual(again, { ok: false, error: 'this save already has a program' });

    assert.equal(await g.value('closeSave'), null);
    const reopened = await g.value('openSave', ['page-league']);
    assert.equal(reopened.user_program_id, pick.id);
    const listed = await g.value('listSaves');
    assert.equal(listed[0].school, pick.school);

    const refused = await g.call('deleteSave', ['page-league']);
    assert.deepEqual(refused, { ok: false, error: 'close this save before deleting it' });
    await g.value('closeSave');
    await g.value('deleteSave', ['page-league']);
    assert.deepEqual(await g.value('listSaves'), []);
  });
});
