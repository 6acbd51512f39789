// The settings the back end keeps (fullscreen, reduce motion). Every change reads the file
// afresh and replaces only its own key, so two switches flipped close together never undo each
// other; F11 waits for no one and is simply ignored while a write is still on its way.
import { commandClient, type Settings } from '../api/index.ts';
import { setReducedMotion } from '../kit/index.ts';

let writing = 0;

export function settingsWriteInFlight(): boolean {
  return writing > 0;
}

export async function changeSetting<K extends keyof Settings>(key: K, value: Settings[K]): Promise<Settings> {
  writing += 1;
  try {
    const current = await commandClient.getSettings();
    const next = { ...current, [key]: value };
    await commandClient.setSettings(next);
    return next;
  } finally {
    writing -= 1;
  }
}

// At start: the stored reduce-motion choice takes effect; a failed read changes nothing.
export function applyStoredReduceMotion(): void {
  commandClient.getSettings().then(
    (s) => setReducedMotion(s.reduce_motion),
    () => {},
  );
}

export async function toggleFullscreen(): Promise<void> {
  if (settingsWriteInFlight()) return;
  writing += 1;
  let current: Settings;
  try {
    current = await commandClient.getSettings();
  } catch {
    writing -= 1;
    return;
  }
  try {
    await commandClient.setSettings({ ...current, fullscreen: !current.fullscreen });
  } catch (e) {
    commandClient.logError(`fullscreen: ${typeof e === 'string' ? e : String(e)}`).catch(() => {});
  } finally {
    writing -= 1;
  }
}
