// Screens captured at the three window sizes the interface is laid out for, into
// ui/test-results/screens/<name>-1024.png, <name>-1280.png and <name>-1920.png; at each size the
// page must fit its window (nothing of the frame scrolls sideways).
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import type { Page } from 'playwright-core';

const here = fileURLToPath(new URL('.', import.meta.url));
export const screensDir = resolve(here, '../../test-results/screens');

const SIZES = [
  { width: 1024, height: 700 },
  { width: 1280, height: 800 },
  { width: 1920, height: 1080 },
] as const;

// The tallest capture of a grown scroll area, so that an endless list stays a picture.
const MAX_HEIGHT = 8000;

export interface ScreenshotOptions {
  // Grows the window by what the view's scroll area (.page-scroll) hides, so that the whole view
  // is in the picture; without it the window as it is, the scroll area where it stands.
  full?: boolean;
  // A check of the page at each size (fits() of fit.ts): its faults fail the screenshot.
  check?: (page: Page) => Promise<string[]>;
}

// Fonts loaded and two frames drawn, so that a layout reacting to the new size has settled.
async function settle(page: Page): Promise<void> {
  await page.evaluate(async () => {
    await document.fonts.ready;
    await new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done())));
  });
}

const hiddenHeight = (page: Page) =>
  page.evaluate(() => {
    const area = document.querySelector('.page-scroll');
    return area ? Math.max(0, area.scrollHeight - area.clientHeight) : 0;
  });

// The frame's own scroll areas (the page, its scroll area and the detail pane, and the document
// itself) that are wider than their boxes, with the widest child that sticks out of each: a page
// that scrolls sideways. Boxes meant to scroll sideways (a data table's wrap, the full bracket)
// are inner elements of their own and not looked at.
export async function sidewaysOverflow(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const areas = [document.documentElement, document.body, ...document.querySelectorAll('.frame, .frame-body, .page, .page-scroll, .detail')];
    const faults: string[] = [];
    for (const area of areas) {
      if (!(area instanceof HTMLElement) || area.scrollWidth <= area.clientWidth + 1) continue;
      const right = area.getBoundingClientRect().left + area.clientWidth;
      let worst = '';
      let most = 0;
      for (const child of area.querySelectorAll('*')) {
        const over = child.getBoundingClientRect().right - right;
        if (over > most) {
          most = over;
          worst = `${child.tagName.toLowerCase()}.${[...child.classList].join('.')}`;
        }
      }
      const name = area === document.documentElement ? 'html' : `${area.tagName.toLowerCase()}.${[...area.classList].join('.')}`;
      faults.push(`${name} is ${area.scrollWidth} px wide in ${area.clientWidth} (${worst} ${Math.round(most)} px past its edge)`);
    }
    return faults;
  });
}

// Writes the three pictures and gives their paths; the window is given its size back afterwards.
export async function screenshot(page: Page, name: string, options: ScreenshotOptions = {}): Promise<string[]> {
  if (!/^[\w.-]+$/.test(name)) throw new Error(`a screenshot name of letters, digits, . _ and - only: ${name}`);
  mkdirSync(screensDir, { recursive: true });
  const before = page.viewportSize();
  const files: string[] = [];
  try {
    for (const size of SIZES) {
      await page.setViewportSize(size);
      await settle(page);
      if (options.full) {
        const extra = await hiddenHeight(page);
        if (extra > 0) {
          await page.setViewportSize({ width: size.width, height: Math.min(MAX_HEIGHT, size.height + extra) });
          await settle(page);
        }
      }
      const file = join(screensDir, `${name}-${size.width}.png`);
      await page.screenshot({ path: file, animations: 'disabled', caret: 'hide' });
      files.push(file);
      const faults = await sidewaysOverflow(page);
      if (faults.length > 0) throw new Error(`${name} at ${size.width}x${size.height} scrolls sideways: ${faults.join('; ')}`);
      const misfits = options.check ? await options.check(page) : [];
      if (misfits.length > 0) throw new Error(`${name} at ${size.width}x${size.height} does not fit: ${misfits.join('; ')}`);
    }
  } finally {
    if (before) {
      await page.setViewportSize(before);
      await settle(page);
    }
  }
  return files;
}
