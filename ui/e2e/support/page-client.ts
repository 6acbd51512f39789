// Runs one method of commandClient inside a page: the client module is imported there from
// its source, so the call travels through the page's own invoke function.
import type { Page } from 'playwright-core';

export type Outcome = { ok: true; value: unknown } | { ok: false; error: unknown };

export async function callClient(page: Page, source: string, method: string, args: unknown[] = []): Promise<Outcome> {
  return page.evaluate(
    async ({ source, method, args }) => {
      const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
      const m = await import(url);
      try {
        return { ok: true, value: await m.commandClient[method](...args) };
      } catch (error) {
        return { ok: false, error };
      }
    },
    { source, method, args },
  ) as Promise<Outcome>;
}
