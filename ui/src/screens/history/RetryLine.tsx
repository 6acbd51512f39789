// A failed load of a history panel: the command's error text and the button that asks again.
import { ErrorRetry } from '../../kit/index.ts';

export function RetryLine({ error, retry, label }: { error: unknown; retry: () => void; label: string }) {
  return <ErrorRetry className="history-failed" small error={error} retry={retry} label={label} />;
}
