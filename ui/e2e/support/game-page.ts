// One page of the built game in loopback mode, with a data folder of its own, and the client's
// methods called inside it: what the tests that drive commandClient from the page share.
import assert from 'node:assert/strict';
import type { Browser, Page } from 'playwright-core';

import { launchBrowser } from './browser.ts';
import { clientModuleSource } from './client-bundle.ts';
import { startGame, type RunningGame } from './game.ts';
import { callClient, type Outcome } from './page-client.ts';

export interface GamePage {
  page: Page;
  // The outcome of a client method called in the page.
  call(method: string, args?: unknown[]): Promise<Outcome>;
  // The value of a client method that must succeed.
  value(method: string, args?: unknown[]): Promise<any>;
  close(): Promise<void>;
}

export async function openGamePage(): Promise<GamePage> {
  const [game, browser, source]: [RunningGame, Browser, string] = await Promise.all([
    startGame(),
    launchBrowser(),
    clientModuleSource(),
  ]);
  const page = await browser.newPage();
  await page.goto(game.address);
  const call = (method: string, args: unknown[] = []) => callClient(page, source, method, args);
  return {
    page,
    call,
    async value(method, args = []) {
      const outcome = await call(method, args);
      assert.ok(outcome.ok, `${method} failed: ${JSON.stringify(outcome)}`);
      return outcome.value;
    },
    async close() {
      await browser.close();
      await game.stop();
    },
  };
}
