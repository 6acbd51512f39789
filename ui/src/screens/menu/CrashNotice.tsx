// Told once at the top of the menu: the last run ended in a crash whose report was saved.
import { useState } from 'react';

import { commandClient } from '../../api/index.ts';
import { Button, copyText, useViewData } from '../../kit/index.ts';

export function CrashNotice() {
  // A failed read tells of no crash.
  const crash = useViewData(commandClient.lastCrash, []);
  const [dismissed, setDismissed] = useState(false);
  const [copied, setCopied] = useState(false);
  const report = dismissed || crash.error !== undefined ? null : (crash.data?.report ?? null);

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
            setDismissed(true);
            commandClient.dismissCrash().catch(() => {});
          }}
        >
          Dismiss
        </Button>
      </div>
    </section>
  );
}
