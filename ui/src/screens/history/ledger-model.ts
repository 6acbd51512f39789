// The league ledger's filters: a school's name and a conference.
import type { LedgerRow } from '../../api/history.ts';
import type { RecordsMeta } from '../../api/index.ts';

const collator = new Intl.Collator(undefined, { numeric: true });

export function ledgerRows(rows: readonly LedgerRow[], query: string, conference: string): LedgerRow[] {
  const q = query.trim().toLowerCase();
  return rows.filter((r) => (conference === '' || r.conference === conference) && (q === '' || r.school.toLowerCase().includes(q)));
}

// Every conference in the ledger, numbers in numeric order, named from the meta where it knows
// the abbreviation.
export function ledgerConferences(rows: readonly LedgerRow[], meta: Pick<RecordsMeta, 'conferences'>): { value: string; label: string }[] {
  const abbrevs = [...new Set(rows.map((r) => r.conference))].sort(collator.compare);
  return abbrevs.map((a) => ({ value: a, label: meta.conferences.find((c) => c.abbrev === a)?.name ?? a }));
}
