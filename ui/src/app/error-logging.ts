// Script errors and unhandled rejections the screens did not catch go to the program's log; they
// change nothing on screen, and a failing log is ignored.
import { commandClient } from '../api/index.ts';

const log = (message: string) => {
  commandClient.logError(message).catch(() => {});
};

export function errorEventText(e: { message?: string; error?: unknown }): string {
  const stack = e.error instanceof Error ? e.error.stack : undefined;
  return stack ? `${e.message ?? ''}\n${stack}` : (e.message ?? '');
}

export function rejectionText(reason: unknown): string {
  if (reason instanceof Error) return `unhandled: ${reason.message}\n${reason.stack ?? ''}`;
  return `unhandled: ${String(reason)}`;
}

let installed = false;

export function installErrorLogging(): void {
  if (installed) return;
  installed = true;
  window.addEventListener('error', (e) => log(errorEventText(e)));
  window.addEventListener('unhandledrejection', (e) => log(rejectionText(e.reason)));
}
