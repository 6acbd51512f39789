// The card of a returning player with the two-step cut that releases him for good.
import { commandClient, type RosterPlayer, type RosterView } from '../../api/index.ts';
import { ConfirmButton, displayRating, ErrorLine, useAction, useToast } from '../../kit/index.ts';
import { PlayerCard } from '../players/PlayerCard.tsx';

export function CutPanel({ player, program, onChanged }: { player: RosterPlayer; program: RosterView['program']; onChanged: () => void }) {
  const action = useAction();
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
