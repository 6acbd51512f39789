// Settings and crash reports as the page uses them: through commandClient inside the page of
// the built game in loopback mode, each run with a data folder of its own.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { openGamePage, type GamePage } from './support/game-page.ts';

describe('settings and crash reports from the page', { timeout: 120_000 }, () => {
  let g: GamePage;

  before(async () => {
    g = await openGamePage();
  });

  after(async () => {
    await g?.close();
  });

  test('settings start as their defaults and keep what was set', async () => {
    assert.deepStrictEqual(await g.value('getSettings'), { fullscreen: false, reduce_motion: false });
    const settings = (await g.value('getSettings')) as Record<string, unknown>;
    await g.value('setSettings', [{ ...settings, reduce_motion: true }]);
    assert.deepStrictEqual(await g.value('getSettings'), { fullscreen: false, reduce_motion: true });
    // A settings object of the wrong shape is refused with the argument text and changes nothing.
    const bad = await g.call('setSettings', [{ fullscreen: 'yes', reduce_motion: false }]);
    assert.equal(bad.ok, false);
    assert.match(String((bad as { error: unknown }).error), /^invalid args `settings` for command `set_settings`: /);
    assert.deepStrictEqual(await g.value('getSettings'), { fullscreen: false, reduce_motion: true });
  });

  test('a reported crash is offered once, until it is dismissed', async () => {
    assert.equal(await g.value('lastCrash'), null);
    const report = (await g.value('reportCrash', ['the board broke', 'at Board.render'])) as string;
    assert.match(report, /UI error: the board broke/);
    assert.match(report, /at Board\.render/);
    const last = (await g.value('lastCrash')) as { time: number; report: string };
    assert.equal(last.report, report);
    assert.equal(typeof last.time, 'number');
    await g.value('dismissCrash');
    assert.equal(await g.value('lastCrash'), null);
    // The front end's error log answers without a value the page needs.
    await g.value('logError', ['a caught error']);
  });
});
