// A small "i" button whose panel explains a rule; the panel dismisses itself on a press elsewhere.
import { useEffect, useId, useRef, type ReactNode } from 'react';

import { Icon } from './Icon.tsx';
import { cardWidth, placeCard } from './placement.ts';
import { UI_SCALE_EVENT } from './zoom.ts';

// Places a floating element by its anchor, in the element's own zoomed coordinates.
export function placeFloating(anchor: HTMLElement, card: HTMLElement, preferredWidth: number): void {
  const layoutWidth = card.offsetWidth || 1;
  const z = card.getBoundingClientRect().width / layoutWidth || 1;
  const vw = window.innerWidth / z;
  const vh = window.innerHeight / z;
  const width = cardWidth(preferredWidth, vw);
  card.style.width = `${width}px`;
  const r = anchor.getBoundingClientRect();
  const spot = placeCard({ left: r.left / z, top: r.top / z, bottom: r.bottom / z }, width, card.offsetHeight, vw, vh);
  card.style.left = `${spot.left}px`;
  card.style.top = `${spot.top}px`;
}

export function InfoTip({ label, title, children }: { label: string; title: ReactNode; children: ReactNode }) {
  const id = useId();
  const trigger = useRef<HTMLButtonElement>(null);
  const panel = useRef<HTMLDivElement>(null);
  const closeButton = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    const el = panel.current;
    if (!el) return;
    const place = () => {
      if (el.matches(':popover-open') && trigger.current) placeFloating(trigger.current, el, 340);
    };
    const onToggle = (e: Event) => {
      if ((e as ToggleEvent).newState !== 'open') return;
      place();
      closeButton.current?.focus();
    };
    el.addEventListener('toggle', onToggle);
    window.addEventListener('resize', place);
    window.addEventListener('scroll', place, true);
    window.addEventListener(UI_SCALE_EVENT, place);
    return () => {
      el.removeEventListener('toggle', onToggle);
      window.removeEventListener('resize', place);
      window.removeEventListener('scroll', place, true);
      window.removeEventListener(UI_SCALE_EVENT, place);
    };
  }, []);

  return (
    <span className="info-tip">
      <button ref={trigger} type="button" className="info-tip-trigger" aria-label={label} popoverTarget={id}>
        <Icon name="info" />
      </button>
      <div ref={panel} id={id} className="info-tip-panel" role="dialog" aria-label={label} popover="auto">
        <div className="info-tip-head">
          <span>{title}</span>
          <button
            ref={closeButton}
            type="button"
            className="info-tip-close btn btn-quiet btn-sm"
            aria-label="Close rules"
            onClick={() => panel.current?.hidePopover()}
          >
            <Icon name="close" size={14} />
          </button>
        </div>
        <div className="info-tip-body">{children}</div>
      </div>
    </span>
  );
}
