// The shell's navigation: a list of grouped items down the sidebar, or a row of icon buttons
// across the top, by the user's navigation position.
import { useEffect, useRef, type ReactNode } from 'react';

import { Icon, useNavigationPosition } from '../kit/index.ts';
import type { NavItem } from './navigation.ts';
import type { ViewKey } from './view-records.ts';

const section = (item: NavItem) => (item.task ? 'Tasks' : (item.group ?? 'Home'));

export function NavList({ items, current, onChange }: { items: NavItem[]; current: ViewKey; onChange: (key: ViewKey) => void }) {
  const position = useNavigationPosition();
  const currentRef = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    currentRef.current?.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
  }, [current, position]);

  if (position === 'top') {
    return (
      <nav className="top-nav" aria-label="Main navigation">
        {items.map((item, i) => {
          const here = item.key === current;
          const before = items[i - 1];
          const divider = before !== undefined && section(before) !== section(item);
          const name =
            item.badge !== undefined
              ? `${item.label}, ${item.badge} needing attention`
              : item.done
                ? `${item.label}, done`
                : item.label;
          return (
            <span key={item.key} className="top-nav-slot">
              {divider && <span className="top-nav-divider" aria-hidden="true" />}
              <button
                type="button"
                ref={here ? currentRef : undefined}
                className="top-nav-item"
                title={item.label}
                aria-label={name}
                aria-current={here ? 'page' : undefined}
                data-task={item.task ? '' : undefined}
                onClick={() => onChange(item.key)}
              >
                <Icon name={item.icon} size={17} />
                {here && <span className="top-nav-label label">{item.label}</span>}
                {item.badge !== undefined ? (
                  <span className="top-nav-badge task-badge">{item.badge}</span>
                ) : item.done ? (
                  <span className="top-nav-badge task-badge done">
                    <Icon name="check" size={10} />
                  </span>
                ) : null}
              </button>
            </span>
          );
        })}
      </nav>
    );
  }

  const out: ReactNode[] = [];
  let group: string | undefined;
  for (const item of items) {
    if (item.group && item.group !== group) out.push(<span key={`g-${item.group}`} className="side-nav-group">{item.group}</span>);
    group = item.group;
    const here = item.key === current;
    const cls = `side-nav-item${item.task ? ' task' : ''}${item.task && item.done ? ' done' : ''}`;
    out.push(
      <button
        key={item.key}
        type="button"
        ref={here ? currentRef : undefined}
        className={cls}
        aria-current={here ? 'page' : undefined}
        aria-label={item.done && item.badge === undefined ? `${item.label}, done` : undefined}
        onClick={() => onChange(item.key)}
      >
        <Icon name={item.icon} size={17} />
        <span className="label side-nav-label">{item.label}</span>
        {item.badge !== undefined ? (
          <span className="badge">{item.badge}</span>
        ) : item.done ? (
          <span className="task-check nav-done">
            <Icon name="check" size={12} />
          </span>
        ) : null}
      </button>,
    );
  }
  return <nav className="side-nav sidebar-rule">{out}</nav>;
}

