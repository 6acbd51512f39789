// Pages of a long table: how many there are, the page actually shown, and the range it holds.
export const PAGE_SIZES = [25, 50, 100] as const;

export function pageCount(rows: number, perPage: number): number {
  return Math.max(1, Math.ceil(rows / perPage));
}

// The page never goes beyond the last one (a filter may have shortened the table).
export function shownPage(page: number, rows: number, perPage: number): number {
  return Math.max(0, Math.min(page, pageCount(rows, perPage) - 1));
}

// "<first>–<last> of <n>" for the page shown.
export function rangeText(page: number, perPage: number, total: number): string {
  if (total === 0) return '0 of 0';
  const first = page * perPage + 1;
  const n = (v: number) => v.toLocaleString('en-US');
  return `${n(first)}\u2013${n(Math.min(total, first + perPage - 1))} of ${n(total)}`;
}
