// The compact mountain of one program, shown on its history page once it has a face; a failed
// load shows nothing.
import { commandClient } from '../../api/index.ts';
import { useViewData } from '../../kit/index.ts';
import { MountainSection } from './LegendCards.tsx';

export function ProgramMountain({ programId, school, version }: { programId: number; school: string; version: number }) {
  const mountain = useViewData(() => commandClient.rushmore({ kind: 'program', id: programId }), [programId, version]);
  const faces = mountain.data?.faces ?? [];
  if (faces.length === 0) return null;
  return <MountainSection faces={faces} title={school} showSchool={false} compact />;
}
