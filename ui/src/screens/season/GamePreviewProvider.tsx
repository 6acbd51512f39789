// The one game preview of the in-game shell: it holds which game is being previewed, hands views
// the opener, and closes the dialog when the user goes to another place.
import { createContext, useCallback, useContext, useEffect, useRef, useState, type ReactNode } from 'react';

import { GamePreviewDialog } from './GamePreviewDialog.tsx';

const GamePreviewContext = createContext<((gameId: number) => void) | null>(null);

export interface GamePreviewProviderProps {
  version: number;
  // Changes when the user goes to another view; the open preview then closes.
  navigationKey: string;
  children: ReactNode;
}

export function GamePreviewProvider({ version, navigationKey, children }: GamePreviewProviderProps) {
  const [gameId, setGameId] = useState<number | null>(null);

  const shownKey = useRef(navigationKey);
  useEffect(() => {
    if (shownKey.current === navigationKey) return;
    shownKey.current = navigationKey;
    setGameId(null);
  }, [navigationKey]);

  const open = useCallback((id: number) => setGameId(id), []);
  const close = useCallback(() => setGameId(null), []);

  return (
    <GamePreviewContext.Provider value={open}>
      {children}
      {gameId !== null && <GamePreviewDialog gameId={gameId} version={version} onClose={close} />}
    </GamePreviewContext.Provider>
  );
}

// The opener of the game preview; does nothing outside the shell.
export function useGamePreview(): (gameId: number) => void {
  return useContext(GamePreviewContext) ?? noop;
}

function noop() {}
