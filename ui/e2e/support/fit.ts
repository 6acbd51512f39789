// Whether a screen fits its window, read from the page as drawn: no label of a table's header row
// over another or cut short, every header and phase action inside the window, the boxes that must
// show their content whole not scrolling sideways, and sizes held between their bounds. Passed to
// screenshot() as its check, so that it runs at each of the three window sizes.
import type { Page } from 'playwright-core';

export interface FitOptions {
  // Boxes that must show their whole width, from a window width on where given (a wide table may
  // scroll in its own box in a narrow window).
  whole?: readonly (string | { selector: string; from: number })[];
  // Header rows besides the tables' (thead tr).
  headers?: readonly string[];
  // Every visible element of the selector between min and max px wide.
  widths?: readonly { selector: string; min: number; max: number }[];
  // Rows whose cells line up under the first row's: the n-th cell of each at the n-th's left.
  columns?: { rows: string; cells: string };
}

export function fits(options: FitOptions = {}): (page: Page) => Promise<string[]> {
  return async (page) => {
    // The test runner's compiler names every function it compiles through a helper of its own,
    // which the page lacks: give the page one that keeps the function as it is.
    await page.evaluate('globalThis.__name ??= (f) => f');
    return page.evaluate((o) => {
      const faults: string[] = [];
      const name = (e: Element) => `${e.tagName.toLowerCase()}${[...e.classList].map((c) => `.${c}`).join('')}`;
      const shown = (e: Element) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';

      // Header rows: each label's text where it is drawn, clipped by the boxes that clip it.
      const clipOf = (node: Node, row: Element) => {
        const r = document.createRange();
        r.selectNodeContents(node);
        let { left, right, top, bottom } = r.getBoundingClientRect();
        for (let e = node.parentElement; e && e !== row.parentElement; e = e.parentElement) {
          if (getComputedStyle(e).overflowX === 'visible') continue;
          const b = e.getBoundingClientRect();
          left = Math.max(left, b.left);
          right = Math.min(right, b.right);
          top = Math.max(top, b.top);
          bottom = Math.min(bottom, b.bottom);
        }
        return { left, right, top, bottom };
      };
      for (const row of document.querySelectorAll(['thead tr', ...o.headers].join(', '))) {
        if (!shown(row)) continue;
        const labels: { text: string; box: { left: number; right: number; top: number; bottom: number } }[] = [];
        const walker = document.createTreeWalker(row, NodeFilter.SHOW_TEXT);
        for (let n = walker.nextNode(); n; n = walker.nextNode()) {
          const text = (n.textContent ?? '').trim();
          const parent = n.parentElement;
          if (!text || !parent || !shown(parent)) continue;
          if (parent.scrollWidth > parent.clientWidth + 1 && getComputedStyle(parent).overflowX !== 'visible') faults.push(`header label "${text}" is cut short (${parent.scrollWidth} px in ${parent.clientWidth})`);
          labels.push({ text, box: clipOf(n, row) });
        }
        for (let i = 0; i < labels.length; i++) {
          for (let j = i + 1; j < labels.length; j++) {
            const a = labels[i]!.box;
            const b = labels[j]!.box;
            const w = Math.min(a.right, b.right) - Math.max(a.left, b.left);
            const h = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
            if (w > 1 && h > 1) faults.push(`header labels "${labels[i]!.text}" and "${labels[j]!.text}" overlap by ${Math.round(w)} px`);
          }
        }
      }

      // The header's actions and the phase actions, every one inside the window.
      for (const e of document.querySelectorAll('.page-header-actions :is(button, a, [role="button"]), .phase-actions :is(button, a)')) {
        if (!shown(e)) continue;
        const b = e.getBoundingClientRect();
        if (b.left < 0 || b.top < 0 || b.right > innerWidth + 0.5 || b.bottom > innerHeight + 0.5) {
          faults.push(`action "${(e.textContent ?? '').trim() || e.getAttribute('aria-label')}" is outside the window (${Math.round(b.left)}-${Math.round(b.right)} of ${innerWidth})`);
        }
      }

      // Boxes that must not scroll sideways.
      for (const w of o.whole) {
        const [selector, from] = typeof w === 'string' ? [w, 0] : [w.selector, w.from];
        if (innerWidth < from) continue;
        for (const e of document.querySelectorAll(selector)) {
          if (shown(e) && e.scrollWidth > e.clientWidth + 1) faults.push(`${name(e)} is cut or scrolls sideways: ${e.scrollWidth} px in ${e.clientWidth}`);
        }
      }

      for (const { selector, min, max } of o.widths) {
        const sizes = [...document.querySelectorAll(selector)].filter(shown).map((e) => e.getBoundingClientRect().width);
        if (sizes.length === 0) faults.push(`no ${selector} to measure`);
        const off = sizes.filter((w) => w < min - 0.5 || w > max + 0.5);
        if (off.length > 0) faults.push(`${off.length} of ${sizes.length} ${selector} outside ${min}-${max} px (${Math.round(Math.min(...off))}-${Math.round(Math.max(...off))})`);
      }

      if (o.columns) {
        const lefts = (row: Element) => [...row.querySelectorAll(o.columns!.cells)].filter(shown).map((c) => c.getBoundingClientRect().left);
        const [first, ...rest] = [...document.querySelectorAll(o.columns.rows)].filter(shown);
        const ref = first ? lefts(first) : [];
        for (const row of rest) {
          const off = lefts(row).findIndex((x, i) => i < ref.length && Math.abs(x - ref[i]!) > 1);
          if (off >= 0) faults.push(`cell ${off + 1} of a ${name(row)} is not under its header (${Math.round(lefts(row)[off]! - ref[off]!)} px)`);
        }
      }
      return faults;
    }, { whole: options.whole ?? [], headers: options.headers ?? [], widths: options.widths ?? [], columns: options.columns });
  };
}
