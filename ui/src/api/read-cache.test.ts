import assert from 'node:assert/strict';
import { afterEach, beforeEach, describe, test } from 'node:test';

import { commandClient } from './client.ts';
import { forgetReads } from './read-cache.ts';

// A shell whose answers wait until the test settles them, so that requests in flight can be seen.
interface Pending {
  command: string;
  args: unknown;
  settle: (ok: boolean, value: unknown) => void;
}

let sent: Pending[] = [];
const g = globalThis as { quillShell?: unknown };

beforeEach(() => {
  forgetReads();
  sent = [];
  g.quillShell = {
    invoke(command: string, args: unknown) {
      return new Promise((resolve, reject) => {
        sent.push({ command, args, settle: (ok, value) => (ok ? resolve(value) : reject(value)) });
      });
    },
  };
});

afterEach(() => {
  delete g.quillShell;
});

const names = () => sent.map((s) => `${s.command} ${JSON.stringify(s.args)}`);
const answerAll = (value: unknown = 'answer') => {
  for (const s of sent) s.settle(true, value);
};

describe('the kept answers of reads', () => {
  test('one request per command and arguments, in flight or answered, shared by every ask', async () => {
    const a = commandClient.schedule(3);
    const b = commandClient.schedule(3);
    const other = commandClient.schedule(4);
    assert.equal(a, b, 'the second ask waits on the first request');
    assert.deepEqual(names(), ['schedule {"programId":3}', 'schedule {"programId":4}']);
    answerAll(['g']);
    assert.deepEqual(await a, ['g']);
    assert.equal(await commandClient.schedule(3), await a);
    await other;
    assert.equal(sent.length, 2, 'an answered read is not sent again');
  });

  test('a failure is not kept: the next ask sends again', async () => {
    const first = commandClient.standings();
    sent[0]!.settle(false, 'database is locked');
    await assert.rejects(first, (e) => e === 'database is locked');
    const again = commandClient.standings();
    assert.equal(sent.length, 2);
    sent[1]!.settle(true, []);
    assert.deepEqual(await again, []);
  });

  const changes: Array<[label: string, change: () => Promise<unknown>]> = [
    ['a write', () => commandClient.saveRotation({ order: [1], minutes: [40] })],
    ['a sim', () => commandClient.sim('week')],
    ['a plain command that changes the save', () => commandClient.endRecruitingWeek()],
  ];
  for (const [label, change] of changes) {
    test(`${label} forgets them as it is sent and again as it settles`, async () => {
      const before = commandClient.roster(3);
      answerAll();
      await before;
      const writing = change();
      commandClient.roster(3);
      assert.deepEqual(names().slice(1).map((n) => n.split(' ')[0]), [sent[1]!.command, 'roster'], 'asked again beside the write');
      sent[1]!.settle(true, null);
      sent[2]!.settle(true, 'beside');
      await writing;
      commandClient.roster(3);
      assert.equal(sent.length, 4, 'a read that ran beside the write is not kept past it');
    });
  }

  test('a new version forgets them; reads and commands that change nothing keep them', async () => {
    const first = commandClient.standings();
    answerAll([]);
    await first;
    const unlocks = commandClient.takeUnlocks();
    const units = commandClient.rotationUnits({ order: [1], minutes: [40] });
    sent[1]!.settle(true, []);
    sent[2]!.settle(true, {});
    await Promise.all([unlocks, units]);
    await commandClient.standings();
    assert.equal(sent.length, 3, 'still the kept answer');
    forgetReads();
    commandClient.standings();
    assert.equal(sent.length, 4);
  });

  test('commands outside the read list are never kept', async () => {
    const a = commandClient.gameState();
    const b = commandClient.gameState();
    assert.notEqual(a, b);
    assert.equal(sent.length, 2);
    answerAll({});
    await Promise.all([a, b]);
  });
});
