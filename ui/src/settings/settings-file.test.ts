import assert from 'node:assert/strict';
import { beforeEach, test } from 'node:test';

import { changeSetting, settingsWriteInFlight, toggleFullscreen } from './settings-file.ts';

// A settings file behind a slow channel: every answer arrives on a later turn, so calls that
// are not kept in order would interleave.
let file = { fullscreen: false, reduce_motion: false };
let calls: string[] = [];
const g = globalThis as { quillShell?: unknown };

beforeEach(() => {
  file = { fullscreen: false, reduce_motion: false };
  calls = [];
  g.quillShell = {
    async invoke(command: string, args: { settings?: typeof file; message?: string }) {
      calls.push(command);
      await new Promise((r) => setTimeout(r, 5));
      if (command === 'get_settings') return { ...file };
      if (command === 'set_settings') file = { ...args.settings! };
      return null;
    },
  };
});

test('two switches flipped together both stay flipped', async () => {
  await Promise.all([changeSetting('fullscreen', true), changeSetting('reduce_motion', true)]);
  assert.deepEqual(file, { fullscreen: true, reduce_motion: true });
  assert.deepEqual(calls, ['get_settings', 'set_settings', 'get_settings', 'set_settings']);
  assert.equal(settingsWriteInFlight(), false);
});

test('F11 flips fullscreen, and is ignored while a write is on its way', async () => {
  await toggleFullscreen();
  assert.equal(file.fullscreen, true);
  const write = changeSetting('reduce_motion', true);
  assert.equal(settingsWriteInFlight(), true);
  await toggleFullscreen();
  await write;
  assert.deepEqual(file, { fullscreen: true, reduce_motion: true });
  await toggleFullscreen();
  assert.equal(file.fullscreen, false);
});
