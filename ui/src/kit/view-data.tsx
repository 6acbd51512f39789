// How every view loads and acts. A view asks for its data when it is shown and again whenever
// one of its inputs or the shell's version changes; only the answer of the newest request is
// applied, the last answer stays on screen while a new one is on its way, and the first load
// shows a Skeleton. Actions that change the save mark themselves busy, clear the shown error
// first and hand any GameState they get to the shell.
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';

import type { GameState } from '../api/index.ts';
import { ErrorLine, Skeleton } from './basics.tsx';

export interface ViewData<T> {
  data: T | undefined;
  error: unknown;
  // True from a request's start until its answer or failure.
  loading: boolean;
  reload: () => void;
}

export interface ViewDataOptions {
  // What the answer belongs to (a season, a board's scope, a program): a change of `scope` drops
  // the last answer, so the next one shows a Skeleton (or its own failure) rather than another
  // scope's data; a change of the other inputs alone keeps the last answer on screen as usual.
  scope?: string;
}

// `load` is read afresh for each request; `inputs` (the view's inputs and the shell's version)
// decide when a request starts, and so does the scope. A null loader asks for nothing and keeps
// nothing.
export function useViewData<T>(
  load: (() => Promise<T>) | null | undefined,
  inputs: readonly unknown[],
  options: ViewDataOptions = {},
): ViewData<T> {
  const scope = options.scope ?? null;
  return useLoad(load, scope, scope === null ? inputs : [scope, ...inputs]);
}

interface LoadState<T> {
  data: T | undefined;
  error: unknown;
  loading: boolean;
  // The scope of the newest request, and of the answer held.
  asked: string | null;
  answered: string | null;
}

function useLoad<T>(load: (() => Promise<T>) | null | undefined, scope: string | null, inputs: readonly unknown[]): ViewData<T> {
  const [state, setState] = useState<LoadState<T>>({
    data: undefined,
    error: undefined,
    loading: load != null,
    asked: scope,
    answered: null,
  });
  const [attempt, setAttempt] = useState(0);
  const loader = useRef(load);
  loader.current = load;
  const active = load != null;

  useEffect(() => {
    const call = loader.current;
    if (!call) {
      setState({ data: undefined, error: undefined, loading: false, asked: scope, answered: null });
      return;
    }
    let live = true;
    setState((s) => ({ ...s, error: undefined, loading: true, asked: scope }));
    let pending: Promise<T>;
    try {
      pending = call();
    } catch (e) {
      pending = Promise.reject(e);
    }
    pending.then(
      (data) => {
        if (live) setState({ data, error: undefined, loading: false, asked: scope, answered: scope });
      },
      (reason: unknown) => {
        if (live) setState((s) => ({ ...s, error: reason ?? 'failed', loading: false }));
      },
    );
    return () => {
      live = false;
    };
    // The inputs stand for the request: a new loader function with the same inputs asks the same.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [active, attempt, ...inputs]);

  const reload = useCallback(() => setAttempt((n) => n + 1), []);
  // Until the request for a new scope starts, nothing of the old one is shown.
  const asked = state.asked === scope;
  return {
    data: state.answered === scope ? state.data : undefined,
    error: asked ? state.error : undefined,
    loading: asked ? state.loading : active,
    reload,
  };
}

// The first answer's Skeleton, the error line on failure, then the view's content. A failure
// after an answer shows above the kept content, or, by `laterError`, in its place ('instead') or
// not here at all ('none': the view says it elsewhere, or keeps the last answer without a word).
// `failed` draws the failure where a view offers more than the message (a retry).
export function Loaded<T>({
  state,
  rows,
  failed = (error) => <ErrorLine error={error} />,
  laterError = 'above',
  children,
}: {
  state: Pick<ViewData<T>, 'data' | 'error'>;
  rows?: number;
  failed?: (error: unknown) => ReactNode;
  laterError?: 'above' | 'instead' | 'none';
  children: (data: T) => ReactNode;
}) {
  const failure = state.error !== undefined;
  if (state.data === undefined || (failure && laterError === 'instead')) {
    return failure ? failed(state.error) : <Skeleton rows={rows} />;
  }
  return (
    <>
      {failure && laterError === 'above' && failed(state.error)}
      {children(state.data)}
    </>
  );
}

export interface Action {
  busy: boolean;
  error: unknown;
  clearError: () => void;
  // Runs one call that changes the save; resolves to its answer, or undefined when it failed
  // (the error is then shown). `toState` picks the GameState out of the answer, if it has one.
  run: <R>(call: () => Promise<R>, toState?: (answer: R) => GameState | null | undefined) => Promise<R | undefined>;
}

export function useAction(onState?: (state: GameState) => void): Action {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(undefined);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  const handOn = useRef(onState);
  handOn.current = onState;

  const run = useCallback(async <R,>(call: () => Promise<R>, toState?: (answer: R) => GameState | null | undefined) => {
    setBusy(true);
    setError(undefined);
    try {
      const answer = await call();
      const state = toState?.(answer);
      if (state) handOn.current?.(state);
      return answer;
    } catch (e) {
      if (mounted.current) setError(e ?? 'failed');
      return undefined;
    } finally {
      if (mounted.current) setBusy(false);
    }
  }, []);
  const clearError = useCallback(() => setError(undefined), []);
  return { busy, error, clearError, run };
}

// A write held back until the input settles (a slider dragged, a name typed): `schedule` keeps
// only the newest value; the write runs `delay` ms after the last one, or at once when the view
// closes, so nothing set is lost.
export function useDebouncedWrite<V>(write: (value: V) => void, delay: number): { schedule: (value: V) => void; flush: () => void } {
  const pending = useRef<{ value: V } | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const writer = useRef(write);
  writer.current = write;

  const flush = useCallback(() => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
    const held = pending.current;
    pending.current = null;
    if (held) writer.current(held.value);
  }, []);
  const schedule = useCallback(
    (value: V) => {
      pending.current = { value };
      if (timer.current !== null) clearTimeout(timer.current);
      timer.current = setTimeout(flush, delay);
    },
    [delay, flush],
  );
  useEffect(() => flush, [flush]);
  return { schedule, flush };
}

// One pending or settled request per key, shared by every later ask of that key (hover
// previews); a failed request is forgotten before its failure is passed on, so the next ask
// tries again.
export interface KeyedCache<K, V> {
  get: (key: K) => Promise<V>;
  clear: () => void;
}

export function keyedCache<K, V>(load: (key: K) => Promise<V>): KeyedCache<K, V> {
  const held = new Map<K, Promise<V>>();
  return {
    get(key) {
      const known = held.get(key);
      if (known) return known;
      const request = load(key).catch((e: unknown) => {
        if (held.get(key) === request) held.delete(key);
        throw e;
      });
      held.set(key, request);
      return request;
    },
    clear: () => held.clear(),
  };
}

// A keyed cache that lives with the view and is emptied whenever `version` changes.
export function useKeyedCache<K, V>(load: (key: K) => Promise<V>, version: number): KeyedCache<K, V> {
  const loader = useRef(load);
  loader.current = load;
  const cache = useRef<KeyedCache<K, V> | null>(null);
  if (cache.current === null) cache.current = keyedCache<K, V>((k) => loader.current(k));
  const seen = useRef(version);
  if (seen.current !== version) {
    seen.current = version;
    cache.current.clear();
  }
  return cache.current;
}
