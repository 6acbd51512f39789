// A player's page over the current view: who he is, his ratings, honours, career and this
// season's games, in his school's colours.
import { commandClient } from '../../api/index.ts';
import type { PlayerProfile } from '../../api/players.ts';
import { Loaded, Modal, teamColorVars, useViewData } from '../../kit/index.ts';
import { PlayerCareer } from './PlayerCareer.tsx';
import { PlayerGameLog } from './PlayerGameLog.tsx';
import { PlayerHero } from './PlayerHero.tsx';
import { PlayerHonors } from './PlayerHonors.tsx';
import { PlayerSummary } from './PlayerSummary.tsx';

export interface PlayerPageDialogProps {
  id: number;
  version: number;
  onClose: () => void;
}

export function PlayerPageDialog({ id, version, onClose }: PlayerPageDialogProps) {
  const state = useViewData(() => commandClient.playerProfile(id).then((profile) => ({ asked: id, profile })), [id, version]);
  // The page of the player shown before stays off screen while this one loads.
  const profile = state.data?.asked === id ? state.data.profile : undefined;
  const program = profile?.program ?? null;
  const style = program ? teamColorVars(program.colors.primary, program.colors.secondary) : undefined;
  return (
    <Modal
      label={profile ? `${profile.first_name} ${profile.last_name}` : 'Player'}
      onClose={onClose}
      className={program ? 'player-page branded' : 'player-page'}
      style={style}
    >
      <Loaded state={{ data: profile, error: state.error }} rows={6}>
        {(p) => <PlayerPageBody profile={p} />}
      </Loaded>
    </Modal>
  );
}

function PlayerPageBody({ profile }: { profile: PlayerProfile }) {
  return (
    <>
      <PlayerHero profile={profile} />
      <PlayerSummary profile={profile} />
      <PlayerHonors profile={profile} />
      <PlayerCareer profile={profile} />
      <PlayerGameLog profile={profile} />
    </>
  );
}
