// The programs a coach has led, as the career page and the coach dialog list them.
import type { CareerStop } from '../../api/index.ts';
import { DataTable, Delta, EN_DASH, namedTexts, ProgramLink, type Column } from '../../kit/index.ts';
import { DEPARTURE_LABELS } from '../../shell/mandate-labels.ts';
import { winPct } from './coach-career.ts';

const HEADS = namedTexts({ semis: 'National Semifinals', tourney: 'National Tournament appearances' });

const COLUMNS: Column<CareerStop>[] = [
  {
    key: 'school',
    label: 'School',
    render: (s) => (
      <strong>
        <ProgramLink id={s.program_id}>{s.school}</ProgramLink>
      </strong>
    ),
    sort: (s) => s.school,
  },
  { key: 'years', label: 'Years', render: (s) => <span className="num">{`${s.first}${EN_DASH}${s.last ?? ''}`}</span>, sort: (s) => s.first },
  { key: 'wl', label: 'W-L', align: 'right', render: (s) => <span className="num">{`${s.w}-${s.l}`}</span>, sort: (s) => s.w },
  { key: 'pct', label: 'Pct', align: 'right', render: (s) => <span className="num">{winPct(s.w, s.l)}</span>, sort: (s) => s.w / Math.max(1, s.w + s.l) },
  { key: 'tourney', label: 'Tourney', title: HEADS.tourney, align: 'right', render: (s) => <span className="num">{s.tournaments}</span>, sort: (s) => s.tournaments },
  { key: 'semis', label: HEADS.semis, align: 'right', render: (s) => <span className="num">{s.final_fours}</span>, sort: (s) => s.final_fours },
  {
    key: 'titles',
    label: 'Titles',
    align: 'right',
    render: (s) => <span className={s.titles > 0 ? 'num good' : 'num'}>{s.titles}</span>,
    sort: (s) => s.titles,
  },
  {
    key: 'prestige',
    label: 'Prestige',
    align: 'right',
    render: (s) => (
      <span className="num">
        {s.prestige_start} → {s.prestige_end} <Delta value={s.prestige_end - s.prestige_start} />
      </span>
    ),
    sort: (s) => s.prestige_end,
  },
  {
    key: 'ended',
    label: 'Ended',
    render: (s) =>
      s.ended === null ? <span className="faint">Current</span> : <span className={s.ended === 'fired' ? 'bad' : undefined}>{DEPARTURE_LABELS[s.ended]}</span>,
    sort: (s) => s.ended ?? '',
  },
];

export function CoachStopsTable({ stops }: { stops: readonly CareerStop[] }) {
  return <DataTable className="coach-stops" compact columns={COLUMNS} rows={stops} rowKey={(s) => `${s.program_id}-${s.first}`} />;
}
