// The settings the back end keeps (fullscreen, reduce motion). Every change waits for the one
// before, reads the file afresh and replaces only its own key, so two switches flipped close
// together never undo each other; F11 is simply ignored while a write is still on its way.
import { commandClient, type Settings } from '../api/index.ts';
import { setReducedMotion } from '../kit/index.ts';

let writing = 0;
// Writes run one after another, each reading the file only when its turn comes.
let queue: Promise<unknown> = Promise.resolve();

export function settingsWriteInFlight(): boolean {
  return writing > 0;
}

function queued<T>(write: () => Promise<T>): Promise<T> {
  writing += 1;
  const run = queue.then(write);
  const done = () => {
    writing -= 1;
  };
  queue = run.then(done, done);
  return run;
}

export function changeSetting<K extends keyof Settings>(key: K, value: Settings[K]): Promise<Settings> {
  return queued(async () => {
    const next = { ...(await commandClient.getSettings()), [key]: value };
    await commandClient.setSettings(next);
    return next;
  });
}

// At start: the stored reduce-motion choice takes effect; a failed read changes nothing.
export function applyStoredReduceMotion(): void {
  commandClient.getSettings().then(
    (s) => setReducedMotion(s.reduce_motion),
    () => {},
  );
}

export function toggleFullscreen(): Promise<void> {
  if (settingsWriteInFlight()) return Promise.resolve();
  return queued(async () => {
    let current: Settings;
    try {
      current = await commandClient.getSettings();
    } catch {
      return;
    }
    try {
      await commandClient.setSettings({ ...current, fullscreen: !current.fullscreen });
    } catch (e) {
      commandClient.logError(`fullscreen: ${typeof e === 'string' ? e : String(e)}`).catch(() => {});
    }
  });
}
