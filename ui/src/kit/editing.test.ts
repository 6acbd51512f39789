import assert from 'node:assert/strict';
import { test } from 'node:test';

import { copyReducer, isDirty, newestRequest, type CopyAction, type CopyState } from './editing.ts';

type Copy = { minutes: number[] };
const same = (a: Copy, b: Copy) => a.minutes.join() === b.minutes.join();
const take = (minutes: number[]): CopyAction<string, Copy> => ({ type: 'take', view: `view ${minutes.join()}`, saved: { minutes } });
const edit = (minutes: number[]): CopyAction<string, Copy> => ({ type: 'edit', work: { minutes } });

test('the working copy: edits, unsaved by value, discard, and what a save or load takes in', () => {
  const cases: Array<[string, CopyAction<string, Copy>[], string]> = [
    ['nothing loaded yet: edits have nothing to change', [edit([1])], 'none'],
    ['a loaded view is the copy in force', [take([40, 30])], 'view 40,30 | 40,30 | clean'],
    ['an edit is unsaved', [take([40, 30]), edit([39, 31])], 'view 40,30 | 39,31 | dirty'],
    ['an edit back to the value in force is clean', [take([40, 30]), edit([39, 31]), edit([40, 30])], 'view 40,30 | 40,30 | clean'],
    ['discard returns to the copy in force', [take([40, 30]), edit([39, 31]), { type: 'discard' }], 'view 40,30 | 40,30 | clean'],
    ['a saved or reloaded view drops the edits', [take([40, 30]), edit([39, 31]), take([38, 32])], 'view 38,32 | 38,32 | clean'],
  ];
  for (const [label, actions, want] of cases) {
    const state = actions.reduce<CopyState<string, Copy> | null>(copyReducer, null);
    const shown = state ? `${state.view} | ${state.work.minutes.join()} | ${isDirty(state, same) ? 'dirty' : 'clean'}` : 'none';
    assert.equal(shown, want, label);
  }
});

// A request whose answer the test settles by hand.
function pending() {
  const calls: Array<{ arg: number; resolve: (v: number) => void; reject: (e: unknown) => void }> = [];
  const call = (arg: number) => () =>
    new Promise<number>((resolve, reject) => {
      calls.push({ arg, resolve, reject });
    });
  return { calls, call };
}
const settle = () => new Promise((r) => setImmediate(r));

test('newest request wins: older answers and failures are dropped, a cancel drops all', async () => {
  const requests = newestRequest();
  const { calls, call } = pending();
  const heard: string[] = [];
  const hear = (answer: number) => heard.push(`answer ${answer}`);
  const fail = (e: unknown) => heard.push(`error ${String(e)}`);

  requests.run(call(1), hear, fail);
  requests.run(call(2), hear, fail);
  calls[1]!.resolve(20);
  calls[0]!.resolve(10);
  await settle();
  assert.deepEqual(heard, ['answer 20'], 'the older answer, arriving last, is dropped');

  requests.run(call(3), hear, fail);
  requests.run(call(4), hear, fail);
  calls[2]!.reject('old');
  calls[3]!.reject(undefined);
  await settle();
  assert.deepEqual(heard, ['answer 20', 'error failed'], 'only the newest failure is told, never as undefined');

  requests.run(call(5), hear, fail);
  requests.cancel();
  calls[4]!.resolve(50);
  await settle();
  assert.equal(heard.length, 2, 'nothing is heard after a cancel');
});

test('a delayed request is sent once its input settles, and a newer one replaces it unsent', async (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const requests = newestRequest(180);
  const { calls, call } = pending();
  const heard: number[] = [];
  requests.run(call(1), (a) => heard.push(a));
  t.mock.timers.tick(100);
  requests.run(call(2), (a) => heard.push(a));
  t.mock.timers.tick(179);
  assert.equal(calls.length, 0, 'not sent before the delay has passed since the last change');
  t.mock.timers.tick(1);
  assert.deepEqual(
    calls.map((c) => c.arg),
    [2],
    'only the newest is sent',
  );
  requests.run(call(3), (a) => heard.push(a));
  requests.cancel();
  t.mock.timers.tick(500);
  assert.equal(calls.length, 1, 'a cancelled request waiting for its delay is never sent');
  calls[0]!.resolve(2);
  await settle();
  assert.deepEqual(heard, [], 'the sent request was superseded before its answer');
});
