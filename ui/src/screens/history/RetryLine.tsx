// A failed load of a history panel: the command's error text and the button that asks again.
import { Button, ErrorLine } from '../../kit/index.ts';

export function RetryLine({ error, retry, label }: { error: unknown; retry: () => void; label: string }) {
  return (
    <div className="history-failed">
      <ErrorLine error={error} />
      <Button size="sm" onClick={retry}>
        {label}
      </Button>
    </div>
  );
}
