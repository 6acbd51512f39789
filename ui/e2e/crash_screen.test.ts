// A failure while drawing the interface: the crash screen with its report, the report in the
// logs offered on the next start, and stray script errors sent to the log.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { openApp, type AppPage } from './support/app-page.ts';

describe('the crash boundary', { timeout: 120_000 }, () => {
  let app: AppPage;

  before(async () => {
    app = await openApp();
    await app.page.getByRole('button', { name: 'New Game' }).waitFor();
  });

  after(async () => {
    await app?.close();
  });

  test('a stray rejection is written to the log', async () => {
    const { page } = app;
    const logged = page.waitForRequest((r) => r.url().endsWith('/invoke/log_error'));
    await page.evaluate(() => {
      void Promise.reject(new Error('stray failure'));
    });
    const body = JSON.parse((await logged).postData() ?? '{}') as { message: string };
    assert.match(body.message, /^unhandled: stray failure\nError: stray failure/);
  });

  test('a component that fails to draw shows the crash screen and writes a report', async () => {
    const { page } = app;
    // A save list of the wrong shape makes the menu fail while drawing.
    await page.route('**/invoke/list_saves', (route) =>
      route.fulfill({ status: 200, contentType: 'application/json', body: '{"not":"a list"}' }),
    );
    await app.reload();
    await page.getByRole('heading', { name: 'Something broke.' }).waitFor();
    await page.unroute('**/invoke/list_saves');
    await page.getByText('A report was saved to the logs folder. Your save is intact up to the last completed action.').waitFor();
    const report = page.locator('pre.crash-report');
    await page.waitForFunction(() => document.querySelector('pre.crash-report')?.textContent !== 'Writing the report…');
    const text = await report.innerText();
    assert.match(text, /UI error: /);
    assert.match(text, /Components:/);
    assert.match(text, /is not iterable/);

    const last = await app.call('lastCrash');
    assert.ok(last.ok);
    assert.equal((last.value as { report: string }).report.trim(), text.trim());

    await page.getByRole('button', { name: 'Copy Report' }).click();
    await page.getByRole('button', { name: 'Copied' }).waitFor();
    assert.equal((await page.evaluate(() => navigator.clipboard.readText())).trim(), text.trim());

    // Main Menu closes the save and loads the page afresh.
    const reloaded = page.waitForEvent('framenavigated');
    await page.getByRole('button', { name: 'Main Menu' }).click();
    await reloaded;
  });

  test('the next menu offers the report once, until it is dismissed', async () => {
    const { page } = app;
    await app.reload();
    const notice = page.locator('.crash-notice');
    await notice.getByText('The game closed unexpectedly last time.').waitFor();
    await notice.getByText('A report was saved.', { exact: false }).waitFor();
    await notice.getByRole('button', { name: 'Dismiss' }).click();
    await notice.waitFor({ state: 'detached' });
    for (let i = 0; i < 50; i++) {
      const last = await app.call('lastCrash');
      if (last.ok && last.value === null) break;
      await page.waitForTimeout(50);
    }
    await app.reload();
    await page.getByRole('button', { name: 'New Game' }).waitFor();
    assert.equal(await page.locator('.crash-notice').count(), 0);
  });

  test('when the report cannot be written the screen shows the message and stacks', async () => {
    const { page } = app;
    await page.route('**/invoke/list_saves', (route) =>
      route.fulfill({ status: 200, contentType: 'application/json', body: '{"not":"a list"}' }),
    );
    await page.route('**/invoke/report_crash', (route) =>
      route.fulfill({ status: 400, contentType: 'application/json', body: '"the logs folder is read-only"' }),
    );
    await app.reload();
    await page.getByRole('heading', { name: 'Something broke.' }).waitFor();
    await page.unroute('**/invoke/list_saves');
    await page.waitForFunction(() => document.querySelector('pre.crash-report')?.textContent !== 'Writing the report…');
    const text = await page.locator('pre.crash-report').innerText();
    assert.match(text, /^\S+ is not iterable\n\nTypeError: \S+ is not iterable\n/);
    assert.match(text, /\n\nComponents:\n/);
    await page.unroute('**/invoke/report_crash');
  });
});
