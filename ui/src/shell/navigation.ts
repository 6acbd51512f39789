// What the shell's navigation offers in a state: the tasks of the moment, then Home and the
// Team, League and Office groups; which views exist now (others fall back to Home); and the
// header's eyebrow. Pure, like the phase actions.
import type { GameState } from '../api/index.ts';
import { phaseLabel, type IconName } from '../kit/index.ts';
import {
  isPreseasonTask,
  listed,
  navEntry,
  phaseTasks,
  VIEW_KEYS,
  VIEWS,
  type NavGroup,
  type PreseasonStatus,
  type PreseasonTask,
  type ViewKey,
} from './view-records.ts';

export interface NavItem {
  key: ViewKey;
  label: string;
  icon: IconName;
  task?: boolean;
  done?: boolean;
  badge?: number;
  group?: Exclude<NavGroup, 'Home'>;
}

export interface NavInputs {
  game: GameState;
  view: ViewKey;
  preseason: PreseasonStatus;
  unplacedPoints: number;
}

export function navItems({ game, view, preseason, unplacedPoints }: NavInputs): NavItem[] {
  const items: NavItem[] = [];
  const tasks = phaseTasks(game.phase);
  for (const key of tasks) {
    const entry = navEntry(key, game);
    if (!entry || !listed(key, game, view)) continue;
    const { done, badge } = VIEWS[key];
    const count = badge?.({ preseason, unplacedPoints }) ?? 0;
    items.push({
      key,
      label: entry.title,
      icon: entry.icon,
      task: true,
      ...(done ? { done: done(preseason) } : {}),
      ...(count > 0 ? { badge: count } : {}),
    });
  }
  for (const key of VIEW_KEYS) {
    const entry = navEntry(key, game);
    const group = VIEWS[key].group;
    if (!entry || !group || tasks.includes(key) || !listed(key, game, view)) continue;
    items.push({ key, label: entry.title, icon: entry.icon, ...(group !== 'Home' ? { group } : {}) });
  }
  return items;
}

// The view shown for a chosen key: views that don't exist in this state show Home.
export function shownView(game: GameState, view: ViewKey): ViewKey {
  return VIEWS[view].listedOnly && !listed(view, game, view) ? 'home' : view;
}

export interface StandingRecord {
  w: number;
  l: number;
  conf_w: number;
  conf_l: number;
}

export function eyebrow(game: GameState, record: StandingRecord | null, withRecord = true): string {
  const parts = [String(game.year), phaseLabel(game.phase)];
  if (game.phase === 'recruiting') {
    if (game.recruiting_week >= 1 && game.recruiting_week <= 4) parts.push(`Week ${game.recruiting_week}`);
    else if (game.recruiting_week === 5) parts.push(`Wave ${game.signing_wave + 1}`);
  }
  let text = parts.join(' · ');
  if (withRecord && record && record.w + record.l > 0) {
    text += ` · ${record.w}-${record.l} (${record.conf_w}-${record.conf_l})`;
  }
  return text;
}

// The week the home, scoreboard and conference views open on: the last week played.
export function viewWeek(game: GameState): number {
  const w = game.week !== null ? game.week - 1 : game.phase === 'preseason' ? 1 : 14;
  return Math.min(14, Math.max(1, w));
}

export const seenKey = (saveId: string, year: number) => `preseason.seen.${saveId}.${year}`;

// The stored list of preseason task views already opened; anything else reads as none.
export function parseSeen(text: string | null): PreseasonTask[] {
  if (text === null) return [];
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return [];
  }
  if (!Array.isArray(value)) return [];
  const out: PreseasonTask[] = [];
  for (const v of value) {
    if (typeof v === 'string' && isPreseasonTask(v) && !out.includes(v)) out.push(v);
  }
  return out;
}

export function prestigeRank(own: number, all: readonly number[]): number {
  return 1 + all.filter((p) => p > own).length;
}
