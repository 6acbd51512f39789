// Any coach's career over the current view: where he coaches, his totals, his stops, his
// seasons and his coach-of-the-year honours.
import { commandClient } from '../../api/index.ts';
import type { CoachHistory, CoachSeasonLine } from '../../api/index.ts';
import {
  applyNaming,
  DataTable,
  EmptyState,
  LoadFailed,
  Modal,
  ProgramLink,
  Section,
  StatTile,
  TileGrid,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import { finishText, stopTotals, winPct } from './coach-career.ts';
import { CoachStopsTable } from './CoachStops.tsx';

const SEASON_COLUMNS: Column<CoachSeasonLine>[] = [
  { key: 'year', label: 'Year', render: (s) => <strong className="num">{s.year}</strong>, sort: (s) => s.year },
  { key: 'school', label: 'School', render: (s) => <ProgramLink id={s.program_id}>{s.school}</ProgramLink>, sort: (s) => s.school },
  { key: 'wl', label: 'W-L', align: 'right', render: (s) => <span className="num">{`${s.w}-${s.l}`}</span>, sort: (s) => s.w },
  { key: 'net', label: 'NET', align: 'right', render: (s) => <span className="num">{s.net ?? '—'}</span>, sort: (s) => (s.net === null ? -1e9 : -s.net) },
  { key: 'finish', label: 'Finish', render: (s) => finishText(s.finish) },
  { key: 'fired', label: '', render: (s) => (s.fired ? <span className="bad">Fired</span> : null) },
];

export function CoachHistoryDialog({ id, onClose }: { id: number; onClose: () => void }) {
  const history = useViewData(() => commandClient.coachHistory(id), [], { scope: String(id) });
  const coach = history.data;
  return (
    <Modal label={coach ? coach.name : 'Coach'} onClose={onClose} className="coach-history">
      {coach ? <CoachHistoryBody coach={coach} /> : <LoadFailed error={history.error} retry={history.reload} />}
    </Modal>
  );
}

function CoachHistoryBody({ coach }: { coach: CoachHistory }) {
  const t = stopTotals(coach.stops);
  return (
    <>
      <div className="coach-history-head">
        <h2>Coach {coach.name}</h2>
        <p className="muted">
          {coach.retired ? (
            'Retired'
          ) : coach.program_id === null || coach.school === null ? (
            'Unemployed'
          ) : (
            <ProgramLink id={coach.program_id}>{coach.school}</ProgramLink>
          )}
          {coach.yours && ' · You'}
        </p>
      </div>
      <TileGrid columns={4} dense>
        <StatTile label="Record" value={`${t.w}-${t.l}`} sub={winPct(t.w, t.l)} numeric />
        <StatTile label={applyNaming('National Tournaments')} value={t.tournaments} numeric />
        <StatTile label={applyNaming('National Semifinals')} value={t.finalFours} numeric />
        <StatTile label="Titles" value={t.titles} tone={t.titles > 0 ? 'team' : undefined} numeric />
      </TileGrid>
      {coach.seasons.length === 0 ? (
        <EmptyState title="No completed seasons" />
      ) : (
        <>
          <Section label="Stops">
            <CoachStopsTable stops={coach.stops} />
          </Section>
          <Section label="Seasons">
            <DataTable compact columns={SEASON_COLUMNS} rows={coach.seasons} rowKey={(s) => s.year} />
          </Section>
        </>
      )}
      {coach.honors.length > 0 && (
        <Section label="Honors" count={coach.honors.length}>
          <ul className="coach-honors">
            {coach.honors.map((h) => (
              <li key={`${h.year}-${h.conference ?? ''}`}>
                <span className="num faint">{h.year}</span>
                <span>{applyNaming(`${h.conference ?? 'National'} Coach of the Year`)}</span>
                <ProgramLink id={h.program_id}>{h.school}</ProgramLink>
              </li>
            ))}
          </ul>
        </Section>
      )}
    </>
  );
}
