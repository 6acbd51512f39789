// Small steps most browser tests share: a command's answer through the page, which must
// succeed, and closing the toasts that would cover what a test clicks next.
import assert from 'node:assert/strict';

import type { Page } from 'playwright-core';

import type { AppPage } from './app-page.ts';

// The value a commandClient method answers in the page; a refusal fails the test with its text.
export async function answerOf<T>(app: Pick<AppPage, 'call'>, method: string, args: unknown[] = []): Promise<T> {
  const outcome = await app.call(method, args);
  assert.ok(outcome.ok, `${method}: ${JSON.stringify(outcome)}`);
  return outcome.value as T;
}

export async function closeToasts(page: Page): Promise<void> {
  const close = page.locator('.toast-close');
  while ((await close.count()) > 0) await close.first().click();
}
