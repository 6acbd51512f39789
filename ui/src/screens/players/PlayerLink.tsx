// A player's name anywhere in the game: a hover preview of him, and his page on a click.
import type { ReactNode } from 'react';

import { PlayerHoverCard } from '../../kit/index.ts';
import { usePlayerPage, usePlayerPreview } from './PlayerPageProvider.tsx';

export function PlayerLink({ id, children }: { id: number; children: ReactNode }) {
  const open = usePlayerPage();
  const preview = usePlayerPreview();
  return (
    <PlayerHoverCard id={id} load={preview} onOpen={() => open(id)}>
      {children}
    </PlayerHoverCard>
  );
}
