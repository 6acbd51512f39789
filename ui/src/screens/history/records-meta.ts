// What the record pages can offer (seasons, award years, conferences, programs), loaded once
// per version, and the small lookups every history panel makes in it.
import { commandClient, type RecordScope, type RecordsMeta } from '../../api/index.ts';
import { useViewData } from '../../kit/index.ts';

export function useRecordsMeta(version: number): { meta: RecordsMeta | undefined; error: unknown; retry: () => void } {
  const loaded = useViewData(commandClient.recordsMeta, [version]);
  return { meta: loaded.data, error: loaded.error, retry: loaded.reload };
}

export function conferenceIdByAbbrev(meta: Pick<RecordsMeta, 'conferences'>, abbrev: string | null | undefined): number | null {
  if (!abbrev) return null;
  return meta.conferences.find((c) => c.abbrev === abbrev)?.id ?? null;
}

// Seasons oldest to newest, as the stepper steps through them.
export function seasonItems(years: readonly number[]): number[] {
  return [...years].sort((a, b) => a - b);
}

// The chosen season while it is offered, else the newest; none without seasons.
export function shownSeason(chosen: number | null, years: readonly number[]): number | null {
  if (chosen !== null && years.includes(chosen)) return chosen;
  return years.length > 0 ? Math.max(...years) : null;
}

// A scope as the panel holds it: "n", "c:<conference id>" or "p:<program id>".
export function scopeKey(scope: RecordScope): string {
  return scope.kind === 'national' ? 'n' : `${scope.kind[0]}:${scope.id}`;
}

export function scopeOfKey(key: string): RecordScope {
  const id = Number(key.slice(2));
  if (key.startsWith('c:') && Number.isInteger(id)) return { kind: 'conference', id };
  if (key.startsWith('p:') && Number.isInteger(id)) return { kind: 'program', id };
  return { kind: 'national' };
}
