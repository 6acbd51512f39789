// The program's games of the season: results and the running record; a played game shows its box
// score in the pane, an unplayed one opens its preview.
import type { ScheduleGame } from '../../api/season_views.ts';
import { EmptyState } from '../../kit/index.ts';
import { ScheduleTable } from './ScheduleTable.tsx';
import { scheduleRows } from './schedule-model.ts';

export interface ProgramScheduleProps {
  schedule: ScheduleGame[];
  shownGame: number | null;
  onShowGame: (gameId: number) => void;
}

export function ProgramSchedule({ schedule, shownGame, onShowGame }: ProgramScheduleProps) {
  if (schedule.length === 0) return <EmptyState title="No schedule" />;
  return <ScheduleTable rows={scheduleRows(schedule)} selectedId={shownGame} onSelect={(r) => onShowGame(r.id)} />;
}
