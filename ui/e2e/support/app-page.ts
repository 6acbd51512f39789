// The built game in loopback mode with a data folder of its own and one browser page showing
// its interface, for the tests that drive the screens the way a user does.
import type { Browser, Page } from 'playwright-core';

import { launchBrowser } from './browser.ts';
import { clientModuleSource } from './client-bundle.ts';
import { startGame, type RunningGame } from './game.ts';
import { callClient, type Outcome } from './page-client.ts';

export interface AppPage {
  page: Page;
  game: RunningGame;
  // Loads the page afresh from the printed address (the key lives only in the page's memory, so
  // a plain reload would lose it).
  reload(): Promise<void>;
  // A client method called inside the page, for setting up what a test starts from.
  call(method: string, args?: unknown[]): Promise<Outcome>;
  close(): Promise<void>;
}

export interface OpenAppOptions {
  viewport?: { width: number; height: number };
  // A prepared data folder for the game (see startGame); a fresh empty one without it.
  dataFolder?: string;
  // Runs on the new page before it first loads, e.g. to install request routes.
  beforeLoad?: (page: Page) => Promise<void> | void;
  // A browser the caller launched and closes (tests opening many pages share one); the page
  // then gets a context of its own in it, closed by close().
  browser?: Browser;
}

export async function openApp(options: OpenAppOptions = {}): Promise<AppPage> {
  const [game, browser]: [RunningGame, Browser] = await Promise.all([
    startGame({ dataFolder: options.dataFolder }),
    options.browser ?? launchBrowser(),
  ]);
  const context = await browser.newContext({ viewport: options.viewport ?? { width: 1400, height: 900 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: game.origin });
  const page = await context.newPage();
  await options.beforeLoad?.(page);
  let source: Promise<string> | null = null;
  const reload = async () => {
    await page.goto(game.address);
  };
  await reload();
  return {
    page,
    game,
    reload,
    async call(method, args = []) {
      source ??= clientModuleSource();
      return callClient(page, await source, method, args);
    },
    async close() {
      if (options.browser) await context.close();
      else await browser.close();
      await game.stop();
    },
  };
}
