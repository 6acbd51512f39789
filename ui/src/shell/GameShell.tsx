// A stand-in for the in-game shell until it is built: it names the program and the game state,
// follows the state as the real shell will (through the game flow) and leads back to the menu.
import { useEffect, useState } from 'react';

import { commandClient, type GameState, type SaveSummary } from '../api/index.ts';
import { Button, ErrorLine, Icon, KeyValues, phaseLabel, ToastHost } from '../kit/index.ts';
import { useGameFlow } from '../app/game-flow.ts';

export interface GameShellProps {
  initial: GameState;
  onExit: () => void;
}

export function GameShell(props: GameShellProps) {
  return (
    <ToastHost>
      <ShellPlaceholder {...props} />
    </ToastHost>
  );
}

function ShellPlaceholder({ initial, onExit }: GameShellProps) {
  const flow = useGameFlow(initial);
  const { state } = flow;
  const [save, setSave] = useState<SaveSummary | null>(null);
  const [error, setError] = useState<unknown>(null);
  const [busy, setBusy] = useState(false);

  // The save list is the one read that names the program outside a save's own views.
  useEffect(() => {
    let live = true;
    commandClient.listSaves().then(
      (list) => live && setSave(list.find((s) => s.id === state.save_id) ?? null),
      (e: unknown) => live && setError(e),
    );
    return () => {
      live = false;
    };
  }, [state.save_id, flow.version]);

  const refresh = () => {
    setBusy(true);
    setError(null);
    commandClient.gameState().then(
      (next) => {
        setBusy(false);
        flow.applyGameState(next);
      },
      (e: unknown) => {
        setBusy(false);
        setError(e);
      },
    );
  };

  const school = save?.school ? `${save.school} ${save.nickname ?? ''}`.trim() : null;
  return (
    <main className="page shell-placeholder">
      <header className="page-header">
        <div className="page-header-text">
          <span className="eyebrow">{state.name}</span>
          <h1 className="display">{school ?? `Program ${state.user_program_id}`}</h1>
        </div>
        <div className="page-header-actions">
          <Button variant="quiet" onClick={onExit}>
            <Icon name="exit" /> Main Menu
          </Button>
        </div>
      </header>
      <p className="faint">The season screens open here.</p>
      <KeyValues
        items={[
          ['Conference', save?.conference ?? '—'],
          ['Season', state.year],
          ['Current phase', phaseLabel(state.phase)],
          ['Week', state.week ?? '—'],
          ['View', flow.view],
        ]}
      />
      <div>
        <Button size="sm" busy={busy} onClick={refresh}>
          Refresh
        </Button>
      </div>
      <ErrorLine error={error} />
    </main>
  );
}
