// What the history browser tests read off a page: a tile's value and a table's cells.
import type { Locator, Page } from 'playwright-core';

// The tile of that label inside the scope (the page's scroll area by default).
export const tileIn = (scope: Page | Locator, label: string) => {
  const root = 'locator' in scope && 'goto' in scope ? scope.locator('.page-scroll') : scope;
  return root.locator('.stat').filter({ has: root.page().locator('.label', { hasText: new RegExp(`^${label}$`) }) });
};

export const tileValue = (page: Page, label: string) => tileIn(page, label).locator('.value').innerText();

export const rowTexts = (page: Page, selector: string) =>
  page.locator(`${selector} tbody tr`).evaluateAll((trs) => trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => (td.textContent ?? '').trim())));

// A list box option's name: the text itself, whatever characters it holds, with the user's own
// marked "Yours" after it.
export const optionNamed = (text: string) => new RegExp(`^${text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}\\s*(Yours)?$`);
