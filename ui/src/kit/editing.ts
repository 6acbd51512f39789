// What the editors share: a working copy of what is in force, and requests of which only the
// newest is heard. The hooks hold the pure parts below in React state or a ref.
import { useCallback, useEffect, useReducer, useRef } from 'react';

import { useAction, type Action } from './view-data.tsx';

// The view in force (loaded, saved or reset), its copy as the editor holds it, and the working
// copy. Taking a view in drops every edit; discarding returns to the copy in force.
export interface CopyState<V, W> {
  view: V;
  saved: W;
  work: W;
}

export type CopyAction<V, W> = { type: 'take'; view: V; saved: W } | { type: 'edit'; work: W } | { type: 'discard' };

export function copyReducer<V, W>(state: CopyState<V, W> | null, action: CopyAction<V, W>): CopyState<V, W> | null {
  switch (action.type) {
    case 'take':
      return { view: action.view, saved: action.saved, work: action.saved };
    case 'edit':
      return state && { ...state, work: action.work };
    case 'discard':
      return state && { ...state, work: state.saved };
  }
}

// Unsaved by value: edits that lead back to what is in force leave nothing to save.
export const isDirty = <W>(state: CopyState<unknown, W> | null, same: (a: W, b: W) => boolean): boolean =>
  state !== null && !same(state.work, state.saved);

export interface WorkingCopy<V, W> {
  view: V | null;
  saved: W | null;
  work: W | null;
  dirty: boolean;
  edit: (work: W) => void;
  discard: () => void;
  // Runs a save or a reset; its answer becomes the view in force and the working copy.
  commit: (call: () => Promise<V>) => Promise<V | undefined>;
  // The busy flag and error of the saves and resets.
  action: Action;
}

export interface WorkingCopyOptions<V, W> {
  copyOf: (view: V) => W;
  same: (a: W, b: W) => boolean;
  // Told of every view taken in, with its copy, and whether it came with a load.
  onTake?: (view: V, copy: W, loaded: boolean) => void;
  // Hears whether edits are unsaved, and "clean" when the editor closes.
  onDirty?: (dirty: boolean) => void;
}

// `loaded` is the newest loaded view: each new one is taken in, dropping the edits.
export function useWorkingCopy<V, W>(loaded: V | undefined, options: WorkingCopyOptions<V, W>): WorkingCopy<V, W> {
  const [state, dispatch] = useReducer(copyReducer<V, W>, null);
  const action = useAction();
  const latest = useRef(options);
  latest.current = options;

  const take = useCallback((view: V, fromLoad: boolean) => {
    const copy = latest.current.copyOf(view);
    dispatch({ type: 'take', view, saved: copy });
    latest.current.onTake?.(view, copy, fromLoad);
  }, []);
  useEffect(() => {
    if (loaded !== undefined) take(loaded, true);
  }, [loaded, take]);

  const dirty = isDirty(state, options.same);
  const onDirty = options.onDirty;
  useEffect(() => onDirty?.(dirty), [dirty, onDirty]);
  useEffect(() => () => onDirty?.(false), [onDirty]);

  const { run } = action;
  const commit = useCallback(
    async (call: () => Promise<V>) => {
      const view = await run(call);
      if (view !== undefined) take(view, false);
      return view;
    },
    [run, take],
  );
  const edit = useCallback((work: W) => dispatch({ type: 'edit', work }), []);
  const discard = useCallback(() => dispatch({ type: 'discard' }), []);
  return { view: state?.view ?? null, saved: state?.saved ?? null, work: state?.work ?? null, dirty, edit, discard, commit, action };
}

// Requests of which only the newest is heard: each `run` supersedes the ones before it (a call
// still waiting for its delay is not sent at all), and an answer or failure is passed on only
// while its request is the newest. `cancel` supersedes them all.
export interface NewestRequest {
  run: <T>(call: () => Promise<T>, onAnswer: (answer: T) => void, onError?: (error: unknown) => void) => void;
  cancel: () => void;
}

export function newestRequest(delay = 0): NewestRequest {
  let turn = 0;
  let timer: ReturnType<typeof setTimeout> | null = null;
  const cancel = () => {
    turn += 1;
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
  return {
    cancel,
    run(call, onAnswer, onError) {
      cancel();
      const mine = turn;
      const send = () => {
        timer = null;
        call().then(
          (answer) => {
            if (turn === mine) onAnswer(answer);
          },
          (e: unknown) => {
            if (turn === mine) onError?.(e ?? 'failed');
          },
        );
      };
      if (delay > 0) timer = setTimeout(send, delay);
      else send();
    },
  };
}

// The same, living with the view: nothing is heard once it closes.
export function useNewestRequest(delay = 0): NewestRequest {
  const held = useRef<NewestRequest | null>(null);
  if (held.current === null) held.current = newestRequest(delay);
  const requests = held.current;
  useEffect(() => requests.cancel, [requests]);
  return requests;
}
