import assert from 'node:assert/strict';
import { test } from 'node:test';

import { pageCount, rangeText, shownPage } from './pager.ts';

test('pages of a table: at least one, the last partly filled, the shown page kept inside', () => {
  const cases = [
    // rows, per page, asked page -> pages, shown page, range
    [0, 25, 0, 1, 0, '0 of 0'],
    [60, 25, 2, 3, 2, '51\u201360 of 60'],
    [50, 25, 0, 2, 0, '1\u201325 of 50'],
    // A search that leaves 10 rows brings page 3 back to the first.
    [10, 25, 2, 1, 0, '1\u201310 of 10'],
    [1234, 100, 12, 13, 12, '1,201\u20131,234 of 1,234'],
  ] as const;
  for (const [rows, per, asked, pages, page, range] of cases) {
    assert.equal(pageCount(rows, per), pages, `${rows}/${per}`);
    assert.equal(shownPage(asked, rows, per), page, `${rows}/${per} page ${asked}`);
    assert.equal(rangeText(page, per, rows), range);
  }
});
