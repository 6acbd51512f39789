// The page controls under a paged table: rows per page, the four page buttons and where it is.
import type { ReactNode } from 'react';

import { Button, SegmentedControl } from '../../kit/index.ts';

export const PAGE_SIZES = [25, 50, 100] as const;

export function LeaderboardsPager({
  page,
  pages,
  perPage,
  onPage,
  onPerPage,
  note,
}: {
  page: number;
  pages: number;
  perPage: number;
  onPage: (page: number) => void;
  onPerPage: (n: number) => void;
  note?: ReactNode;
}) {
  return (
    <div className="pager lb-toolbar">
      <SegmentedControl label="Rows per page" size="sm" options={PAGE_SIZES.map((n) => ({ value: n, label: String(n) }))} value={perPage} onChange={onPerPage} />
      {note && <span className="lb-count num">{note}</span>}
      <span className="lb-pager-buttons">
        <Button size="sm" variant="quiet" disabled={page === 0} onClick={() => onPage(0)}>
          First page
        </Button>
        <Button size="sm" variant="quiet" disabled={page === 0} onClick={() => onPage(page - 1)}>
          Previous page
        </Button>
        <span className="lb-count num">
          Page {page + 1} of {pages}
        </span>
        <Button size="sm" variant="quiet" disabled={page >= pages - 1} onClick={() => onPage(page + 1)}>
          Next page
        </Button>
        <Button size="sm" variant="quiet" disabled={page >= pages - 1} onClick={() => onPage(pages - 1)}>
          Last page
        </Button>
      </span>
    </div>
  );
}
