// The recruiting page's dialogs that open by themselves: the primers (once per browser) and
// the week report (when a week ends). Tests that only pass through recruiting mark the primers
// read before the page loads, and close the reports as they come.
import type { Page } from 'playwright-core';

export async function skipRecruitingPrimers(page: Page): Promise<void> {
  await page.addInitScript(() => {
    localStorage.setItem('recruiting-primer-seen', '1');
    localStorage.setItem('signing-primer-seen', '1');
  });
}

// Closes the week report that opens when a recruiting week ends, by its button.
export async function closeWeekReport(page: Page, week: number): Promise<void> {
  const report = page.getByRole('dialog', { name: `Week ${week} report` });
  await report.getByRole('button', { name: week >= 4 ? 'Signing Day' : `Week ${week + 1}` }).click({ timeout: 60_000 });
  await report.waitFor({ state: 'detached' });
}
