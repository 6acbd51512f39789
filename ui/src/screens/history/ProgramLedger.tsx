// Every program's all-time record: titles, finals, semifinals, tournaments, conference titles,
// its best finish and its prestige against its first season.
import { useState } from 'react';

import { commandClient } from '../../api/index.ts';
import type { LedgerRow } from '../../api/history.ts';
import type { RecordsMeta } from '../../api/index.ts';
import {
  applyNaming,
  ConferenceLink,
  DataTable,
  Delta,
  EmptyState,
  FINISH_ORDER,
  LoadFailed,
  namedTexts,
  ProgramLink,
  SearchInput,
  Select,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import { finishText, plural } from './coach-career.ts';
import { ledgerConferences, ledgerRows } from './ledger-model.ts';

const TIPS = namedTexts({
  finals: 'Title Game appearances',
  semis: 'National Semifinals trips',
  tourney: 'National tournament appearances',
  tourneyHead: 'National Tournament',
});

const count = (n: number) => <span className="num">{n}</span>;
// A program without a title is the rule, so its zero recedes; the other counts read plainly.
const titles = (n: number) => <span className={n === 0 ? 'num faint' : 'num'}>{n}</span>;
const finishRank = (f: string) => FINISH_ORDER.indexOf(f as (typeof FINISH_ORDER)[number]);

const COLUMNS: Column<LedgerRow>[] = [
  {
    key: 'school',
    label: 'School',
    render: (r) => (
      <strong>
        <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
      </strong>
    ),
    sort: (r) => r.school,
  },
  { key: 'conference', label: 'Conference', render: (r) => <span className="muted"><ConferenceLink conference={r.conference} /></span>, sort: (r) => r.conference },
  { key: 'wl', label: 'W-L', title: 'All-time record', align: 'right', render: (r) => <span className="num">{`${r.w}-${r.l}`}</span>, sort: (r) => r.w },
  { key: 'pct', label: 'Pct', align: 'right', render: (r) => <span className="num">{(r.w / Math.max(1, r.w + r.l)).toFixed(3).replace(/^0/, '')}</span>, sort: (r) => r.w / Math.max(1, r.w + r.l) },
  { key: 'titles', label: 'Titles', title: 'National titles', align: 'right', render: (r) => titles(r.titles), sort: (r) => r.titles },
  { key: 'finals', label: 'Finals', title: TIPS.finals, align: 'right', hide: 2, render: (r) => count(r.finals), sort: (r) => r.finals },
  { key: 'sf', label: 'SF', title: TIPS.semis, align: 'right', render: (r) => count(r.final_fours), sort: (r) => r.final_fours },
  { key: 'tourneys', label: TIPS.tourneyHead, title: TIPS.tourney, align: 'right', width: 96, render: (r) => count(r.tourneys), sort: (r) => r.tourneys },
  { key: 'reg', label: 'Reg', group: 'Conf titles', title: 'Regular-season conference titles', align: 'right', hide: 1, render: (r) => count(r.conf_titles), sort: (r) => r.conf_titles },
  { key: 'tourn', label: 'Tourn', group: 'Conf titles', title: 'Conference tournament titles', align: 'right', hide: 1, render: (r) => count(r.conf_tourneys), sort: (r) => r.conf_tourneys },
  {
    key: 'best',
    label: 'Best finish',
    hide: 2,
    render: (r) =>
      r.best === 'none' ? (
        '—'
      ) : (
        <span>
          {finishText(r.best)} <span className="faint num">{r.best_year}</span>
        </span>
      ),
    sort: (r) => finishRank(r.best) * 10000 + r.best_year,
  },
  {
    key: 'prestige',
    label: 'Prestige',
    title: 'Now, and the change since the first season',
    align: 'right',
    render: (r) => (
      <span className="num">
        {r.prestige} <Delta value={r.prestige - r.prestige_start} />
      </span>
    ),
    sort: (r) => r.prestige,
  },
];

export function ProgramLedger({ meta, programId, version }: { meta: RecordsMeta; programId: number; version: number }) {
  const ledger = useViewData(() => commandClient.programLedger(), [], { scope: String(version) });
  const [query, setQuery] = useState('');
  const [conference, setConference] = useState('');
  const all = ledger.data;
  if (!all) return <LoadFailed error={ledger.error} retry={ledger.reload} />;
  if (all.length === 0) return <EmptyState title="No completed seasons" />;
  const rows = ledgerRows(all, query, conference);
  const seasons = all[0]?.seasons ?? 0;
  return (
    <div className="ledger stack">
      <div className="toolbar">
        <SearchInput placeholder="School" value={query} onChange={setQuery} width={200} />
        <Select
          label="Conference"
          width={200}
          value={conference}
          options={[{ value: '', label: 'All conferences' }, ...ledgerConferences(all, meta)]}
          onChange={setConference}
        />
        <span className="muted">{`${plural(rows.length, 'program')} · ${plural(seasons, 'season')}`}</span>
      </div>
      {rows.length === 0 ? (
        <EmptyState title="No matching programs" />
      ) : (
        <DataTable
          className="ledger-table"
          compact
          columns={COLUMNS.map((c) => ({ ...c, label: typeof c.label === 'string' ? applyNaming(c.label) : c.label }))}
          rows={rows}
          rowKey={(r) => r.program_id}
          selectedKey={programId}
        />
      )}
    </div>
  );
}
