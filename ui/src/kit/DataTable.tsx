// The table of the interface: sortable columns, optional column groups, columns that hide in a
// narrow box, a selected row moved with the arrow keys, and rows that can be activated.
import { useRef, useState, type KeyboardEvent, type ReactNode } from 'react';

export type SortValue = number | string | null | undefined;

export interface Column<R> {
  key: string;
  label: ReactNode;
  render: (row: R) => ReactNode;
  sort?: (row: R) => SortValue;
  // Rows without a value to rank by (a program without a NET rank): after every other row,
  // whichever way the column runs.
  sortLast?: (row: R) => boolean;
  align?: 'left' | 'right' | 'center';
  hide?: 1 | 2;
  group?: string;
  title?: string;
  width?: number | string;
  sub?: ReactNode;
}

export interface SortState {
  key: string;
  desc: boolean;
}

const collator = new Intl.Collator(undefined, { numeric: true });

export function compareSortValues(a: SortValue, b: SortValue): number {
  if (typeof a === 'number' && typeof b === 'number') return a - b;
  return collator.compare(String(a ?? ''), String(b ?? ''));
}

// Sorted on a copy; ties keep the input order in either direction, and the rows `last` holds
// for stay at the end in both.
export function sortRows<R>(rows: readonly R[], value: (row: R) => SortValue, desc: boolean, last?: (row: R) => boolean): R[] {
  const indexed = rows.map((row, i) => ({ row, i, v: value(row), end: last?.(row) ? 1 : 0 }));
  indexed.sort((x, y) => {
    const c = compareSortValues(x.v, y.v);
    return x.end - y.end || (desc ? -c : c) || x.i - y.i;
  });
  return indexed.map((e) => e.row);
}

// A new column starts descending when it sorts numbers, ascending for texts.
export function nextSort<R>(state: SortState | null, column: Column<R>, rows: readonly R[]): SortState {
  if (state && state.key === column.key) return { key: column.key, desc: !state.desc };
  const first = rows[0];
  const numeric = first !== undefined && typeof column.sort?.(first) === 'number';
  return { key: column.key, desc: numeric };
}

function isTyping(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable) return true;
  if (['INPUT', 'TEXTAREA', 'SELECT'].includes(target.tagName)) return true;
  return target.getAttribute('role') === 'combobox';
}

export interface DataTableProps<R> {
  columns: ReadonlyArray<Column<R>>;
  rows: readonly R[];
  rowKey: (row: R) => string | number;
  selectedKey?: string | number | null;
  onSelect?: (row: R) => void;
  defaultSort?: SortState;
  compact?: boolean;
  /** The first two columns (position and name) stay in view while the others scroll sideways. */
  stickyLead?: boolean;
  className?: string;
  limit?: number;
  offset?: number;
  onSortChange?: (state: SortState) => void;
  rowClass?: (row: R) => string | undefined;
  onActivate?: (row: R) => void;
  focusOnSelect?: boolean;
  arrowSkip?: (row: R) => boolean;
}

export function DataTable<R>({
  columns,
  rows,
  rowKey,
  selectedKey,
  onSelect,
  defaultSort,
  compact,
  stickyLead,
  className,
  limit,
  offset = 0,
  onSortChange,
  rowClass,
  onActivate,
  focusOnSelect,
  arrowSkip,
}: DataTableProps<R>) {
  const [sort, setSort] = useState<SortState | null>(defaultSort ?? null);
  const wrap = useRef<HTMLDivElement>(null);

  const sortColumn = sort ? columns.find((c) => c.key === sort.key && c.sort) : undefined;
  const sorted = sortColumn && sort ? sortRows(rows, sortColumn.sort!, sort.desc, sortColumn.sortLast) : [...rows];
  const shown = limit !== undefined || offset ? sorted.slice(offset, limit !== undefined ? offset + limit : undefined) : sorted;

  const grouped = columns.some((c) => c.group !== undefined);
  const groupStart = columns.map((c, i) => {
    const left = columns[i - 1];
    return i > 0 && (c.group !== undefined || left!.group !== undefined) && c.group !== left!.group;
  });
  const cellClass = (c: Column<R>, i: number, extra?: string) =>
    [`al-${c.align ?? 'left'}`, c.hide ? `opt${c.hide}` : '', groupStart[i] ? 'group-start' : '', extra ?? '']
      .filter(Boolean)
      .join(' ');

  const clickable = onSelect !== undefined || onActivate !== undefined;

  const press = (row: R) => {
    if (onActivate) return onActivate(row);
    if (focusOnSelect) wrap.current?.focus({ preventScroll: true });
    onSelect?.(row);
  };

  const onKey = (e: KeyboardEvent) => {
    if (!onSelect || (e.key !== 'ArrowDown' && e.key !== 'ArrowUp')) return;
    if (e.altKey || e.ctrlKey || e.metaKey || e.shiftKey || isTyping(e.target)) return;
    e.preventDefault();
    const at = shown.findIndex((r) => rowKey(r) === selectedKey);
    let next: R | undefined;
    if (at < 0) next = shown[0];
    else {
      const dir = e.key === 'ArrowDown' ? 1 : -1;
      for (let i = at + dir; i >= 0 && i < shown.length; i += dir) {
        if (!arrowSkip?.(shown[i]!)) {
          next = shown[i];
          break;
        }
      }
    }
    if (next === undefined) return;
    onSelect(next);
    const key = String(rowKey(next));
    requestAnimationFrame(() => {
      wrap.current?.querySelector(`tr[data-key="${CSS.escape(key)}"]`)?.scrollIntoView({ block: 'nearest' });
    });
  };

  const groupCells: ReactNode[] = [];
  if (grouped) {
    for (let i = 0; i < columns.length; ) {
      const c = columns[i]!;
      let span = 1;
      if (c.group !== undefined) while (columns[i + span]?.group === c.group) span++;
      groupCells.push(
        <th
          key={`${c.key}-g`}
          colSpan={span}
          className={[c.group !== undefined ? 'has-group' : '', c.hide ? `opt${c.hide}` : '', groupStart[i] ? 'group-start' : '']
            .filter(Boolean)
            .join(' ') || undefined}
        >
          {c.group ?? ''}
        </th>,
      );
      i += span;
    }
  }

  return (
    <div
      ref={wrap}
      className={['dt-wrap', stickyLead ? 'dt-sticky-lead' : '', className ?? ''].filter(Boolean).join(' ')}
      tabIndex={onSelect ? 0 : undefined}
      onKeyDown={onKey}
    >
      <table className={['dt', compact ? 'compact' : '', grouped ? 'grouped' : ''].filter(Boolean).join(' ')}>
        <thead>
          {grouped && <tr className="dt-groups">{groupCells}</tr>}
          <tr>
            {columns.map((c, i) => {
              const sorted = sort?.key === c.key && c.sort !== undefined;
              const classes = cellClass(c, i, [c.sort ? 'sortable' : '', sorted ? 'sorted' : ''].filter(Boolean).join(' '));
              return (
                <th
                  key={c.key}
                  className={classes}
                  title={c.title}
                  style={c.width !== undefined ? { width: c.width } : undefined}
                  aria-sort={sorted ? (sort!.desc ? 'descending' : 'ascending') : undefined}
                  onClick={
                    c.sort
                      ? () => {
                          const next = nextSort(sort, c, rows);
                          setSort(next);
                          onSortChange?.(next);
                        }
                      : undefined
                  }
                >
                  {c.label}
                  {sorted && <span className="sort-mark">{sort!.desc ? '▾' : '▴'}</span>}
                  {c.sub !== undefined && <span className="th-sub">{c.sub}</span>}
                </th>
              );
            })}
          </tr>
        </thead>
        <tbody>
          {shown.map((row) => {
            const key = rowKey(row);
            const selected = selectedKey !== undefined && selectedKey !== null && key === selectedKey;
            const classes = [clickable ? 'clickable' : '', selected ? 'selected' : '', rowClass?.(row) ?? '']
              .filter(Boolean)
              .join(' ');
            return (
              <tr
                key={key}
                data-key={String(key)}
                className={classes || undefined}
                aria-selected={selected || undefined}
                tabIndex={onActivate ? 0 : undefined}
                onClick={clickable ? () => press(row) : undefined}
                onKeyDown={
                  onActivate
                    ? (e) => {
                        if ((e.key === 'Enter' || e.key === ' ') && e.target === e.currentTarget) {
                          e.preventDefault();
                          onActivate(row);
                        }
                      }
                    : undefined
                }
              >
                {columns.map((c, i) => (
                  <td key={c.key} className={cellClass(c, i)}>
                    {c.render(row)}
                  </td>
                ))}
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
