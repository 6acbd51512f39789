// The interface's own preferences, kept in the page's local storage: the UI scale, where the
// navigation sits, the Game Day speed and the phase hints. Storage that cannot be read or
// written gives the defaults and is otherwise ignored.
import type { Phase } from '../api/index.ts';
import { NAVIGATION_EVENT, NAVIGATION_KEY, UI_SCALE_EVENT, type NavigationPosition } from '../kit/index.ts';

export const UI_SCALE_KEY = 'quillabend.uiScale';
export const GAMEDAY_SPEED_KEY = 'gameday.speed';
export const HINTS_OFF_KEY = 'hints.off';
export const hintSeenKey = (phase: string) => `hints.seen.${phase}`;

export const UI_SCALES = [0.9, 1, 1.15, 1.3] as const;
export const GAMEDAY_SPEEDS = ['normal', 'fast', 'instant'] as const;
export type GameDaySpeed = (typeof GAMEDAY_SPEEDS)[number];

export const PHASE_HINTS: Readonly<Partial<Record<Phase, { title: string; body: string }>>> = {
  preseason: {
    title: 'Preseason',
    body: "Set the lineup and spend your training picks. The staff sets the lineup if you don't.",
  },
  regular_season: { title: 'Regular season', body: 'Sim by the week, or Play Next Game to manage one yourself.' },
};

function read(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

function write(key: string, value: string | null): void {
  try {
    if (value === null) localStorage.removeItem(key);
    else localStorage.setItem(key, value);
  } catch {
    // A full or blocked storage keeps the preference for this page only.
  }
}

// UI scale -------------------------------------------------------------------------------------

export function readUiScale(): number {
  const stored = Number(read(UI_SCALE_KEY));
  return (UI_SCALES as readonly number[]).includes(stored) ? stored : 1;
}

// The shell stand-in gives the page no web-view zoom of its own, so in the program's window as
// in a plain browser the document root's CSS zoom carries the scale (popups divide by it).
export function applyUiScale(scale: number): void {
  try {
    document.documentElement.style.zoom = scale === 1 ? '' : String(scale);
  } catch {
    // A failed zoom leaves the interface at its current size.
  }
}

export function setUiScale(scale: number): void {
  write(UI_SCALE_KEY, String(scale));
  applyUiScale(scale);
  window.dispatchEvent(new Event(UI_SCALE_EVENT));
}

// d = 0 resets; otherwise d steps up or down, held at the ends.
export function steppedScale(current: number, d: number): number {
  if (d === 0) return 1;
  const at = Math.max(0, (UI_SCALES as readonly number[]).indexOf(current));
  return UI_SCALES[Math.min(UI_SCALES.length - 1, Math.max(0, at + d))]!;
}

export function stepUiScale(d: number): void {
  setUiScale(steppedScale(readUiScale(), d));
}

// Navigation position ----------------------------------------------------------------------------

// The frame and the navigation list re-read the stored position on the event.
export function setNavigationPosition(position: NavigationPosition): void {
  write(NAVIGATION_KEY, position);
  window.dispatchEvent(new Event(NAVIGATION_EVENT));
}

// Game Day speed ---------------------------------------------------------------------------------

export function readGameDaySpeed(): GameDaySpeed {
  const stored = read(GAMEDAY_SPEED_KEY);
  return (GAMEDAY_SPEEDS as readonly string[]).includes(stored ?? '') ? (stored as GameDaySpeed) : 'normal';
}

export function setGameDaySpeed(speed: GameDaySpeed): void {
  write(GAMEDAY_SPEED_KEY, speed);
}

// Hints ------------------------------------------------------------------------------------------

export function hintsOn(): boolean {
  return read(HINTS_OFF_KEY) !== '1';
}

// Turning hints back on forgets which were seen, so each shows again at its next phase change.
export function setHintsOn(on: boolean): void {
  if (!on) {
    write(HINTS_OFF_KEY, '1');
    return;
  }
  write(HINTS_OFF_KEY, null);
  for (const phase of Object.keys(PHASE_HINTS)) write(hintSeenKey(phase), null);
}

// The phase's hint the first time it is asked for, while hints are on; marks it seen.
export function takePhaseHint(phase: string): { title: string; body: string } | null {
  const hint = PHASE_HINTS[phase as Phase];
  if (!hint || !hintsOn() || read(hintSeenKey(phase)) === '1') return null;
  write(hintSeenKey(phase), '1');
  return hint;
}
