// The player's career: his season lines in one of the stat groups with a Career total, or his
// ratings through the years with the change from first to last.
import { useState } from 'react';

import type { PlayerProfile } from '../../api/players.ts';
import {
  DataTable,
  Delta,
  EmptyState,
  ProgramLink,
  Rating,
  RATING_SHORT_LABELS,
  Section,
  SegmentedControl,
  type Column,
  type SortState,
} from '../../kit/index.ts';
import { STAT_GROUPS } from '../team/stat-formulas.ts';
import { statColumns, type StatGroup } from '../team/stat-columns.tsx';
import { careerRows, historyRows, pinLast, pinLastText, type CareerRow, type HistoryRow } from './career-rows.ts';

type CareerMode = StatGroup | 'ratings';

const MODES: ReadonlyArray<{ value: CareerMode; label: string }> = [...STAT_GROUPS, { value: 'ratings', label: 'Ratings' }];

export function PlayerCareer({ profile: p }: { profile: PlayerProfile }) {
  const [mode, setMode] = useState<CareerMode>('per_game');
  return (
    <Section label="Career" actions={<SegmentedControl label="Career stats" options={MODES} value={mode} onChange={setMode} size="sm" />}>
      {mode === 'ratings' ? <RatingHistory profile={p} /> : <CareerStats key={mode} group={mode} profile={p} />}
    </Section>
  );
}

const isCareer = (r: CareerRow) => r.career;

function CareerStats({ group, profile }: { group: StatGroup; profile: PlayerProfile }) {
  // The Career row stays at the bottom, so each sort value depends on the direction shown.
  const [sort, setSort] = useState<SortState | null>(null);
  if (profile.seasons.length === 0) return <EmptyState title="No college games yet" />;
  const desc = sort?.desc ?? false;
  const columns: Column<CareerRow>[] = [
    {
      key: 'year',
      label: 'Year',
      render: (r) => <strong>{r.career ? 'Career' : r.year}</strong>,
      sort: pinLast((r) => r.year, isCareer, desc),
    },
    {
      key: 'school',
      label: 'School',
      render: (r) => (r.programId !== null ? <ProgramLink id={r.programId}>{r.school}</ProgramLink> : r.school),
      sort: pinLastText((r) => r.school, isCareer, desc),
    },
    {
      key: 'class',
      label: 'Yr',
      render: (r) => <span className="muted">{r.class ?? ''}</span>,
      sort: pinLastText((r) => r.class, isCareer, desc),
    },
    ...statColumns<CareerRow>(group, (r) => r.stats, { player: false }).map((c) =>
      c.sort ? { ...c, sort: pinLast(c.sort, isCareer, desc) } : c,
    ),
  ];
  return (
    <DataTable
      columns={columns}
      rows={careerRows(profile.seasons)}
      rowKey={(r) => r.key}
      rowClass={(r) => (r.career ? 'total-row' : undefined)}
      onSortChange={setSort}
      compact
      className="profile-career"
    />
  );
}

const ratingCell = (r: HistoryRow, value: number | null | undefined) => {
  if (r.change) return value === null || value === undefined ? null : <Delta value={value} />;
  return <Rating value={value} />;
};

function RatingHistory({ profile }: { profile: PlayerProfile }) {
  if (profile.rating_history.length === 0) return <EmptyState title="No rating history" />;
  const columns: Column<HistoryRow>[] = [
    { key: 'year', label: 'Year', render: (r) => (r.change ? <strong>Change</strong> : r.year) },
    { key: 'class', label: 'Yr', render: (r) => <span className="muted">{r.class}</span> },
    { key: 'ovr', label: 'OVR', align: 'center', render: (r) => ratingCell(r, r.ovr) },
    ...RATING_SHORT_LABELS.map(
      (label, i): Column<HistoryRow> => ({ key: `r${i}`, label, align: 'center', render: (r) => ratingCell(r, r.ratings[i]) }),
    ),
  ];
  return (
    <DataTable
      columns={columns}
      rows={historyRows(profile.rating_history)}
      rowKey={(r) => r.key}
      rowClass={(r) => (r.change ? 'total-row' : undefined)}
      compact
      className="profile-history"
    />
  );
}
