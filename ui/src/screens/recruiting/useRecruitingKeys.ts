// The recruit panel's keys: "S" scouts, "1" to "9" pitch with that coach. They never act while
// the user types, while a dialog is open, with a modifier held, or on a held key's repeats.
import { useEffect, useRef } from 'react';

export function shortcutBlocked(e: Pick<KeyboardEvent, 'altKey' | 'ctrlKey' | 'metaKey' | 'repeat' | 'target'>): boolean {
  if (e.altKey || e.ctrlKey || e.metaKey || e.repeat) return true;
  const t = e.target;
  if (typeof HTMLElement !== 'undefined' && t instanceof HTMLElement) {
    if (t.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(t.tagName)) return true;
    const role = t.getAttribute('role');
    if (role === 'listbox' || role === 'combobox' || role === 'option' || t.closest('[role="listbox"]')) return true;
  }
  return typeof document !== 'undefined' && document.querySelector('.modal, .select-pop') !== null;
}

export function useRecruitingKeys({ enabled, onScout, onCoach }: { enabled: boolean; onScout: () => void; onCoach: (index: number) => void }) {
  const latest = useRef({ enabled, onScout, onCoach });
  latest.current = { enabled, onScout, onCoach };
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const s = latest.current;
      if (!s.enabled || shortcutBlocked(e)) return;
      if (e.key === 's' || e.key === 'S') {
        e.preventDefault();
        s.onScout();
      } else if (/^[1-9]$/.test(e.key)) {
        e.preventDefault();
        s.onCoach(Number(e.key) - 1);
      }
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, []);
}
