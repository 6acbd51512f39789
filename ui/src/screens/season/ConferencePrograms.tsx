// Every member program of the conference, searchable, with its location, roster strength,
// prestige and records.
import { useState } from 'react';

import { DataTable, displayRating, EmptyState, ProgramLink, SearchInput, type Column } from '../../kit/index.ts';
import { countText, NET_SORT, searchMembers, type Member } from './conference-model.ts';
import { locationText } from './program-model.ts';

const COLUMNS: Column<Member>[] = [
  {
    key: 'program',
    label: 'Program',
    render: ({ program: p }) => (
      <span>
        <strong>
          <ProgramLink id={p.id}>{p.school}</ProgramLink>
        </strong>{' '}
        <span className="muted">{p.nickname}</span>
      </span>
    ),
    sort: (m) => m.program.school,
  },
  { key: 'loc', label: 'Location', hide: 2, render: (m) => <span className="muted">{locationText(m.program.city, m.program.state)}</span>, sort: (m) => locationText(m.program.city, m.program.state) },
  { key: 'ovr', label: 'OVR', title: 'Mean roster overall rating', align: 'right', render: (m) => <span className="num">{displayRating(m.program.team_ovr)}</span>, sort: (m) => m.program.team_ovr },
  { key: 'prestige', label: 'Prestige', align: 'right', render: (m) => <span className="num">{m.program.prestige}</span>, sort: (m) => m.program.prestige },
  { key: 'wl', label: 'W-L', title: 'Overall record', align: 'right', render: (m) => <span className="num">{`${m.row.w}-${m.row.l}`}</span>, sort: (m) => m.row.w - m.row.l },
  { key: 'conf', label: 'Conf', title: 'Conference record', align: 'right', render: (m) => <span className="num">{`${m.row.conf_w}-${m.row.conf_l}`}</span>, sort: (m) => m.row.conf_w - m.row.conf_l },
  // The best rank comes first on the first press; unranked programs sort last either way.
  { key: 'net', label: 'NET', align: 'right', render: (m) => <span className="num">{m.row.net_rank ?? '—'}</span>, ...NET_SORT },
];

export function ConferencePrograms({ list, userProgram }: { list: Member[]; userProgram: number }) {
  const [query, setQuery] = useState('');
  const found = searchMembers(list, query);
  return (
    <div className="conference-programs">
      <div className="conference-toolbar">
        <SearchInput value={query} onChange={setQuery} placeholder="Find a program" width={240} />
        <span className="muted num">{countText(found.length, 'program', 'programs')}</span>
      </div>
      {found.length === 0 ? (
        <EmptyState title="No matching programs" />
      ) : (
        <DataTable
          className="conference-programs-table"
          compact
          columns={COLUMNS}
          rows={found}
          rowKey={(m) => m.program.id}
          selectedKey={userProgram}
          defaultSort={{ key: 'program', desc: false }}
        />
      )}
    </div>
  );
}
