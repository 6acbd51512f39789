// The application root: the open save's GameState chooses the screen, unless the game can no
// longer be reached.
import { useEffect, useState } from 'react';

import { commandClient, type GameState } from '../api/index.ts';
import { gameLink, type LinkLoss } from '../api/invoke.ts';
import { setNaming } from '../kit/index.ts';
import { MainMenu } from '../screens/menu/MainMenu.tsx';
import { ProgramChoice } from '../screens/program/ProgramChoice.tsx';
import { installDisplayKeys } from '../settings/keys.ts';
import { applyStoredReduceMotion } from '../settings/settings-file.ts';
import { GameShell } from '../shell/GameShell.tsx';

// In a browser a reload drops the key the page was opened with, and Quit ends the game while the
// page stays: either way no screen can work, so none is shown.
const LINK_LOST: Record<LinkLoss, { title: string; body: string }> = {
  key: {
    title: "Open the game's address",
    body: 'This page lost its link to the game, as a reload does. Open the address the game printed when it started, on the line “Quillabend is running at …”.',
  },
  stopped: {
    title: 'The game has stopped',
    body: 'Your saves are kept. To play on, start the game again and open the address it prints.',
  },
};

export function LinkLost({ loss }: { loss: LinkLoss }) {
  const text = LINK_LOST[loss];
  return (
    <main className="link-lost" data-loss={loss}>
      <div className="link-lost-panel">
        <span className="eyebrow">Quillabend</span>
        <h1 className="display link-lost-title">{text.title}</h1>
        <p>{text.body}</p>
      </div>
    </main>
  );
}

function useLinkLoss(): LinkLoss | null {
  const [loss, setLoss] = useState(gameLink.loss);
  useEffect(() => {
    setLoss(gameLink.loss());
    return gameLink.watch(setLoss);
  }, []);
  return loss;
}

export function AppRoot() {
  const loss = useLinkLoss();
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

  if (loss) return <LinkLost loss={loss} />;
  if (!state) return <MainMenu onOpen={setState} />;
  if (state.user_program_id === null) return <ProgramChoice game={state} onChosen={setState} onExit={leave} />;
  return <GameShell key={state.save_id} initial={state} onExit={leave} />;
}
