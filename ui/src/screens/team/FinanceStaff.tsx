// The coaching staff and the coach market: what the staff gives each week and preseason, each
// coach's ratings and salary, and in the budget phase hiring and releasing assistants.
import { useState } from 'react';

import { commandClient, type BudgetView, type StaffCoach } from '../../api/index.ts';
import {
  Button,
  ConfirmButton,
  DataTable,
  Delta,
  formatMoney,
  Loaded,
  Money,
  Rating,
  SegmentedControl,
  Section,
  StatTile,
  TileGrid,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import type { FinanceActions } from './FinancesPage.tsx';
import { assistants, countText, MAX_ASSISTANTS, marketShown, payroll } from './finances-model.ts';

type StaffTab = 'staff' | 'market';

function coachColumns(market: boolean, editable: boolean, actions: FinanceActions, full: boolean): Column<StaffCoach>[] {
  const cols: Column<StaffCoach>[] = [
    {
      key: 'coach',
      label: 'Coach',
      render: (c) => (
        <div className="cell-name">
          <strong className="name">{c.name}</strong>
          <span className="sub">{c.role === 'head' ? 'Head coach' : 'Assistant'}</span>
        </div>
      ),
      sort: (c) => c.name,
    },
    { key: 'rec', label: 'Rec', title: 'Recruiting', align: 'right', render: (c) => <Rating value={c.recruiting} raw />, sort: (c) => c.recruiting },
    { key: 'sco', label: 'Sco', title: 'Scouting', align: 'right', render: (c) => <Rating value={c.scouting} raw />, sort: (c) => c.scouting },
    { key: 'dev', label: 'Dev', title: 'Development', align: 'right', render: (c) => <Rating value={c.development} raw />, sort: (c) => c.development },
    { key: 'pitches', label: 'Pitches', title: 'Pitches a week', align: 'right', hide: 2, render: (c) => <span className="num">{c.pitches}</span>, sort: (c) => c.pitches },
    { key: 'scouts', label: 'Scouts', title: 'Scoutings a week', align: 'right', hide: 2, render: (c) => <span className="num">{c.scouts}</span>, sort: (c) => c.scouts },
    { key: 'picks', label: 'Picks', title: 'Preseason training picks', align: 'right', hide: 1, render: (c) => <span className="num">{c.picks}</span>, sort: (c) => c.picks },
    {
      key: 'staffdev',
      label: 'Staff Dev',
      title: market ? 'Staff development rating if hired' : 'Staff development rating if released',
      align: 'right',
      render: (c) => (c.dev_change !== 0 ? <Delta value={c.dev_change} /> : <span className="muted">—</span>),
      sort: (c) => c.dev_change,
    },
    { key: 'salary', label: 'Salary', align: 'right', render: (c) => (c.salary > 0 ? <Money value={c.salary} /> : <span className="muted">—</span>), sort: (c) => c.salary },
  ];
  if (!editable) return cols;
  const busy = actions.running !== null;
  cols.push({
    key: 'act',
    label: '',
    align: 'right',
    render: (c) =>
      market ? (
        <Button size="sm" disabled={busy || full} busy={actions.running === `hire:${c.id}`} title={full ? 'Staff full' : undefined} onClick={() => actions.hire(c)}>
          Hire
        </Button>
      ) : c.role === 'assistant' ? (
        <ConfirmButton
          variant="quiet"
          size="sm"
          confirmVariant="danger"
          confirm={`Release ${c.name}`}
          disabled={busy}
          busy={actions.running === `release:${c.id}`}
          onConfirm={() => actions.release(c)}
        >
          Release
        </ConfirmButton>
      ) : null,
  });
  return cols;
}

export function FinanceStaff({ page, editable, actions, marketVersion }: { page: BudgetView; editable: boolean; actions: FinanceActions; marketVersion: number }) {
  const [tab, setTab] = useState<StaffTab>('staff');
  // Asked the first time the market is shown, and again after each hire or release, which
  // drops the market read before.
  const [marketAsked, setMarketAsked] = useState(false);
  if (tab === 'market' && !marketAsked) setMarketAsked(true);
  // Each visit of the tab asks again: a kept answer costs nothing, a failed one is tried anew.
  const market = useViewData(marketAsked ? commandClient.coachMarket : null, [tab], { scope: String(marketVersion) });

  const staff = page.staff;
  const count = assistants(staff);
  const full = count >= MAX_ASSISTANTS;
  const pitches = staff.reduce((a, c) => a + c.pitches, 0);
  const scouts = staff.reduce((a, c) => a + c.scouts, 0);
  const picks = staff.reduce((a, c) => a + c.picks, 0);
  const open = MAX_ASSISTANTS - count;
  const columns = coachColumns(tab === 'market', editable, actions, full);

  return (
    <Section
      label="Staff"
      actions={
        <SegmentedControl<StaffTab>
          label="Staff view"
          size="sm"
          options={[
            { value: 'staff', label: 'Your staff', count: staff.length },
            { value: 'market', label: 'Market' },
          ]}
          value={tab}
          onChange={setTab}
        />
      }
    >
      <TileGrid columns={5} minWidth={180} dense>
        <StatTile label="Payroll" value={formatMoney(payroll(staff))} sub={`${count} of ${MAX_ASSISTANTS} assistants`} numeric />
        <StatTile label="Development" value={page.staff_development} rating={page.staff_development - 19} numeric />
        <StatTile label="Pitches a week" value={pitches + page.bonus_pitches} sub={page.bonus_pitches > 0 ? `${page.bonus_pitches} from budget` : undefined} numeric />
        <StatTile label="Scouting a week" value={scouts + page.bonus_scouts} sub={page.bonus_scouts > 0 ? `${page.bonus_scouts} from budget` : undefined} numeric />
        <StatTile label="Training picks" value={picks} sub="Each preseason" numeric />
      </TileGrid>
      {tab === 'staff' ? (
        <>
          <DataTable className="staff-table" compact columns={columns} rows={staff} rowKey={(c) => c.id} />
          {open > 0 && (
            <div className="staff-open">
              <span className="muted">{countText(open, 'open spot', 'open spots')}</span>
              {editable && (
                <Button variant="quiet" size="sm" onClick={() => setTab('market')}>
                  Market
                </Button>
              )}
            </div>
          )}
        </>
      ) : (
        <Loaded state={market} rows={4}>
          {(coaches) => <DataTable className="staff-table market" compact columns={columns} rows={marketShown(coaches)} rowKey={(c) => c.id} />}
        </Loaded>
      )}
    </Section>
  );
}
