// A program's honours: the trophy case of everything it has won, then the honours themselves,
// national ones or all.
import { useState } from 'react';

import { commandClient } from '../../api/index.ts';
import type { AwardEntry } from '../../api/history.ts';
import { DataTable, EmptyState, Icon, LoadFailed, Section, SegmentedControl, useViewData, type Column } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { honorText, isOfTheYear, trophyCase } from './program-history.ts';

const COLUMNS: Column<AwardEntry>[] = [
  { key: 'year', label: 'Year', width: 60, render: (h) => <span className="num">{h.year}</span> },
  { key: 'honor', label: 'Honor', render: (h) => (isOfTheYear(h.kind) ? <strong>{honorText(h)}</strong> : honorText(h)) },
  { key: 'player', label: 'Player', render: (h) => <PlayerLink id={h.player_id}>{h.name}</PlayerLink>, sort: (h) => h.name },
  { key: 'pos', label: 'Pos', width: 52, render: (h) => h.slot ?? h.position },
  { key: 'yr', label: 'Yr', width: 44, render: (h) => <span className="muted">{h.class}</span> },
  { key: 'line', label: 'Season', hide: 1, render: (h) => <span className="muted num">{h.line}</span> },
];

type Scope = 'national' | 'all';

export function ProgramHonors({ programId, version }: { programId: number; version: number }) {
  const [scope, setScope] = useState<Scope>('national');
  const honors = useViewData(() => commandClient.programHonors(programId), [], { scope: `${programId}:${version}` });
  const all = honors.data;
  if (!all) return <LoadFailed error={honors.error} retry={honors.reload} />;
  const listed = [...(scope === 'national' ? all.filter((h) => h.conference_id === null) : all)].sort((a, b) => b.year - a.year);
  return (
    <Section
      label="Honors"
      count={listed.length}
      actions={
        <SegmentedControl
          label="Honors scope"
          size="sm"
          options={[
            { value: 'national', label: 'National' },
            { value: 'all', label: 'All' },
          ]}
          value={scope}
          onChange={setScope}
        />
      }
    >
      <div className="trophy-case">
        <span className="eyebrow">All-time honors</span>
        <ul aria-label="All-time honors by award">
          {trophyCase(all).map((t) => (
            <li key={t.label} className={t.count === 0 ? 'trophy none' : 'trophy'} aria-label={`${t.count} ${t.label} honors`}>
              <Icon name="trophy" size={16} />
              <span className="trophy-label">{t.label}</span>
              <span className="num trophy-count">x{t.count}</span>
            </li>
          ))}
        </ul>
      </div>
      {listed.length === 0 ? (
        <EmptyState title={scope === 'national' ? 'No national honors yet' : 'No honors yet'} />
      ) : (
        <DataTable
          className="program-honors"
          compact
          columns={COLUMNS}
          rows={listed}
          rowKey={(h) => `${h.year}-${h.kind}-${h.conference_id ?? 'n'}-${h.slot ?? ''}-${h.player_id}`}
        />
      )}
    </Section>
  );
}
