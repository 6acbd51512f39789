// What the shell's navigation offers in a state: the tasks of the moment, then Home and the
// Team, League and Office groups; which views exist now (others fall back to Home); and the
// header's eyebrow. Pure, like the phase actions.
import type { GameState, Phase } from '../api/index.ts';
import { phaseLabel, type IconName } from '../kit/index.ts';
import { PRESEASON_TASKS, TASK_LABELS, taskDone, type PreseasonStatus, type PreseasonTask } from './phase-actions.ts';

export interface NavItem {
  key: string;
  label: string;
  icon: IconName;
  task?: boolean;
  done?: boolean;
  badge?: number;
  group?: 'Team' | 'League' | 'Office';
}

const PHASE_PAGES: Partial<Record<Phase, { label: string; icon: IconName }>> = {
  preseason: { label: 'Preview', icon: 'preview' },
  postseason_wrap: { label: 'Team Review', icon: 'review' },
  program_investment: { label: 'Budget', icon: 'money' },
  roster_attrition: { label: 'Departing Players', icon: 'turnover' },
  recruiting: { label: 'Recruiting', icon: 'recruit' },
  class_rankings: { label: 'Class Rankings', icon: 'recruit' },
  development: { label: 'Development', icon: 'growth' },
};

const TASK_ICONS: Readonly<Record<PreseasonTask, IconName>> = {
  positions: 'positions',
  training: 'training',
  rotation: 'lineup',
  schedule: 'calendar',
};

// The phases after the postseason, where last season's brackets stay on the League menu.
const AFTER_POSTSEASON: readonly Phase[] = [
  'postseason_wrap',
  'program_investment',
  'roster_attrition',
  'recruiting',
  'class_rankings',
  'development',
];

export interface NavInputs {
  game: GameState;
  view: string;
  preseason: PreseasonStatus;
  unplacedPoints: number;
}

export function navItems({ game, view, preseason, unplacedPoints }: NavInputs): NavItem[] {
  const phase = game.phase;
  const items: NavItem[] = [];
  const task = (key: string, label: string, icon: IconName, extra: Partial<NavItem> = {}) =>
    items.push({ key, label, icon, task: true, ...extra });

  if (game.game_day || view === 'game') task('game', 'Game Day', 'play');
  const page = PHASE_PAGES[phase];
  if (page) task('phase', page.label, page.icon);
  if (phase === 'postseason') task('postseason', 'Postseason', 'bracket');
  if (phase === 'roster_attrition') {
    task('draft', 'Draft', 'trophy');
    task('cuts', 'Cut Players', 'scissors');
  }
  if (phase === 'preseason') {
    for (const t of PRESEASON_TASKS) {
      const badge = t === 'training' && preseason.picksLeft > 0 ? { badge: preseason.picksLeft } : {};
      task(t, TASK_LABELS[t], TASK_ICONS[t], { done: taskDone(t, preseason), ...badge });
    }
  }
  if (phase === 'postseason_wrap') {
    task('national', 'National Review', 'national');
    task('conference-summary', 'Conference Summary', 'conference');
    if (game.promotion > 0) task('promotion', 'Promotion & Relegation', 'promotion');
    task('awards', 'Awards', 'trophy');
    task('evaluation', 'Evaluation', 'gauge', unplacedPoints > 0 ? { badge: unplacedPoints } : {});
  }

  items.push({ key: 'home', label: 'Home', icon: 'home' });

  const team = (key: string, label: string, icon: IconName) => items.push({ key, label, icon, group: 'Team' });
  team('my-program', 'Program', 'pennant');
  if (phase !== 'preseason') team('schedule', 'Schedule', 'calendar');
  team('roster', 'Roster', 'roster');
  if (phase !== 'preseason') team('rotation', 'Rotation', 'lineup');
  team('strategy', 'Strategy', 'strategy');
  team('stats', 'Stats', 'stats');
  if (phase !== 'program_investment') team('finances', 'Finances', 'money');

  const league = (key: string, label: string, icon: IconName) => items.push({ key, label, icon, group: 'League' });
  league('scoreboard', 'Scoreboard', 'news');
  league('standings', 'Standings', 'standings');
  league('rankings', 'Rankings', 'rankings');
  league('leaderboards', 'Leaderboards', 'podium');
  if (AFTER_POSTSEASON.includes(phase)) league('postseason', 'Postseason', 'bracket');
  if (phase === 'development') league('class-rankings', 'Class Rankings', 'recruit');

  items.push({ key: 'career', label: 'Career', icon: 'career', group: 'Office' });
  items.push({ key: 'history', label: 'History', icon: 'history', group: 'Office' });
  return items;
}

const REVIEW_STEPS = ['national', 'conference-summary', 'promotion', 'awards', 'evaluation'];

// The view shown for a chosen key: views that don't exist in this state show Home. Game Day
// stays once shown until the user leaves it.
export function shownView(game: GameState, view: string): string {
  const phase = game.phase;
  if (view === 'phase' && !PHASE_PAGES[phase]) return 'home';
  if ((view === 'cuts' || view === 'draft') && phase !== 'roster_attrition') return 'home';
  if ((view === 'positions' || view === 'training') && phase !== 'preseason') return 'home';
  if (view === 'class-rankings' && phase !== 'development') return 'home';
  if (REVIEW_STEPS.includes(view) && phase !== 'postseason_wrap') return 'home';
  if (view === 'promotion' && game.promotion <= 0) return 'home';
  return view;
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
    if ((PRESEASON_TASKS as readonly unknown[]).includes(v) && !out.includes(v as PreseasonTask)) out.push(v as PreseasonTask);
  }
  return out;
}

export function prestigeRank(own: number, all: readonly number[]): number {
  return 1 + all.filter((p) => p > own).length;
}
