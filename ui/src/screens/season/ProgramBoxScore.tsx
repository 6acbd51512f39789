// The pane of the program page: the box score of the game shown, or why there is none.
import { DetailPane, EmptyState } from '../../kit/index.ts';
import { BoxScorePanel } from '../game/BoxScorePanel.tsx';

export function ProgramBoxScore({ gameId, programId, version }: { gameId: number | null; programId: number; version: number }) {
  if (gameId === null) {
    return (
      <DetailPane>
        <EmptyState title="No games played" />
      </DetailPane>
    );
  }
  return <BoxScorePanel gameId={gameId} programId={programId} version={version} />;
}
