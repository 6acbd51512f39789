// The card of a returning player with the two-step cut that releases him for good.
import { useEffect } from 'react';

import { commandClient, type RosterPlayer, type RosterView } from '../../api/index.ts';
import { ConfirmButton, displayRating, ErrorLine, useAction, useToast } from '../../kit/index.ts';
import { PlayerCard } from '../players/PlayerCard.tsx';

interface CutPanelProps {
  player: RosterPlayer;
  program: RosterView['program'];
  onChanged: () => void;
  onBusy: (busy: boolean) => void;
}

export function CutPanel({ player, program, onChanged, onBusy }: CutPanelProps) {
  const action = useAction();
  // The season waits while a release runs: the phase actions hold until it answers.
  useEffect(() => {
    onBusy(action.busy);
    return () => onBusy(false);
  }, [action.busy, onBusy]);
  const toast = useToast();
  const name = `${player.first_name} ${player.last_name}`;
  const cut = async () => {
    const done = await action.run(() => commandClient.releasePlayer(player.id).then(() => true));
    if (!done) return;
    toast({ title: `Released ${name}`, body: `${player.position} · ${player.class} · ${displayRating(player.ovr)} OVR` });
    onChanged();
  };
  return (
    <PlayerCard
      player={player}
      program={program}
      foot={
        <div className="cut-foot">
          <ErrorLine error={action.error} />
          <ConfirmButton confirmVariant="danger" confirm={`Cut ${name}`} busy={action.busy} onConfirm={() => void cut()}>
            Cut Player
          </ConfirmButton>
        </div>
      }
    />
  );
}
