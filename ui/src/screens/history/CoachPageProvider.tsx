// The one coach dialog of the in-game shell: it holds which coach's career is open and hands
// coach links the opener; the dialog closes when the user goes to another place.
import { createContext, useCallback, useContext, useEffect, useRef, useState, type ReactNode } from 'react';

import { CoachHistoryDialog } from './CoachHistoryDialog.tsx';

const CoachPageContext = createContext<((id: number) => void) | null>(null);

export function CoachPageProvider({ navigationKey, children }: { navigationKey: string; children: ReactNode }) {
  const [openId, setOpenId] = useState<number | null>(null);
  const shownKey = useRef(navigationKey);
  useEffect(() => {
    if (shownKey.current === navigationKey) return;
    shownKey.current = navigationKey;
    setOpenId(null);
  }, [navigationKey]);
  const close = useCallback(() => setOpenId(null), []);
  return (
    <CoachPageContext.Provider value={setOpenId}>
      {children}
      {openId !== null && <CoachHistoryDialog id={openId} onClose={close} />}
    </CoachPageContext.Provider>
  );
}

// The opener of the coach dialog; does nothing outside the shell.
export function useCoachPage(): (id: number) => void {
  return useContext(CoachPageContext) ?? noop;
}

// A coach's name anywhere in the game: a click opens his career.
export function CoachLink({ id, children }: { id: number; children: ReactNode }) {
  const open = useCoachPage();
  return (
    <button
      type="button"
      className="player-link coach-link"
      onClick={(e) => {
        e.stopPropagation();
        open(id);
      }}
    >
      {children}
    </button>
  );
}

function noop() {}
