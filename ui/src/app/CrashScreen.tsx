// What replaces the interface when drawing it failed: the saved report and the way back.
import { Component, useState, type ErrorInfo, type ReactNode } from 'react';

import { commandClient } from '../api/index.ts';
import { Button, copyText, Icon } from '../kit/index.ts';

export function CrashScreen({ report }: { report: string }) {
  const [copied, setCopied] = useState(false);
  const mainMenu = () => {
    // Starting afresh is the point: the page reloads whether or not the save closed.
    commandClient.closeSave().then(
      () => location.reload(),
      () => location.reload(),
    );
  };
  return (
    <div className="crash">
      <div className="crash-panel">
        <span className="eyebrow">Error</span>
        <h1 className="display crash-title">Something broke.</h1>
        <p>A report was saved to the logs folder. Your save is intact up to the last completed action.</p>
        <pre className="crash-report">{report || 'Writing the report…'}</pre>
        <div className="crash-actions">
          <Button disabled={!report} onClick={() => void copyText(report).then((ok) => setCopied(ok))}>
            {copied ? (
              <>
                <Icon name="check" /> Copied
              </>
            ) : (
              'Copy Report'
            )}
          </Button>
          <Button onClick={() => void commandClient.openFolder('logs').catch(() => {})}>Open Logs Folder</Button>
          <Button variant="primary" onClick={mainMenu}>
            <Icon name="exit" /> Main Menu
          </Button>
        </div>
      </div>
    </div>
  );
}

// The report's detail: the error's stack, then the components it was drawn in.
export function crashDetail(error: unknown, componentStack: string | null | undefined): string {
  const stack = error instanceof Error ? (error.stack ?? '') : '';
  return `${stack}\n\nComponents:${componentStack ?? ''}`;
}

export function crashMessage(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

interface BoundaryState {
  crashed: boolean;
  report: string;
}

// React catches drawing failures only in a class component with these two hooks.
export class CrashBoundary extends Component<{ children: ReactNode }, BoundaryState> {
  override state: BoundaryState = { crashed: false, report: '' };

  static getDerivedStateFromError(): Partial<BoundaryState> {
    return { crashed: true };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    const message = crashMessage(error);
    const detail = crashDetail(error, info.componentStack);
    commandClient.reportCrash(message, detail).then(
      (report) => this.setState({ report }),
      () => this.setState({ report: `${message}\n\n${detail}` }),
    );
  }

  override render(): ReactNode {
    return this.state.crashed ? <CrashScreen report={this.state.report} /> : this.props.children;
  }
}
