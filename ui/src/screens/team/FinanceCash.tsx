// The cash panel: the last books' net with its lines, and the reserves with what the proposed
// split, the projects and a previewed build take from them.
import type { Budget, BudgetView } from '../../api/index.ts';
import { Delta, formatMoney, MINUS } from '../../kit/index.ts';
import { cashBar, costsOf, netOf, payroll, revenueOf, type Split } from './finances-model.ts';
import type { FacilityPreview } from './FinanceFacilities.tsx';

const SEGMENT_COLORS: Readonly<Record<string, string>> = {
  development: 'var(--series-1)',
  recruiting: 'var(--series-2)',
  projects: 'var(--series-3)',
};

function Line({ label, value, change, invert }: { label: string; value: number; change: number | null; invert?: boolean }) {
  return (
    <div className="budget-line">
      <span className="muted">{label}</span>
      <span className="num">{formatMoney(value)}</span>
      <span>{change !== null && change !== 0 && <Delta value={change} asMoney invert={invert} />}</span>
    </div>
  );
}

export function FinanceCash({ page, books, split, preview }: { page: BudgetView; books: Budget; split: Split; preview: FacilityPreview | null }) {
  const prev = page.previous;
  const net = netOf(books);
  const pay = payroll(page.staff);
  const bar = cashBar(page, split, preview);
  const part = (amount: number) => `${(amount / bar.scale) * 100}%`;
  return (
    <section className="budget-cash card">
      <div className="budget-books">
        <span className="eyebrow">{books.year} books</span>
        <div className="budget-net-row">
          <span className={`budget-net num ${net < 0 ? 'bad' : 'good'}`}>{formatMoney(net, { sign: true })}</span>
          {prev && <Delta value={net - netOf(prev)} asMoney />}
        </div>
        <Line label="Revenue" value={revenueOf(books)} change={prev ? revenueOf(books) - revenueOf(prev) : null} />
        <Line label="Fixed costs" value={costsOf(books)} change={prev ? costsOf(books) - costsOf(prev) : null} invert />
        <Line label="Payroll next season" value={pay} change={pay !== books.salaries ? pay - books.salaries : null} invert />
      </div>
      <div className="budget-reserves">
        <div className="budget-reserve-figures">
          <div>
            <span className="eyebrow">Reserves</span>
            <span className="budget-after">
              <span className="budget-remaining num">{formatMoney(bar.afterBooks)}</span>
              <span className="muted"> after the books</span>
            </span>
          </div>
          <div className="al-right">
            <span className="eyebrow">{preview ? 'Left if built' : 'Left'}</span>
            <span className={`budget-remaining num${bar.left < 0 ? ' bad' : ''}`}>{formatMoney(bar.left)}</span>
          </div>
        </div>
        <div className="budget-bar" role="img" aria-label={`${formatMoney(bar.afterBooks)} reserves, ${formatMoney(bar.left)} left`}>
          {bar.segments.map((s) => (
            <span
              key={s.key}
              className={s.pending ? 'budget-seg budget-pending' : 'budget-seg'}
              style={{ width: part(s.amount), background: SEGMENT_COLORS[s.key] }}
              title={`${s.label} ${formatMoney(s.amount)}`}
            />
          ))}
          {bar.left > 0 && <span className="budget-seg left" style={{ width: part(bar.left) }} />}
        </div>
        <div className="budget-legend">
          {bar.segments.map((s) => (
            <span key={s.key}>
              <span className={s.pending ? 'budget-key budget-pending' : 'budget-key'} style={{ background: SEGMENT_COLORS[s.key] }} />
              {s.label} <span className="num">{`${MINUS}${formatMoney(s.amount)}`}</span>
            </span>
          ))}
          <span>
            <span className="budget-key left" />
            Left <span className="num">{formatMoney(bar.left)}</span>
          </span>
        </div>
      </div>
    </section>
  );
}
