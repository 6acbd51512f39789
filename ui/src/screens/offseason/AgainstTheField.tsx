// How the team ranked in every team statistic, nationally and in its conference, in the three
// groups of the season, the offense and the defense.
import type { TeamRank } from '../../api/index.ts';
import { DataTable, formatOrdinal, formatStat, Section, type Column } from '../../kit/index.ts';
import { rankTone } from './team-review-model.ts';

const GROUPS: ReadonlyArray<{ key: TeamRank['group']; label: string }> = [
  { key: 'season', label: 'Season' },
  { key: 'offense', label: 'Offense' },
  { key: 'defense', label: 'Defense' },
];

const figure = (r: TeamRank, v: number | null) => (v === null ? '--' : formatStat(r.kind, v));

// The header tooltips name the field's size, which is the same on every row of a group.
function columns(rows: readonly TeamRank[]): Column<TeamRank>[] {
  const first = rows[0];
  return [
    { key: 'stat', label: 'Stat', render: (r) => <span title={r.title}>{r.label}</span> },
    { key: 'team', label: 'Team', align: 'right', render: (r) => <span className="num">{figure(r, r.value)}</span> },
    { key: 'lg', label: 'Lg', align: 'right', title: 'Average across every program', render: (r) => <span className="num faint">{figure(r, r.league)}</span> },
    {
      key: 'nat',
      label: 'Nat',
      align: 'right',
      title: `National rank, of ${first?.teams ?? 0}`,
      render: (r) => <span className={`num ${rankTone(r.national, r.teams) ?? ''}`}>{formatOrdinal(r.national)}</span>,
    },
    {
      key: 'conf',
      label: 'Conf',
      align: 'right',
      title: `Conference rank, of ${first?.conference_teams ?? 0}`,
      render: (r) => <span className={`num ${rankTone(r.conference, r.conference_teams) ?? ''}`}>{formatOrdinal(r.conference)}</span>,
    },
  ];
}

export function AgainstTheField({ ranks }: { ranks: readonly TeamRank[] }) {
  return (
    <Section label="Against the field">
      <div className="team-ranks">
        {GROUPS.map((g) => {
          const rows = ranks.filter((r) => r.group === g.key);
          if (rows.length === 0) return null;
          return (
            <div key={g.key} className="team-rank-group" data-group={g.key}>
              <span className="eyebrow">{g.label}</span>
              <DataTable compact columns={columns(rows)} rows={rows} rowKey={(r) => r.key} />
            </div>
          );
        })}
      </div>
    </Section>
  );
}
