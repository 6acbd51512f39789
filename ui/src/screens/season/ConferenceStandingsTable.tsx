// A conference's standings: conference and overall records, games behind the leader, NET rank,
// and the places that go up or down a tier marked.
import type { ConferenceStandings, StandingsRow } from '../../api/index.ts';
import { DataTable, ProgramLink, type Column } from '../../kit/index.ts';
import { gamesBehind, gamesBehindText, winPct, zone } from './conference-model.ts';

function columns(leader: StandingsRow | undefined): Column<StandingsRow>[] {
  return [
    {
      key: 'team',
      label: 'Team',
      render: (r) => (
        <strong>
          <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
        </strong>
      ),
    },
    { key: 'conf', label: 'Conf', title: 'Conference record', align: 'right', render: (r) => <span className="num">{`${r.conf_w}-${r.conf_l}`}</span> },
    { key: 'cpct', label: 'Pct', title: 'Conference win pct', align: 'right', render: (r) => <span className="num muted">{winPct(r.conf_w, r.conf_l)}</span> },
    {
      key: 'gb',
      label: 'GB',
      title: 'Games behind',
      align: 'right',
      render: (r) => <span className="num">{leader ? gamesBehindText(gamesBehind(leader, r)) : '—'}</span>,
    },
    { key: 'wl', label: 'W-L', title: 'Overall record', align: 'right', render: (r) => <span className="num">{`${r.w}-${r.l}`}</span> },
    { key: 'pct', label: 'Pct', title: 'Overall win pct', align: 'right', render: (r) => <span className="num muted">{winPct(r.w, r.l)}</span> },
    { key: 'net', label: 'NET', title: 'National NET rank', align: 'right', render: (r) => <span className="num">{r.net_rank ?? '—'}</span> },
  ];
}

export function ConferenceStandingsTable({ entry, userProgram }: { entry: ConferenceStandings; userProgram: number }) {
  const place = new Map(entry.rows.map((r, i) => [r.program_id, i + 1]));
  return (
    <DataTable
      className="conference-standings"
      compact
      columns={columns(entry.rows[0])}
      rows={entry.rows}
      rowKey={(r) => r.program_id}
      selectedKey={userProgram}
      rowClass={(r) => {
        const z = zone(place.get(r.program_id)!, entry.rows.length, entry.up, entry.down);
        return z ? `zone-${z}` : undefined;
      }}
    />
  );
}
