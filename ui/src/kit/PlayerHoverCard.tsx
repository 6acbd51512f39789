// A player's name that previews his profile after a short rest of the pointer or on focus.
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';

import { placeFloating } from './InfoTip.tsx';
import { MiniProfile, type MiniProfileRecord } from './MiniProfile.tsx';
import { UI_SCALE_EVENT } from './zoom.ts';

export const HOVER_OPEN_MS = 280;
export const HOVER_CLOSE_MS = 120;

type Shown = { kind: 'loading' } | { kind: 'ready'; profile: MiniProfileRecord } | { kind: 'failed' };

export interface PlayerHoverCardProps {
  id: number;
  load?: ((id: number) => Promise<MiniProfileRecord>) | null;
  onOpen?: () => void;
  children: ReactNode;
}

export function PlayerHoverCard({ id, load, onOpen, children }: PlayerHoverCardProps) {
  const [open, setOpen] = useState(false);
  const [shown, setShown] = useState<Shown>({ kind: 'loading' });
  const anchor = useRef<HTMLButtonElement>(null);
  const card = useRef<HTMLDivElement>(null);
  const openTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const closeTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  // Only refs and the state setter: one function for the card's whole life.
  const closeNow = useCallback(() => {
    if (openTimer.current !== null) clearTimeout(openTimer.current);
    if (closeTimer.current !== null) clearTimeout(closeTimer.current);
    openTimer.current = null;
    closeTimer.current = null;
    setOpen(false);
  }, []);
  const closeSoon = () => {
    if (openTimer.current !== null) clearTimeout(openTimer.current);
    openTimer.current = null;
    if (closeTimer.current !== null) clearTimeout(closeTimer.current);
    closeTimer.current = setTimeout(() => setOpen(false), HOVER_CLOSE_MS);
  };
  const openSoon = () => {
    if (!load) return;
    if (closeTimer.current !== null) clearTimeout(closeTimer.current);
    closeTimer.current = null;
    if (open || openTimer.current !== null) return;
    openTimer.current = setTimeout(() => {
      openTimer.current = null;
      setOpen(true);
    }, HOVER_OPEN_MS);
  };

  useEffect(() => closeNow, [closeNow]);
  useEffect(() => {
    closeNow();
  }, [id, load, closeNow]);

  // Load while open; an answer for a card since closed is dropped.
  useEffect(() => {
    if (!open || !load) return;
    let live = true;
    setShown({ kind: 'loading' });
    load(id).then(
      (profile) => live && setShown({ kind: 'ready', profile }),
      () => live && setShown({ kind: 'failed' }),
    );
    return () => {
      live = false;
    };
  }, [open, id, load]);

  useEffect(() => {
    const el = card.current;
    if (!el) return;
    if (!open) {
      if (el.matches(':popover-open')) el.hidePopover();
      return;
    }
    if (!el.matches(':popover-open')) el.showPopover();
    if (anchor.current) placeFloating(anchor.current, el, 310);
  }, [open, shown]);

  useEffect(() => {
    if (!open) return;
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') closeNow();
    };
    window.addEventListener('keydown', onKey);
    window.addEventListener('scroll', closeNow, true);
    window.addEventListener('resize', closeNow);
    window.addEventListener(UI_SCALE_EVENT, closeNow);
    return () => {
      window.removeEventListener('keydown', onKey);
      window.removeEventListener('scroll', closeNow, true);
      window.removeEventListener('resize', closeNow);
      window.removeEventListener(UI_SCALE_EVENT, closeNow);
    };
  }, [open, closeNow]);

  return (
    <>
      <button
        ref={anchor}
        type="button"
        className="player-link"
        onPointerEnter={openSoon}
        onPointerLeave={closeSoon}
        onFocus={openSoon}
        onBlur={closeNow}
        onClick={(e) => {
          e.stopPropagation();
          closeNow();
          onOpen?.();
        }}
      >
        {children}
      </button>
      {load && (
        <div
          ref={card}
          className="player-mini-profile"
          role="tooltip"
          popover="manual"
          onPointerEnter={() => {
            if (closeTimer.current !== null) clearTimeout(closeTimer.current);
            closeTimer.current = null;
          }}
          onPointerLeave={closeSoon}
        >
          {open &&
            (shown.kind === 'loading' ? (
              <p className="player-mini-message">Loading player…</p>
            ) : shown.kind === 'failed' ? (
              <p className="player-mini-message">Profile unavailable. Click the name to try again.</p>
            ) : (
              <MiniProfile profile={shown.profile} />
            ))}
        </div>
      )}
    </>
  );
}
