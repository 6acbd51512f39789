// A view's data from one command: loaded when the key changes or on retry; only the answer of
// the latest request is kept.
import { useCallback, useEffect, useState } from 'react';

export interface CommandData<T> {
  data: T | undefined;
  error: unknown;
  retry: () => void;
}

export function useCommandData<T>(call: (() => Promise<T>) | null | undefined, key: string): CommandData<T> {
  const [data, setData] = useState<T | undefined>(undefined);
  const [error, setError] = useState<unknown>(undefined);
  const [attempt, setAttempt] = useState(0);

  useEffect(() => {
    setData(undefined);
    setError(undefined);
    if (!call) return;
    let live = true;
    call().then(
      (value) => {
        if (live) setData(value);
      },
      (reason: unknown) => {
        if (live) setError(reason ?? 'failed');
      },
    );
    return () => {
      live = false;
    };
    // The key stands for the call's inputs: a new function with the same key is the same request.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key, attempt]);

  const retry = useCallback(() => setAttempt((n) => n + 1), []);
  return { data, error, retry };
}
