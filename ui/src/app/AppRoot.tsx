// The application root: the open save's GameState chooses the screen.
import { useEffect, useState } from 'react';

import { commandClient, type GameState } from '../api/index.ts';
import { setNaming } from '../kit/index.ts';
import { MainMenu } from '../screens/menu/MainMenu.tsx';
import { ProgramChoice } from '../screens/program/ProgramChoice.tsx';
import { installDisplayKeys } from '../settings/keys.ts';
import { applyStoredReduceMotion } from '../settings/settings-file.ts';
import { GameShell } from '../shell/GameShell.tsx';

export function AppRoot() {
  const [state, setState] = useState<GameState | null>(null);
  // Every round and award name below follows the open save's naming (the defaults without one).
  setNaming(state?.naming ?? null);

  useEffect(() => {
    applyStoredReduceMotion();
    return installDisplayKeys();
  }, []);

  // Leaving always reaches the menu, even when the save would not close.
  const leave = () => {
    const drop = () => setState(null);
    commandClient.closeSave().then(drop, drop);
  };

  if (!state) return <MainMenu onOpen={setState} />;
  if (state.user_program_id === null) return <ProgramChoice game={state} onChosen={setState} onExit={leave} />;
  return <GameShell key={state.save_id} initial={state} onExit={leave} />;
}
