// The built game in loopback mode, driven by Chromium: the page, the command client through
// the shell's invoke function, and the refusals that keep other origins out.
import assert from 'node:assert/strict';
import { createServer, request, type Server } from 'node:http';
import { after, before, describe, test } from 'node:test';
import type { Browser } from 'playwright-core';

import { COMMAND_NAMES } from '../src/api/commands.ts';
import { openApp } from './support/app-page.ts';
import { launchBrowser } from './support/browser.ts';
import { callClient } from './support/page-client.ts';
import { clientModuleSource } from './support/client-bundle.ts';
import { startGame, type RunningGame } from './support/game.ts';
import { screenshot } from './support/screenshot.ts';

const TITLE = 'Quillabend: College Basketball';

interface RawAnswer {
  status: number;
  body: string;
  headers: Record<string, string | string[] | undefined>;
}

// A request as a non-browser client (or a forged browser request) would make it.
function raw(game: RunningGame, path: string, headers: Record<string, string>, method = 'POST'): Promise<RawAnswer> {
  return new Promise((done, fail) => {
    const req = request({ host: '127.0.0.1', port: game.port, path, method, headers }, (res) => {
      let body = '';
      res.on('data', (c: Buffer) => (body += c.toString()));
      res.on('end', () => done({ status: res.statusCode ?? 0, body, headers: res.headers }));
    });
    req.on('error', fail);
    if (method === 'POST') req.end('{}');
    else req.end();
  });
}

describe('loopback mode in a browser', { timeout: 120_000 }, () => {
  let game: RunningGame;
  let browser: Browser;
  let client: string;

  before(async () => {
    [game, browser, client] = await Promise.all([startGame(), launchBrowser(), clientModuleSource()]);
  });

  after(async () => {
    await browser?.close();
    await game?.stop();
  });

  test('the page loads with its title, opens the main menu and drops the key from the address', async () => {
    const page = await browser.newPage();
    const bodies: string[] = [];
    page.on('response', (res) => {
      void res.text().then((t) => bodies.push(t), () => {});
    });
    await page.goto(game.address);
    assert.equal(await page.title(), TITLE);
    await page.getByRole('button', { name: 'New Game' }).waitFor({ timeout: 15_000 });
    assert.equal(new URL(page.url()).search, '');
    assert.equal(page.url(), `${game.origin}/`);
    // No file the page loaded holds the key.
    assert.ok(bodies.length >= 3, `loaded ${bodies.length} files`);
    for (const body of bodies) {
      assert.ok(!body.includes(game.key), 'a served file contains the key');
      assert.ok(!body.includes(encodeURIComponent(game.key)), 'a served file contains the key');
    }
    await page.close();
  });

  test('commandClient.appInfo() answers exactly the version object', async () => {
    const page = await browser.newPage();
    await page.goto(game.address);
    assert.deepStrictEqual(await callClient(page, client, 'appInfo'), {
      ok: true,
      value: { version: '0.1.0', steam: false },
    });
    // A refusal arrives as the error text; an unknown name as the shell's text.
    assert.deepStrictEqual(await callClient(page, client, 'openFolder', ['attic']), {
      ok: false,
      error: 'no such folder',
    });
    const unknown = await page.evaluate(() =>
      (window as unknown as { quillShell: { invoke(c: string): Promise<unknown> } }).quillShell
        .invoke('quit')
        .catch((e: unknown) => ({ rejected: e })),
    );
    assert.deepStrictEqual(unknown, { rejected: 'Command quit not found' });
    await page.close();
  });

  test('a call from the page without the key is refused', async () => {
    const page = await browser.newPage();
    await page.goto(game.address);
    const status = await page.evaluate(async () => {
      const res = await fetch('/invoke/app_info', { method: 'POST', body: '{}' });
      return res.status;
    });
    assert.equal(status, 403);
    await page.close();
  });

  test('calls with another Origin or Host, or a wrong key, are refused', async () => {
    const k = game.key;
    const cases: [string, Record<string, string>, number][] = [
      ['the key alone', { 'X-Quill-Key': k }, 200],
      ['the served origin', { 'X-Quill-Key': k, Origin: game.origin }, 200],
      ['another origin', { 'X-Quill-Key': k, Origin: 'http://evil.example' }, 403],
      ['localhost as origin', { 'X-Quill-Key': k, Origin: `http://localhost:${game.port}` }, 403],
      ['a rebound host name', { 'X-Quill-Key': k, Host: `evil.example:${game.port}` }, 403],
      ['a wrong key', { 'X-Quill-Key': k.slice(0, -1) + (k.endsWith('0') ? '1' : '0') }, 403],
      ['no key', {}, 403],
    ];
    for (const [label, headers, status] of cases) {
      const res = await raw(game, '/invoke/app_info', headers);
      assert.equal(res.status, status, label);
      assert.equal(res.headers['access-control-allow-origin'], undefined, label);
      if (status === 200) assert.equal(res.body, '{"version":"0.1.0","steam":false}');
    }
  });

  test('a page of another origin can neither call a command nor read the page', async () => {
    // The worst case: the other page even knows the key.
    const evil: Server = createServer((_, res) => {
      res.setHeader('Content-Type', 'text/html');
      res.end('<!doctype html><title>other</title>');
    });
    await new Promise<void>((done) => evil.listen(0, '127.0.0.1', done));
    const address = evil.address();
    assert.ok(address && typeof address === 'object');
    try {
      const page = await browser.newPage();
      await page.goto(`http://127.0.0.1:${address.port}/`);
      // (No named functions inside: the page gets the callback's source text.)
      const outcome = await page.evaluate(
        async ({ target, key }) =>
          Promise.all(
            [
              [`${target}/invoke/app_info`, { method: 'POST', headers: { 'X-Quill-Key': key }, body: '{}' }],
              [`${target}/`, {}],
              [`${target}/__shell/init.js`, {}],
            ].map(([url, init]) =>
              fetch(url as string, init as RequestInit).then(
                async (res) => `read ${res.status} ${await res.text()}`,
                () => 'blocked',
              ),
            ),
          ),
        { target: game.origin, key: game.key },
      );
      assert.deepStrictEqual(outcome, ['blocked', 'blocked', 'blocked']);
      await page.close();
    } finally {
      await new Promise((done) => evil.close(done));
    }
  });

  test('every name the client can send is a command of the router', async () => {
    // quit_app would end this server; its own test is below.
    const unknown: string[] = [];
    for (const name of COMMAND_NAMES.filter((n) => n !== 'quit_app')) {
      const res = await raw(game, `/invoke/${name}`, { 'X-Quill-Key': game.key });
      if (res.status === 400 && res.body === JSON.stringify(`Command ${name} not found`)) unknown.push(name);
      else assert.ok(res.status === 200 || res.status === 400, `${name}: ${res.status}`);
    }
    assert.deepStrictEqual(unknown, []);
  });

  test('the bundle and icons are served with their content types', async () => {
    const page = await raw(game, '/', {}, 'GET');
    assert.equal(page.status, 200);
    const bundle = /src="(\/index-[^"]+\.js)"/.exec(page.body)?.[1];
    const style = /href="(\/index-[^"]+\.css)"/.exec(page.body)?.[1];
    assert.ok(bundle && style, page.body);
    const cases: [string, string][] = [
      [bundle, 'text/javascript'],
      [style, 'text/css'],
      ['/app-icon.svg', 'image/svg+xml'],
      ['/app-icon.png', 'image/png'],
      ['/favicon.ico', 'image/vnd.microsoft.icon'],
      ['/standings', 'text/html'],
    ];
    for (const [path, type] of cases) {
      const res = await raw(game, path, {}, 'GET');
      assert.equal(res.status, 200, path);
      assert.equal(res.headers['content-type'], type, path);
    }
  });
});

describe('ending the loopback server', { timeout: 60_000 }, () => {
  test('SIGTERM ends it with exit code 0', async () => {
    const game = await startGame();
    assert.equal(await game.stop(), 0);
  });

  test('quit_app ends it with exit code 0', async () => {
    const game = await startGame();
    try {
      const res = await raw(game, '/invoke/quit_app', { 'X-Quill-Key': game.key });
      // The answer arrives whole before the server goes.
      assert.equal(res.status, 200);
      assert.equal(res.body, 'null');
      assert.equal(await game.exited, 0);
    } finally {
      await game.stop();
    }
  });
});

// A browser page outlives its key (a reload) and the game (Quit, or a game ended otherwise):
// it then says so plainly instead of showing screens that cannot load.
describe('a page that has lost the game', { timeout: 120_000 }, () => {
  const KEY_LOST = "Open the game's address";
  const STOPPED = 'The game has stopped';

  test('a reload asks for the printed address, and the address brings the menu back', async () => {
    const app = await openApp();
    try {
      const { page } = app;
      await page.getByRole('button', { name: 'New Game' }).waitFor();
      await page.reload();
      await page.getByRole('heading', { name: KEY_LOST }).waitFor();
      await page.getByText('Open the address the game printed when it started', { exact: false }).waitFor();
      assert.equal(await page.getByRole('button', { name: 'New Game' }).count(), 0, 'no menu without the game');
      assert.equal(await page.getByText('refused', { exact: false }).count(), 0);
      await screenshot(page, 'link-lost-key');
      await app.reload();
      await page.getByRole('button', { name: 'New Game' }).waitFor();
      assert.equal(await page.getByRole('heading', { name: KEY_LOST }).count(), 0);
    } finally {
      await app.close();
    }
  });

  test('Quit ends the game and the page says it has stopped', async () => {
    const app = await openApp();
    try {
      const { page } = app;
      await page.getByRole('button', { name: 'Quit' }).click();
      await page.getByRole('heading', { name: STOPPED }).waitFor();
      assert.equal(await app.game.exited, 0);
      assert.equal(await page.getByRole('button', { name: 'New Game' }).count(), 0);
      await screenshot(page, 'link-lost-stopped');
    } finally {
      await app.close();
    }
  });

  test('a game that no longer answers is told as stopped at the next call', async () => {
    const app = await openApp();
    try {
      const { page } = app;
      await page.getByRole('button', { name: 'New Game' }).waitFor();
      assert.equal(await app.game.stop(), 0);
      await page.getByRole('button', { name: 'Achievements' }).click();
      await page.getByRole('heading', { name: STOPPED }).waitFor();
      assert.equal(await page.locator('.achievements-dialog').count(), 0);
    } finally {
      await app.close();
    }
  });
});
