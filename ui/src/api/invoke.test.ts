import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { CommandName } from './commands.ts';
import { createGameLink, gameLink, invokeCommand, NOT_RUNNING_TEXT, REFUSED_TEXT, type LinkLoss } from './invoke.ts';

type Outcome = ['answer', CommandName] | ['error', unknown];

describe('the link to the game', () => {
  const cases: Array<[string, Outcome[], LinkLoss | null]> = [
    ['ordinary answers and refusals keep it', [['answer', 'list_saves'], ['error', 'no save is open'], ['error', 'the game refused the call (400)']], null],
    ['a refused key loses it', [['answer', 'list_saves'], ['error', REFUSED_TEXT]], 'key'],
    ['a game that does not answer has stopped', [['error', NOT_RUNNING_TEXT]], 'stopped'],
    ['quit_app answered: the game has stopped', [['answer', 'quit_app']], 'stopped'],
    ['the first loss stands', [['error', REFUSED_TEXT], ['answer', 'quit_app'], ['error', NOT_RUNNING_TEXT]], 'key'],
  ];
  for (const [label, outcomes, expected] of cases) {
    test(label, () => {
      const link = createGameLink();
      const told: LinkLoss[] = [];
      link.watch((loss) => told.push(loss));
      for (const [kind, what] of outcomes) {
        if (kind === 'answer') link.answered(what as CommandName);
        else link.failed(what);
      }
      assert.equal(link.loss(), expected);
      assert.deepEqual(told, expected === null ? [] : [expected], 'watchers are told once');
    });
  }

  test('a watcher that stopped watching is not told', () => {
    const link = createGameLink();
    const told: LinkLoss[] = [];
    const stop = link.watch((loss) => told.push(loss));
    stop();
    link.failed(REFUSED_TEXT);
    assert.deepEqual(told, []);
    assert.equal(link.loss(), 'key');
  });

  test('invokeCommand passes the refusal on unchanged and marks the link', async () => {
    const g = globalThis as { quillShell?: unknown };
    g.quillShell = { invoke: () => Promise.reject(REFUSED_TEXT) };
    try {
      await assert.rejects(invokeCommand('list_saves'), (e) => e === REFUSED_TEXT);
      assert.equal(gameLink.loss(), 'key');
    } finally {
      delete g.quillShell;
    }
  });
});
