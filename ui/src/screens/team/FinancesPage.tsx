// The program's books and its budget decisions: the cash left, the split between development and
// recruiting, the facilities, the staff with the coach market, the seasons' money and the
// boosters. In the budget phase the split and the decisions are editable; elsewhere read-only.
import { useCallback, useEffect, useRef, useState } from 'react';

import { commandClient, type BudgetView, type FacilityRow, type StaffCoach } from '../../api/index.ts';
import { ErrorLine, formatMoney, PageHeader, Skeleton, StatTile, TileGrid, useAction, useDebouncedWrite, useNewestRequest, useToast, useViewData } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { FinanceBoosters } from './FinanceBoosters.tsx';
import { FinanceCash } from './FinanceCash.tsx';
import { FinanceFacilities, type FacilityPreview } from './FinanceFacilities.tsx';
import { FinancePrograms } from './FinancePrograms.tsx';
import { FinanceSeasons } from './FinanceSeasons.tsx';
import { FinanceStaff } from './FinanceStaff.tsx';
import { buildLevel, FORECAST_MS, reservesAfter, sameSplit, savedSplit, splitAfter, STORE_MS, type AnswerKind, type Split } from './finances-model.ts';

export interface FinancesPageProps extends Pick<ViewProps, 'eyebrow' | 'actions' | 'version' | 'onDirty'> {
  editable: boolean;
}

type Forecast = Awaited<ReturnType<typeof commandClient.allocationForecast>>;

// The page's actions; the one running is keyed by its kind and target.
export interface FinanceActions {
  running: string | null;
  build: (f: FacilityRow) => void;
  renovate: (f: FacilityRow) => void;
  hire: (c: StaffCoach) => void;
  release: (c: StaffCoach) => void;
}

export function FinancesPage({ eyebrow, actions, version, editable, onDirty }: FinancesPageProps) {
  const loaded = useViewData(() => commandClient.budget(), [version]);
  const [page, setPage] = useState<BudgetView | null>(null);
  const [split, setSplit] = useState<Split>({ development: 0, recruiting: 0 });
  const [forecast, setForecast] = useState<Forecast | null>(null);
  const [storeError, setStoreError] = useState<unknown>(undefined);
  const [running, setRunning] = useState<string | null>(null);
  const [preview, setPreview] = useState<FacilityPreview | null>(null);
  const [marketVersion, setMarketVersion] = useState(0);
  const action = useAction();
  const toast = useToast();

  // The live values, for timers and answers that arrive between renders.
  const live = useRef({ page, split, editable, onDirty });
  live.current = { page, split, editable, onDirty };
  const mounted = useRef(true);
  const inflight = useRef<Promise<unknown> | null>(null);
  // The forecast of the sliders' newest position, asked once they settle.
  const forecastRequest = useNewestRequest(FORECAST_MS);

  // An answer replaces the page; the sliders go back to the saved split, except after a store
  // and after a reload that arrives while the split is unsaved.
  const apply = useCallback((next: BudgetView, kind: AnswerKind) => {
    const { page: was, split: now } = live.current;
    const split = splitAfter(kind, was, now, next);
    setPage(next);
    if (split !== now) {
      live.current.split = split;
      setSplit(split);
    }
  }, []);

  useEffect(() => {
    if (loaded.data) apply(loaded.data, 'budget');
  }, [loaded.data, apply]);

  // The store sends the sliders' latest position, and only a changed split the reserves cover.
  const store = useDebouncedWrite<null>(() => {
    const { page: p, split: s, editable: canEdit } = live.current;
    if (!p || !p.current || !canEdit) return;
    const saved = savedSplit(p);
    if (sameSplit(s, saved) || reservesAfter(p.reserves, s, saved) < 0) return;
    const sent: Promise<unknown> = commandClient.setAllocation(s.development, s.recruiting).then(
      (answer) => {
        if (!mounted.current) return;
        setStoreError(undefined);
        apply(answer, 'store');
      },
      (e: unknown) => {
        if (mounted.current) setStoreError(e ?? 'failed');
      },
    );
    inflight.current = sent;
    void sent.finally(() => {
      if (inflight.current === sent) inflight.current = null;
    });
  }, STORE_MS);

  const change = (next: Split) => {
    live.current.split = next;
    setSplit(next);
    if (page?.current) forecastRequest.run(() => commandClient.allocationForecast(next.development, next.recruiting), setForecast);
    else forecastRequest.cancel();
    if (editable) store.schedule(null);
  };

  const unsaved = page !== null && !sameSplit(split, savedSplit(page));
  useEffect(() => {
    if (page) live.current.onDirty(unsaved);
  }, [page, unsaved]);

  // Leaving the page sends a split still waiting for its store; the shell hears "clean" once the
  // store has answered.
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
      store.flush();
      const pending = inflight.current;
      const clean = () => live.current.onDirty(false);
      if (pending) void pending.finally(clean);
      else clean();
    };
    // The store's flush is stable for the page's life.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const act = (key: string, call: () => Promise<BudgetView>, told: (answer: BudgetView) => void, market?: boolean) => {
    if (running !== null) return;
    setRunning(key);
    setPreview(null);
    void action.run(call).then((answer) => {
      if (!mounted.current) return;
      setRunning(null);
      if (!answer) return;
      apply(answer, 'action');
      told(answer);
      if (market) setMarketVersion((n) => n + 1);
    });
  };

  const opening = (answer: BudgetView, f: FacilityRow) => answer.facilities.find((x) => x.kind === f.kind)?.building?.[1];
  const acts: FinanceActions = {
    running,
    build: (f) =>
      act(`build:${f.kind}`, () => commandClient.startProject(f.kind), (answer) => {
        const year = opening(answer, f);
        toast({ title: `${f.label}: level ${buildLevel(f)} under way`, body: year !== undefined ? `Opens ${year}` : undefined, tone: 'good' });
      }),
    renovate: (f) =>
      act(`renovate:${f.kind}`, () => commandClient.renovate(f.kind), (answer) => {
        const year = opening(answer, f) ?? f.renovation?.ready_year;
        toast({ title: `${f.label}: renovation under way`, body: year !== undefined ? `Reopens ${year}` : undefined, tone: 'good' });
      }),
    hire: (c) =>
      act(`hire:${c.id}`, () => commandClient.hireCoach(c.id), () => toast({ title: `Hired ${c.name}`, body: `${formatMoney(c.salary)} a year`, tone: 'good' }), true),
    release: (c) => act(`release:${c.id}`, () => commandClient.fireCoach(c.id), () => toast({ title: `Released ${c.name}` }), true),
  };

  const error = action.error ?? storeError ?? loaded.error;
  return (
    <>
      <PageHeader eyebrow={eyebrow} title={editable ? 'Budget' : 'Finances'}>
        {actions}
      </PageHeader>
      <ErrorLine error={error} />
      {page === null ? (
        // A failed first load keeps the skeleton under its error until the next load answers.
        <Skeleton />
      ) : (
        <div className="finances">
          {page.current ? (
            <FinanceCash page={page} books={page.current} split={split} preview={preview} />
          ) : (
            <TileGrid columns={4}>
              <StatTile label="Reserves" value={formatMoney(page.reserves)} sub="First books close after the season" numeric />
            </TileGrid>
          )}
          {page.current && (
            <FinancePrograms
              page={page}
              split={split}
              onChange={change}
              editable={editable}
              figures={unsaved && forecast ? forecast : page}
              unsaved={unsaved}
            />
          )}
          <FinanceFacilities page={page} editable={editable} actions={acts} preview={preview} onPreview={setPreview} />
          <FinanceStaff page={page} editable={editable} actions={acts} marketVersion={marketVersion} />
          {page.current && <FinanceSeasons page={page} books={page.current} />}
          <FinanceBoosters page={page} />
        </div>
      )}
    </>
  );
}
