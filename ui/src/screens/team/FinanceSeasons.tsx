// The money by season: revenue against costs, or the reserves, charted; then this season's
// revenue and cost lines against the season before.
import { useState } from 'react';

import type { Budget, BudgetView } from '../../api/index.ts';
import { DataTable, Delta, formatMoney, Money, Section, SegmentedControl, StackedBarChart, TrendChart, type Column } from '../../kit/index.ts';
import { COST_LINES, COST_SERIES, moneyTicks, netOf, REVENUE_LINES, REVENUE_SERIES, seasonBars, seasonLabel, tickLabel } from './finances-model.ts';

type ChartKind = 'revenue' | 'reserves';

const REVENUE_COLORS = ['var(--series-1)', 'var(--series-2)', 'var(--series-3)', 'var(--series-neutral)'];
const COST_COLORS = ['var(--cost-1)', 'var(--cost-2)', 'var(--cost-3)', 'var(--cost-4)', 'var(--cost-5)', 'var(--cost-6)'];

function SeasonCharts({ page }: { page: BudgetView }) {
  const [chart, setChart] = useState<ChartKind>('revenue');
  const money = (v: number) => formatMoney(v);
  let body;
  if (chart === 'revenue') {
    const { bars, exitFee, ticks } = seasonBars(page.history);
    body = (
      <StackedBarChart
        name="Revenue"
        height={320}
        series={REVENUE_SERIES.map((name, i) => ({ name, color: REVENUE_COLORS[i]! }))}
        negatives={COST_SERIES.slice(0, exitFee ? 6 : 5).map((name, i) => ({ name, color: COST_COLORS[i]! }))}
        negativeName="Fixed costs"
        points={bars}
        ticks={ticks}
        format={money}
        tickFormat={tickLabel}
      />
    );
  } else {
    const values = page.history.map((b) => b.reserves);
    const ticks = moneyTicks(Math.max(0, ...values), false);
    body = (
      <TrendChart
        name="Reserves"
        height={240}
        points={page.history.map((b) => ({ label: seasonLabel(b.year), value: b.reserves, note: `${formatMoney(netOf(b), { sign: true })} net` }))}
        domain={[Math.min(0, ...values), ticks[ticks.length - 1]!]}
        ticks={ticks}
        format={money}
        tickFormat={tickLabel}
      />
    );
  }
  return (
    <Section
      label="By season"
      actions={
        <SegmentedControl<ChartKind>
          label="Chart"
          size="sm"
          options={[
            { value: 'revenue', label: 'Revenue and costs' },
            { value: 'reserves', label: 'Reserves' },
          ]}
          value={chart}
          onChange={setChart}
        />
      }
    >
      {body}
    </Section>
  );
}

interface LineRow {
  key: keyof Budget;
  label: string;
  now: number;
  before: number | null;
}

function LinesTable({ books, prev, lines, costs }: { books: Budget; prev: Budget | null; lines: ReadonlyArray<readonly [keyof Budget, string]>; costs: boolean }) {
  const rows: LineRow[] = lines
    .filter(([key]) => key !== 'exit_fee' || books.exit_fee > 0 || (prev?.exit_fee ?? 0) > 0)
    .map(([key, label]) => ({ key, label, now: books[key] as number, before: prev ? (prev[key] as number) : null }));
  const columns: Column<LineRow>[] = [
    { key: 'line', label: costs ? 'Cost' : 'Source', render: (r) => r.label },
    { key: 'now', label: String(books.year), align: 'right', render: (r) => <Money value={r.now} /> },
    ...(prev
      ? [{ key: 'change', label: 'Change', align: 'right' as const, render: (r: LineRow) => <Delta value={r.now - (r.before ?? 0)} asMoney invert={costs} /> }]
      : []),
  ];
  return <DataTable compact columns={columns} rows={rows} rowKey={(r) => r.key} />;
}

export function FinanceSeasons({ page, books }: { page: BudgetView; books: Budget }) {
  return (
    <>
      <SeasonCharts page={page} />
      <div className="budget">
        <Section label="Revenue">
          <LinesTable books={books} prev={page.previous} lines={REVENUE_LINES} costs={false} />
          {page.grant !== null && (
            <p className="muted budget-grant">{page.grant > 0 ? `University grant ${formatMoney(page.grant)} next season.` : 'University grant ended.'}</p>
          )}
        </Section>
        <Section label="Fixed costs">
          <LinesTable books={books} prev={page.previous} lines={COST_LINES} costs />
        </Section>
      </div>
    </>
  );
}
