// Told once at the top of the menu: the last run ended in a crash whose report was saved.
import { useEffect, useState } from 'react';

import { commandClient } from '../../api/index.ts';
import { Button, copyText } from '../../kit/index.ts';

export function CrashNotice() {
  const [report, setReport] = useState<string | null>(null);
  const [copied, setCopied] = useState(false);

  useEffect(() => {
    let live = true;
    commandClient.lastCrash().then(
      (crash) => live && setReport(crash?.report ?? null),
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

  if (report === null) return null;
  return (
    <section className="crash-notice" role="status">
      <p>
        <b>The game closed unexpectedly last time.</b> A report was saved.
      </p>
      <div className="crash-notice-actions">
        <Button size="sm" onClick={() => void copyText(report).then(setCopied)}>
          {copied ? 'Copied' : 'Copy Report'}
        </Button>
        <Button size="sm" variant="quiet" onClick={() => void commandClient.openFolder('logs').catch(() => {})}>
          Open Folder
        </Button>
        <Button
          size="sm"
          variant="quiet"
          onClick={() => {
            setReport(null);
            commandClient.dismissCrash().catch(() => {});
          }}
        >
          Dismiss
        </Button>
      </div>
    </section>
  );
}
