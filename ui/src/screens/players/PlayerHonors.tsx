// The player's honours: one row per kind of award, one column per year of his career.
import type { PlayerProfile } from '../../api/players.ts';
import { DataTable, Section, type Column } from '../../kit/index.ts';
import { honorTable, type HonorRow } from './honours.ts';

export function PlayerHonors({ profile: p }: { profile: PlayerProfile }) {
  if (p.honors.length === 0) return null;
  const table = honorTable(p.honors, p.seasons);
  const columns: Column<HonorRow>[] = [
    { key: 'award', label: 'Award', render: (r) => r.label },
    ...table.years.map(
      (y): Column<HonorRow> => ({
        key: String(y.year),
        label: y.heading,
        align: 'center',
        render: (r) => {
          const cell = r.cells.get(y.year);
          if (!cell) return null;
          return (
            <span className="honor-cell" title={cell.tooltip}>
              {cell.parts.map((part, i) => (
                <span key={i}>
                  {i > 0 && ' · '}
                  {part.national ? <strong>{part.text}</strong> : part.text}
                </span>
              ))}
            </span>
          );
        },
      }),
    ),
  ];
  return (
    <Section label="Honors" count={p.honors.length}>
      <DataTable columns={columns} rows={table.rows} rowKey={(r) => r.kind} compact className="profile-honors" />
    </Section>
  );
}
