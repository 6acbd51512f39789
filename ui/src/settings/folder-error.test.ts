import assert from 'node:assert/strict';
import { test } from 'node:test';

import { folderError } from './folder-error.ts';

test('a failure that names its folder tells where the folder is; others stay as they are', () => {
  const cases: Array<[unknown, unknown]> = [
    [
      'file error: No application is registered as handling this file (folder: /home/pat/.local/share/com.quillabend.cbb/saves)',
      'Open the folder yourself: /home/pat/.local/share/com.quillabend.cbb/saves',
    ],
    // a folder with brackets and spaces of its own is kept whole
    ['file error: Operation not supported (folder: /data/My (old) games/universes)', 'Open the folder yourself: /data/My (old) games/universes'],
    ['file error: no program is available to open folders', 'file error: no program is available to open folders'],
    ['no such folder', 'no such folder'],
    [null, null],
  ];
  for (const [error, shown] of cases) assert.equal(folderError(error), shown, String(error));
  const thrown = new Error('boom');
  assert.equal(folderError(thrown), thrown);
});
