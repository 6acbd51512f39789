// The page controls under a paged table: rows per page, the four page buttons and where it is;
// and the paging state they drive.
import { useState, type ReactNode } from 'react';

import { Button, SegmentedControl } from '../../kit/index.ts';
import { PAGE_SIZES, pageCount, shownPage } from './pager.ts';

export interface Paging {
  // The page shown (never beyond the last), the number of pages, the rows per page.
  page: number;
  pages: number;
  perPage: number;
  setPage: (page: number) => void;
  // A new page size starts again on the first page.
  setPerPage: (n: number) => void;
  // The table's slice of the shown page.
  offset: number;
}

export function usePaging(rows: number, firstSize: number): Paging {
  const [perPage, setSize] = useState(firstSize);
  const [asked, setPage] = useState(0);
  const page = shownPage(asked, rows, perPage);
  return {
    page,
    pages: pageCount(rows, perPage),
    perPage,
    setPage,
    setPerPage: (n) => {
      setSize(n);
      setPage(0);
    },
    offset: page * perPage,
  };
}

export function PagerFor({ paging, note }: { paging: Paging; note?: ReactNode }) {
  return <Pager page={paging.page} pages={paging.pages} perPage={paging.perPage} onPage={paging.setPage} onPerPage={paging.setPerPage} note={note} />;
}

export function Pager({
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
