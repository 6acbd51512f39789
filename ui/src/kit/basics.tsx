// The simple components of the kit: plain functions of their properties.
import type { CSSProperties, ReactNode } from 'react';

import { Button } from './Button.tsx';
import { displayRating, formatMoney, formatSigned, gradeClass, ratingBand } from './format.ts';
import { Icon } from './Icon.tsx';

export interface SegmentOption<V> {
  value: V;
  label: ReactNode;
  title?: string;
  lead?: ReactNode;
  count?: number;
}

export function SegmentedControl<V extends string | number>({
  options,
  value,
  onChange,
  label,
  size,
}: {
  options: ReadonlyArray<SegmentOption<V>>;
  value: V;
  onChange: (value: V) => void;
  label: string;
  size?: 'sm';
}) {
  return (
    <div className={size ? `segmented segmented-${size}` : 'segmented'} role="group" aria-label={label}>
      {options.map((o) => (
        <button key={String(o.value)} type="button" aria-pressed={o.value === value} title={o.title} onClick={() => onChange(o.value)}>
          {o.lead}
          {o.label}
          {o.count !== undefined && <span className="count">{o.count}</span>}
        </button>
      ))}
    </div>
  );
}

export function Field({ label, children }: { label: ReactNode; children: ReactNode }) {
  return (
    <label className="field">
      <span className="eyebrow">{label}</span>
      {children}
    </label>
  );
}

export function Toggle({
  checked,
  onChange,
  disabled,
  children,
}: {
  checked: boolean;
  onChange: (on: boolean) => void;
  disabled?: boolean;
  children?: ReactNode;
}) {
  return (
    <button type="button" role="switch" aria-checked={checked} className="toggle" disabled={disabled} onClick={() => onChange(!checked)}>
      <span className="toggle-track">
        <span className="toggle-thumb" />
      </span>
      {children}
    </button>
  );
}

export function SearchInput({
  value,
  onChange,
  placeholder,
  width,
}: {
  value: string;
  onChange: (value: string) => void;
  placeholder: string;
  width?: number;
}) {
  return (
    <div className="input search-input" style={width ? { width } : undefined}>
      <Icon name="search" size={14} />
      <input type="search" aria-label={placeholder} placeholder={placeholder} value={value} onChange={(e) => onChange(e.target.value)} />
      {value !== '' && (
        <button type="button" className="search-clear" aria-label="Clear" title="Clear" onClick={() => onChange('')}>
          <Icon name="close" size={12} />
        </button>
      )}
    </div>
  );
}

export function EmptyState({ title, children }: { title: ReactNode; children?: ReactNode }) {
  return (
    <div className="empty">
      <div className="empty-title">{title}</div>
      {children}
    </div>
  );
}

export function Skeleton({ rows = 8 }: { rows?: number }) {
  return (
    <div className="skeleton" aria-busy="true" aria-label="Loading">
      {Array.from({ length: rows }, (_, i) => (
        <div key={i} className="skeleton-row" style={{ opacity: 1 - i / (rows + 2) }} />
      ))}
    </div>
  );
}

export function ErrorLine({ error }: { error?: unknown }) {
  if (error === undefined || error === null || error === '') return null;
  return <p className="error">{typeof error === 'string' ? error : error instanceof Error ? error.message : String(error)}</p>;
}

export function LoadFailed({ error, retry }: { error?: unknown; retry: () => void }) {
  if (error === undefined || error === null) return <Skeleton />;
  return (
    <>
      <ErrorLine error={error} />
      <div>
        <Button onClick={retry}>Retry</Button>
      </div>
    </>
  );
}

// A failed load and the button that asks again, in the box its view lays out.
export function ErrorRetry({ error, retry, label, className, small }: { error: unknown; retry: () => void; label: string; className: string; small?: boolean }) {
  return (
    <div className={className}>
      <ErrorLine error={error} />
      <Button size={small ? 'sm' : undefined} onClick={retry}>
        {label}
      </Button>
    </div>
  );
}

const STAR_PATH = 'M10 1.8l2.5 5.2 5.7.8-4.1 4 1 5.7L10 14.8l-5.1 2.7 1-5.7-4.1-4 5.7-.8z';

export function Stars({ count, of = 5 }: { count: number; of?: number }) {
  return (
    <span className="stars" role="img" aria-label={`${count} stars`}>
      {Array.from({ length: of }, (_, i) => (
        <svg key={i} className={`star ${i < count ? 'on' : 'off'}`} viewBox="0 0 20 20" aria-hidden="true">
          <path d={STAR_PATH} fill="currentColor" />
        </svg>
      ))}
    </span>
  );
}

export function PositionTag({ pos, quiet }: { pos: string; quiet?: boolean }) {
  return <span className={quiet ? 'tag tag-quiet' : 'tag'}>{pos}</span>;
}

export function GradeBadge({ grade }: { grade?: string | null }) {
  if (!grade)
    return (
      <span className="grade hidden" title="Not scouted">
        ?
      </span>
    );
  return <span className={`grade ${gradeClass(grade)}`}>{grade}</span>;
}

export function SchoolSwatch({ colors, size }: { colors: { primary: string; secondary: string }; size?: 'sm' }) {
  return (
    <span
      className={size ? `school-swatch ${size}` : 'school-swatch'}
      aria-hidden="true"
      style={{ '--sw-a': colors.primary, '--sw-b': colors.secondary } as CSSProperties}
    />
  );
}

export function Page({ className, children }: { className?: string; children: ReactNode }) {
  return <main className={className ? `page ${className}` : 'page'}>{children}</main>;
}

export function Section({
  label,
  count,
  actions,
  children,
}: {
  label: ReactNode;
  count?: ReactNode;
  actions?: ReactNode;
  children: ReactNode;
}) {
  return (
    <section className="section">
      <div className="section-head">
        <span className="eyebrow">{label}</span>
        {count !== undefined && <span className="count">{count}</span>}
        {actions && <span className="actions">{actions}</span>}
      </div>
      {children}
    </section>
  );
}

export function DetailPane({ children, foot }: { children: ReactNode; foot?: ReactNode }) {
  return (
    <aside className="detail">
      {children}
      {foot !== undefined && <div className="detail-foot">{foot}</div>}
    </aside>
  );
}

export function KeyValues({ items }: { items: ReadonlyArray<readonly [ReactNode, ReactNode]> }) {
  return (
    <dl className="kv">
      {items.map(([k, v], i) => (
        <div key={i} style={{ display: 'contents' }}>
          <dt>{k}</dt>
          <dd>{v}</dd>
        </div>
      ))}
    </dl>
  );
}

export function Delta({ value, digits = 0, invert, asMoney }: { value: number; digits?: number; invert?: boolean; asMoney?: boolean }) {
  const text = asMoney ? formatMoney(value, { sign: true }) : formatSigned(value, digits);
  const tone = value === 0 ? 'muted' : value > 0 !== Boolean(invert) ? 'good' : 'bad';
  return <span className={`num ${tone}`}>{text}</span>;
}

export function Money({ value }: { value: number }) {
  return <span className="num">{formatMoney(value)}</span>;
}

export function StatTile({
  label,
  value,
  sub,
  tone,
  rating,
  numeric,
}: {
  label: ReactNode;
  value: ReactNode;
  sub?: ReactNode;
  tone?: string;
  rating?: number;
  numeric?: boolean;
}) {
  const cls = rating !== undefined ? `stat heat ${ratingBand(rating)}` : tone ? `stat ${tone}` : 'stat';
  return (
    <div className={cls}>
      <span className="label">{label}</span>
      <span className={numeric ? 'value num' : 'value'}>{value}</span>
      {sub !== undefined && <span className="sub">{sub}</span>}
    </div>
  );
}

// A grid of tiles: so many columns, or with minWidth as many columns as the box holds at that
// width (a narrow pane takes fewer).
export function TileGrid({ columns, minWidth, dense, children }: { columns: number; minWidth?: number; dense?: boolean; children: ReactNode }) {
  const tracks = minWidth ? `repeat(auto-fit, minmax(min(${minWidth}px, 100%), 1fr))` : `repeat(${columns}, minmax(0, 1fr))`;
  return (
    <div className={dense ? 'tiles dense' : 'tiles'} style={{ gridTemplateColumns: tracks }}>
      {children}
    </div>
  );
}

export function RatingTiles({
  labels,
  values,
  columns = 4,
  minWidth,
  dense,
}: {
  labels: readonly string[];
  values: readonly number[];
  columns?: number;
  minWidth?: number;
  dense?: boolean;
}) {
  return (
    <TileGrid columns={columns} minWidth={minWidth} dense={dense}>
      {labels.map((l, i) => (
        <StatTile key={l} label={l} value={displayRating(values[i] ?? 0)} rating={values[i] ?? 0} numeric />
      ))}
    </TileGrid>
  );
}

export interface RatingGroup {
  label: string;
  items: readonly number[];
}

export function RatingGroups({
  groups,
  labels,
  names,
  values,
}: {
  groups: readonly RatingGroup[];
  labels: readonly string[];
  names: readonly string[];
  values: readonly number[];
}) {
  return (
    <div className="rating-groups">
      {groups.map((g) => (
        <div key={g.label}>
          <span className="eyebrow">{g.label}</span>
          <ul>
            {g.items.map((i) => (
              <li key={i} title={names[i]}>
                <span>{labels[i]}</span>
                <span className={`rating ${ratingBand(values[i] ?? 0)}`}>{displayRating(values[i] ?? 0)}</span>
              </li>
            ))}
          </ul>
        </div>
      ))}
    </div>
  );
}

export function RatingTileGroups({
  groups,
  labels,
  names,
  values,
  selected,
  onPick,
  disabled,
  done,
}: {
  groups: readonly RatingGroup[];
  labels: readonly string[];
  names: readonly string[];
  values: readonly number[];
  selected?: number | null;
  onPick?: (index: number) => void;
  disabled?: boolean;
  done?: (index: number) => number | null | undefined;
}) {
  return (
    <div className="rating-tile-groups">
      {groups.map((g) => (
        <div key={g.label}>
          <span className="eyebrow">{g.label}</span>
          <div className="rating-tile-grid">
            {g.items.map((i) => {
              const gain = done?.(i);
              const finished = gain !== null && gain !== undefined;
              const body = (
                <>
                  <span className="label">{labels[i]}</span>
                  <span className="value num">{displayRating(values[i] ?? 0)}</span>
                  {finished && <span className="sub">{gain > 0 ? `✓ +${gain}` : `✓ ${gain}`}</span>}
                </>
              );
              const cls = `stat heat ${ratingBand(values[i] ?? 0)}${finished ? ' done' : ''}`;
              if (!onPick)
                return (
                  <div key={i} className={cls} title={names[i]}>
                    {body}
                  </div>
                );
              return (
                <button
                  key={i}
                  type="button"
                  className={cls}
                  title={names[i]}
                  aria-pressed={selected === i}
                  disabled={disabled || finished}
                  onClick={() => onPick(i)}
                >
                  {body}
                </button>
              );
            })}
          </div>
        </div>
      ))}
    </div>
  );
}

export function Meter({
  label,
  value,
  max,
  unit = String,
  ticks,
}: {
  label: ReactNode;
  value: number;
  max: number;
  unit?: (v: number) => string;
  ticks?: boolean;
}) {
  const pct = Math.min(100, Math.max(0, max > 0 ? (value / max) * 100 : 0));
  return (
    <div className={value > max ? 'meter over' : 'meter'}>
      <div className="meter-head">
        <span>{label}</span>
        <span className="num">
          {unit(value)} / {unit(max)}
        </span>
      </div>
      <div className="meter-track" role="meter" aria-valuemin={0} aria-valuemax={max} aria-valuenow={value}>
        <div className="meter-fill" style={{ width: `${pct}%` }} />
        {ticks &&
          max <= 24 &&
          Array.from({ length: Math.max(0, max - 1) }, (_, i) => (
            <span key={i} className="meter-tick" style={{ left: `${((i + 1) / max) * 100}%` }} />
          ))}
      </div>
    </div>
  );
}

export function LevelBar({ value, max = 100 }: { value: number; max?: number }) {
  return (
    <span className="level">
      <span className="num">{value}</span>
      <span className="level-bar">
        <span style={{ width: `${Math.min(100, Math.max(0, (value / max) * 100))}%` }} />
      </span>
    </span>
  );
}

export function Pips({ value, max = 5, next, label }: { value: number; max?: number; next?: number; label?: string }) {
  const name = `${label ?? 'Level'} ${value} of ${max}${next !== undefined ? `, ${next} building` : ''}`;
  return (
    <span className="pips" role="img" aria-label={name}>
      {Array.from({ length: max }, (_, i) => (
        <span key={i} className={i < value ? 'pip on' : next !== undefined && i < next ? 'pip next' : 'pip'} />
      ))}
    </span>
  );
}

export function MiniBar({ value, tone, width = 44 }: { value: number; tone?: 'good' | 'bad'; width?: number }) {
  return (
    <span className={tone ? `minibar ${tone}` : 'minibar'} style={{ width }}>
      <span style={{ width: `${Math.min(100, Math.max(0, value))}%` }} />
    </span>
  );
}

export function ContributionBar({
  value,
  scale,
  text,
  caption,
  base,
}: {
  value: number;
  scale: number;
  text?: string;
  caption?: ReactNode;
  base?: boolean;
}) {
  const tenths = Math.round(value * 10) / 10;
  const share = Math.min(1, Math.abs(value) / (scale || 1));
  const tone = tenths > 0 ? 'good' : tenths < 0 ? 'bad' : 'muted';
  const shown = text ?? (base ? value.toFixed(1) : formatSigned(tenths, 1));
  return (
    <span className={base ? 'contrib base' : 'contrib'}>
      <span className={`contrib-value num ${tone}`}>{shown}</span>
      <span className="contrib-track">
        <span className={`contrib-bar ${value >= 0 ? 'up' : 'down'}`} style={{ width: `${share * (base ? 100 : 50)}%` }} />
      </span>
      {caption && <span className="contrib-caption">{caption}</span>}
    </span>
  );
}
