// The kit page for the browser tests: built by Vite from its own entry (kit/index.html) into a
// temporary folder, served read-only on a loopback port, and opened in Chromium. The game's
// own build never sees this entry, so nothing of it ships.
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer, type Server } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Browser, Page } from 'playwright-core';
import { build } from 'vite';

import { launchBrowser } from './browser.ts';

const root = fileURLToPath(new URL('../..', import.meta.url));

const TYPES: Record<string, string> = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.woff2': 'font/woff2',
  '.svg': 'image/svg+xml',
};

async function buildKit(): Promise<string> {
  const out = mkdtempSync(join(tmpdir(), 'quill-kit-'));
  await build({
    root,
    configFile: false,
    logLevel: 'silent',
    base: '/',
    build: {
      outDir: out,
      emptyOutDir: true,
      minify: false,
      rollupOptions: { input: resolve(root, 'kit/index.html') },
    },
  });
  return out;
}

function serve(folder: string): Promise<{ server: Server; origin: string }> {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname));
    let file = join(folder, path);
    if (!file.startsWith(folder)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const body = readFileSync(file);
      res.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((done) =>
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      const port = typeof address === 'object' && address ? address.port : 0;
      done({ server, origin: `http://127.0.0.1:${port}` });
    }),
  );
}

export interface KitSite {
  url: string;
  browser: Browser;
  // A fresh page at the given size; with clock, the page's timers are the test's to run.
  open(options?: { width?: number; height?: number; clock?: boolean; query?: string }): Promise<Page>;
  close(): Promise<void>;
}

export async function openKitSite(): Promise<KitSite> {
  const [folder, browser] = await Promise.all([buildKit(), launchBrowser()]);
  const { server, origin } = await serve(folder);
  const url = `${origin}/kit/index.html`;
  return {
    url,
    browser,
    async open({ width = 1400, height = 900, clock = false, query = '' } = {}) {
      const page = await browser.newPage({ viewport: { width, height } });
      if (clock) await page.clock.install();
      await page.goto(`${url}${query}`);
      await page.locator('.page-header').waitFor();
      // From here on the page's time moves only when a test runs the clock.
      if (clock) await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
      return page;
    },
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
      rmSync(folder, { recursive: true, force: true });
    },
  };
}
