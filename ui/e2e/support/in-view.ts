// Whether an element can be seen without scrolling: wholly inside the window and inside every
// box around it that clips or scrolls its content, and not under a box stuck over it (a sticky
// toolbar). Scrolling into view may be smooth, so the wait polls until it has settled.
import type { Locator } from 'playwright-core';

// The window sizes the interface is laid out for, the screenshots' sizes.
export const WINDOW_SIZES = [
  { width: 1024, height: 700 },
  { width: 1280, height: 800 },
  { width: 1920, height: 1080 },
] as const;

// Null when the element is in view, else where it stands against the part that can be seen.
export async function outOfView(locator: Locator, options: { under?: Locator } = {}): Promise<string | null> {
  const cover = options.under ? await options.under.boundingBox() : null;
  return locator.evaluate((el, coverBottom) => {
    const box = el.getBoundingClientRect();
    let top = Math.max(0, coverBottom ?? 0);
    let bottom = window.innerHeight;
    let left = 0;
    let right = window.innerWidth;
    for (let p = el.parentElement; p; p = p.parentElement) {
      const style = getComputedStyle(p);
      if (style.overflowX === 'visible' && style.overflowY === 'visible') continue;
      const r = p.getBoundingClientRect();
      top = Math.max(top, r.top);
      bottom = Math.min(bottom, r.bottom);
      left = Math.max(left, r.left);
      right = Math.min(right, r.right);
    }
    // No helper functions in here: the page runs this text as it is, without the test's build helpers.
    const faults: string[] = [];
    if (box.top < top - 1) faults.push(`its top ${Math.round(top - box.top)} px above`);
    if (box.bottom > bottom + 1) faults.push(`its bottom ${Math.round(box.bottom - bottom)} px below`);
    if (box.left < left - 1) faults.push(`its left ${Math.round(left - box.left)} px before`);
    if (box.right > right + 1) faults.push(`its right ${Math.round(box.right - right)} px past`);
    return faults.length === 0 ? null : `${faults.join(', ')} the visible ${Math.round(top)}-${Math.round(bottom)} of ${window.innerWidth}x${window.innerHeight}`;
  }, cover ? cover.y + cover.height : null);
}

// Waits for the element to come into view (a smooth scroll takes a moment) and fails naming
// where it stayed.
export async function expectInView(locator: Locator, name: string, options: { under?: Locator; timeout?: number } = {}): Promise<void> {
  const until = Date.now() + (options.timeout ?? 3000);
  let fault = await outOfView(locator, options);
  while (fault !== null && Date.now() < until) {
    await locator.page().waitForTimeout(100);
    fault = await outOfView(locator, options);
  }
  if (fault !== null) throw new Error(`${name} is out of view: ${fault}`);
}
