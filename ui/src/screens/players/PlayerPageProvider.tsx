// The one player page of the in-game shell: it holds which player's page is open, hands views
// the opener, and loads the hover previews of player links through a cache that is emptied when
// the save changes and forgets failed loads. Previews rest while a page is open.
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';

import { commandClient } from '../../api/index.ts';
import type { PlayerProfile } from '../../api/players.ts';
import { useKeyedCache, type MiniProfileRecord } from '../../kit/index.ts';
import { PlayerPageDialog } from './PlayerPageDialog.tsx';

export type PreviewLoader = (id: number) => Promise<MiniProfileRecord>;

interface PlayerPageContextValue {
  open: ((id: number) => void) | null;
  preview: PreviewLoader | null;
}

const PlayerPageContext = createContext<PlayerPageContextValue>({ open: null, preview: null });

// The hover card reads minutes as a number; a season whose minutes are unknown shows none.
export function asPreview(p: PlayerProfile): MiniProfileRecord {
  return { ...p, seasons: p.seasons.map((s) => ({ year: s.year, stats: { ...s.stats, min: s.stats.min ?? 0 } })) };
}

export interface PlayerPageProviderProps {
  version: number;
  initialId?: number | null;
  previews?: boolean;
  // Changes when the user goes to another view; the open page then closes.
  navigationKey: string;
  children: ReactNode;
}

export function PlayerPageProvider({ version, initialId = null, previews = true, navigationKey, children }: PlayerPageProviderProps) {
  const [openId, setOpenId] = useState<number | null>(initialId);
  const cache = useKeyedCache<number, MiniProfileRecord>((id) => commandClient.playerProfile(id).then(asPreview), version);
  const preview = useCallback<PreviewLoader>((id) => cache.get(id), [cache]);

  const shownKey = useRef(navigationKey);
  useEffect(() => {
    if (shownKey.current === navigationKey) return;
    shownKey.current = navigationKey;
    setOpenId(null);
  }, [navigationKey]);

  const open = useCallback((id: number) => setOpenId(id), []);
  const close = useCallback(() => setOpenId(null), []);
  const value = useMemo(
    () => ({ open, preview: previews && openId === null ? preview : null }),
    [open, preview, previews, openId],
  );

  return (
    <PlayerPageContext.Provider value={value}>
      {children}
      {openId !== null && <PlayerPageDialog id={openId} version={version} onClose={close} />}
    </PlayerPageContext.Provider>
  );
}

// The opener of the player page; does nothing outside the shell.
export function usePlayerPage(): (id: number) => void {
  const { open } = useContext(PlayerPageContext);
  return open ?? noop;
}

export function usePlayerPreview(): PreviewLoader | null {
  return useContext(PlayerPageContext).preview;
}

function noop() {}
