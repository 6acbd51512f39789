// The list box of the interface: a trigger button and a list in a layer above the page, with an
// optional search, keyboard movement and placement that stays inside the window.
import { useEffect, useId, useLayoutEffect, useMemo, useRef, useState, type CSSProperties, type KeyboardEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';

import { Icon } from './Icon.tsx';
import { documentZoom } from './zoom.ts';

export interface SelectOption<V> {
  value: V;
  label: string;
  sub?: string;
  group?: string;
}

export interface SelectProps<V> {
  value: V | null | undefined;
  options: ReadonlyArray<SelectOption<V>>;
  onChange: (value: V) => void;
  label: string;
  search?: boolean;
  width?: number;
  disabled?: boolean;
  compact?: boolean;
  placeholder?: string;
  trigger?: { className?: string; content?: ReactNode; title?: string };
}

// More options than this get a search box unless the caller decides.
const SEARCH_ABOVE = 12;
const PAGE_STEP = 8;

export interface Placement {
  left: number;
  width: number;
  up: boolean;
  top?: number;
  bottom?: number;
  maxHeight: number;
}

// Where the list goes for a trigger at `rect` in a viewport of vw by vh (all in CSS pixels).
export function placeList(rect: { left: number; top: number; bottom: number; width: number }, vw: number, vh: number): Placement {
  const width = Math.min(Math.max(rect.width, 200), vw - 24);
  const below = vh - rect.bottom - 12;
  const above = rect.top - 12;
  const up = below < 240 && above > below;
  const maxHeight = Math.min(360, up ? above : below);
  const left = Math.min(Math.max(rect.left, 12), vw - width - 12);
  return up ? { left, width, up, bottom: vh - rect.top + 4, maxHeight } : { left, width, up, top: rect.bottom + 4, maxHeight };
}

export function Select<V>({
  value,
  options,
  onChange,
  label,
  search,
  width,
  disabled,
  compact,
  placeholder = '',
  trigger,
}: SelectProps<V>) {
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState('');
  const [active, setActive] = useState(0);
  const [place, setPlace] = useState<Placement | null>(null);
  const triggerRef = useRef<HTMLButtonElement>(null);
  const popRef = useRef<HTMLDivElement>(null);
  const listRef = useRef<HTMLDivElement>(null);
  const searchRef = useRef<HTMLInputElement>(null);
  const listId = useId();

  const hasSearch = search ?? options.length > SEARCH_ABOVE;
  const current = options.find((o) => o.value === value);
  const shown = useMemo(() => {
    const q = query.trim().toLowerCase();
    if (!q) return options;
    return options.filter((o) => `${o.label} ${o.sub ?? ''}`.toLowerCase().includes(q));
  }, [options, query]);

  const openList = () => {
    setQuery('');
    const at = options.findIndex((o) => o.value === value);
    setActive(at >= 0 ? at : 0);
    setOpen(true);
  };
  const close = (refocus: boolean) => {
    setOpen(false);
    setPlace(null);
    if (refocus) triggerRef.current?.focus();
  };
  const pick = (option: SelectOption<V> | undefined) => {
    if (!option) return;
    close(true);
    if (option.value !== value) onChange(option.value);
  };

  useEffect(() => {
    if (disabled && open) setOpen(false);
  }, [disabled, open]);

  useLayoutEffect(() => {
    if (!open || !triggerRef.current) return;
    const z = documentZoom();
    const r = triggerRef.current.getBoundingClientRect();
    setPlace(
      placeList(
        { left: r.left / z, top: r.top / z, bottom: r.bottom / z, width: r.width / z },
        window.innerWidth / z,
        window.innerHeight / z,
      ),
    );
  }, [open]);

  // The list takes the focus once it is placed (a hidden list cannot take it).
  const placed = place !== null;
  useEffect(() => {
    if (open && placed) (hasSearch ? searchRef.current : listRef.current)?.focus({ preventScroll: true });
  }, [open, placed, hasSearch]);

  useEffect(() => {
    if (!open) return;
    const inside = (t: EventTarget | null) =>
      t instanceof Node && (popRef.current?.contains(t) || triggerRef.current?.contains(t));
    const onDown = (e: MouseEvent) => {
      if (!inside(e.target)) close(false);
    };
    const onScroll = (e: Event) => {
      if (!(e.target instanceof Node && popRef.current?.contains(e.target))) close(false);
    };
    const onResize = () => close(false);
    document.addEventListener('mousedown', onDown, true);
    window.addEventListener('scroll', onScroll, true);
    window.addEventListener('resize', onResize);
    return () => {
      document.removeEventListener('mousedown', onDown, true);
      window.removeEventListener('scroll', onScroll, true);
      window.removeEventListener('resize', onResize);
    };
  }, [open]);

  useEffect(() => {
    if (!open) return;
    listRef.current?.querySelector('.select-option.active')?.scrollIntoView({ block: 'nearest' });
  }, [open, active, shown]);

  const onTriggerKey = (e: KeyboardEvent) => {
    if (!open && ['ArrowDown', 'ArrowUp', 'Enter', ' '].includes(e.key)) {
      e.preventDefault();
      openList();
    }
  };

  const onListKey = (e: KeyboardEvent) => {
    const last = shown.length - 1;
    const move = (to: number) => {
      e.preventDefault();
      setActive(Math.max(0, Math.min(last, to)));
    };
    switch (e.key) {
      case 'ArrowDown':
        return move(active + 1);
      case 'ArrowUp':
        return move(active - 1);
      case 'PageDown':
        return move(active + PAGE_STEP);
      case 'PageUp':
        return move(active - PAGE_STEP);
      case 'Home':
        if (!hasSearch) move(0);
        return;
      case 'End':
        if (!hasSearch) move(last);
        return;
      case 'Enter':
        e.preventDefault();
        return pick(shown[active]);
      case 'Escape':
        // Only the list closes: an enclosing dialog must not see this key.
        e.preventDefault();
        e.stopPropagation();
        e.nativeEvent.stopImmediatePropagation();
        return close(true);
      case 'Tab':
        e.preventDefault();
        return close(true);
    }
  };

  const title = trigger ? (trigger.title ?? label) : (current?.label ?? (placeholder || label));
  const triggerClass = trigger?.className ?? `input select-trigger${compact ? ' compact' : ''}`;
  const triggerStyle: CSSProperties | undefined = width ? { width } : undefined;

  let lastGroup: string | undefined;
  const rows: ReactNode[] = [];
  shown.forEach((o, i) => {
    if (o.group !== undefined && o.group !== lastGroup) {
      rows.push(
        <div className="select-group" role="presentation" key={`g:${o.group}:${i}`}>
          {o.group}
        </div>,
      );
    }
    lastGroup = o.group;
    const selected = o.value === value;
    rows.push(
      <div
        key={`o:${i}:${String(o.value)}`}
        id={`${listId}-${i}`}
        role="option"
        aria-selected={selected}
        className={i === active ? 'select-option active' : 'select-option'}
        onMouseEnter={() => setActive(i)}
        onMouseDown={(e) => e.preventDefault()}
        onClick={() => pick(o)}
      >
        <span className="select-option-text">
          <span>{o.label}</span>
          {o.sub && <span className="sub">{o.sub}</span>}
        </span>
        {selected && <Icon name="check" size={14} />}
      </div>,
    );
  });

  const popStyle: CSSProperties | undefined = place
    ? { left: place.left, width: place.width, top: place.top, bottom: place.bottom, maxHeight: place.maxHeight }
    : { visibility: 'hidden' };

  return (
    <>
      <button
        ref={triggerRef}
        type="button"
        className={triggerClass}
        aria-label={label}
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-controls={open ? listId : undefined}
        title={title}
        disabled={disabled}
        style={triggerStyle}
        onClick={() => (open ? close(false) : openList())}
        onKeyDown={onTriggerKey}
      >
        {trigger?.content ?? (
          <>
            <span className="select-value">{current?.label ?? placeholder}</span>
            <Icon name="down" size={14} />
          </>
        )}
      </button>
      {open &&
        createPortal(
          <div
            ref={popRef}
            className={place?.up ? 'select-pop up' : 'select-pop'}
            style={popStyle}
            onKeyDown={onListKey}
          >
            {hasSearch && (
              <div className="select-search">
                <input
                  ref={searchRef}
                  type="text"
                  placeholder="Search"
                  aria-label={`Search ${label}`}
                  aria-controls={listId}
                  aria-activedescendant={shown[active] ? `${listId}-${active}` : undefined}
                  value={query}
                  onChange={(e) => {
                    setQuery(e.target.value);
                    setActive(0);
                  }}
                />
              </div>
            )}
            <div
              ref={listRef}
              id={listId}
              className="select-list"
              role="listbox"
              aria-label={label}
              tabIndex={-1}
              aria-activedescendant={!hasSearch && shown[active] ? `${listId}-${active}` : undefined}
              style={place ? { maxHeight: place.maxHeight - (hasSearch ? 44 : 0) } : undefined}
            >
              {rows.length > 0 ? rows : <div className="select-none">No matches</div>}
            </div>
          </div>,
          document.body,
        )}
    </>
  );
}

export interface StepperProps<V> {
  items: readonly V[];
  value: V;
  onChange: (value: V) => void;
  label: string;
  format?: (value: V) => string;
}

export function Stepper<V>({ items, value, onChange, label, format = String }: StepperProps<V>) {
  const at = items.indexOf(value);
  const lower = label.toLowerCase();
  const options = items
    .map((v) => ({ value: v, label: format(v) }))
    .reverse();
  return (
    <div className="stepper">
      <button
        type="button"
        aria-label={`Previous ${lower}`}
        title={`Previous ${lower}`}
        disabled={at <= 0}
        onClick={() => onChange(items[at - 1]!)}
      >
        <Icon name="left" />
      </button>
      <Select value={value} options={options} onChange={onChange} label={label} search={false} compact />
      <button
        type="button"
        aria-label={`Next ${lower}`}
        title={`Next ${lower}`}
        disabled={at < 0 || at >= items.length - 1}
        onClick={() => onChange(items[at + 1]!)}
      >
        <Icon name="right" />
      </button>
    </div>
  );
}
