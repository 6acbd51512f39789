// The interface's own keys, installed once by the root: Ctrl (or the command key) with "=",
// "+", "-" and "0" scales the interface, and F11 flips fullscreen through the settings file.
import { toggleFullscreen } from './settings-file.ts';
import { applyUiScale, readUiScale, stepUiScale } from './preferences.ts';

const SCALE_KEYS: Readonly<Record<string, number>> = { '=': 1, '+': 1, '-': -1, '0': 0 };

export function installDisplayKeys(): () => void {
  applyUiScale(readUiScale());
  const onKey = (e: KeyboardEvent) => {
    if (e.key === 'F11') {
      e.preventDefault();
      void toggleFullscreen();
      return;
    }
    if (!(e.ctrlKey || e.metaKey) || e.altKey) return;
    const d = SCALE_KEYS[e.key];
    if (d === undefined) return;
    e.preventDefault();
    stepUiScale(d);
  };
  window.addEventListener('keydown', onKey);
  return () => window.removeEventListener('keydown', onKey);
}
