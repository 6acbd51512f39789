// Every view the in-game shell can show, each described once: its title (which is also its
// navigation item's label), its navigation item, when it exists, and what the shell puts around
// it. The view keys, the navigation, the fallbacks to Home, the preseason tasks and the shell's
// lookups are all read from here; views.tsx matches each key to its screen, and the compiler
// holds the two to the same keys.
import type { GameState, Phase } from '../api/index.ts';
import type { IconName } from '../kit/index.ts';

// Where a navigation item sits outside the tasks of the moment.
export type NavGroup = 'Home' | 'Team' | 'League' | 'Office';

export interface PreseasonStatus {
  picksLeft: number;
  lineupSet: boolean;
  seen: readonly string[];
}

export interface NavStatus {
  preseason: PreseasonStatus;
  unplacedPoints: number;
}

export interface ViewRecord {
  title: string;
  // The navigation item's icon; a view without one has no item (it is reached by links).
  icon?: IconName;
  // Its item outside the tasks, listed in the phases named (every phase when absent), except
  // where the phase has the view among its tasks.
  group?: NavGroup;
  groupPhases?: readonly Phase[];
  // Its item is listed only while this holds.
  when?: (game: GameState, view: string) => boolean;
  // The phase page's title and icon, in the phases that have one.
  pages?: Partial<Record<Phase, { title: string; icon: IconName }>>;
  // A preseason task's check mark, and a task's count of things waiting (none at 0).
  done?: (status: PreseasonStatus) => boolean;
  badge?: (status: NavStatus) => number;
  // The view exists only while the navigation lists it; otherwise the shell shows Home.
  listedOnly?: boolean;
  // A program or conference page: it has a Back button, and a page opened from it adds to the
  // Back trail.
  page?: boolean;
  // An editor of a working copy: leaving it with unsaved edits asks first.
  editor?: boolean;
  // Its header's eyebrow goes without the user's record.
  plainEyebrow?: boolean;
}

// The phases after the postseason, where last season's brackets stay on the League menu.
const AFTER_POSTSEASON: readonly Phase[] = [
  'postseason_wrap',
  'program_investment',
  'roster_attrition',
  'recruiting',
  'class_rankings',
  'development',
];

const seen = (task: string) => (s: PreseasonStatus) => s.seen.includes(task);

// In the navigation's order within each group.
const RECORDS = {
  phase: {
    title: 'Phase',
    listedOnly: true,
    pages: {
      preseason: { title: 'Preview', icon: 'preview' },
      postseason_wrap: { title: 'Team Review', icon: 'review' },
      program_investment: { title: 'Budget', icon: 'money' },
      roster_attrition: { title: 'Departing Players', icon: 'turnover' },
      recruiting: { title: 'Recruiting', icon: 'recruit' },
      class_rankings: { title: 'Class Rankings', icon: 'recruit' },
      development: { title: 'Development', icon: 'growth' },
    },
  },
  // Game Day stays once shown, until the user leaves it.
  game: { title: 'Game Day', icon: 'play', when: (game, view) => game.game_day !== null || view === 'game' },
  home: { title: 'Home', icon: 'home', group: 'Home' },
  'my-program': { title: 'Program', icon: 'pennant', group: 'Team', page: true },
  program: { title: 'Program', page: true },
  conference: { title: 'Conference', page: true },
  schedule: { title: 'Schedule', icon: 'calendar', group: 'Team', done: seen('schedule') },
  roster: { title: 'Roster', icon: 'roster', group: 'Team' },
  rotation: {
    title: 'Rotation',
    icon: 'lineup',
    group: 'Team',
    editor: true,
    done: (s) => s.lineupSet || s.seen.includes('rotation'),
  },
  strategy: { title: 'Strategy', icon: 'strategy', group: 'Team', editor: true },
  stats: { title: 'Stats', icon: 'stats', group: 'Team' },
  // In the budget phase the budget is the phase page.
  finances: { title: 'Finances', icon: 'money', group: 'Team', when: (game) => game.phase !== 'program_investment' },
  scoreboard: { title: 'Scoreboard', icon: 'news', group: 'League' },
  standings: { title: 'Standings', icon: 'standings', group: 'League' },
  rankings: { title: 'Rankings', icon: 'rankings', group: 'League', plainEyebrow: true },
  leaderboards: { title: 'Leaderboards', icon: 'podium', group: 'League' },
  postseason: { title: 'Postseason', icon: 'bracket', group: 'League', groupPhases: AFTER_POSTSEASON },
  'class-rankings': { title: 'Class Rankings', icon: 'recruit', group: 'League', groupPhases: ['development'], listedOnly: true },
  career: { title: 'Career', icon: 'career', group: 'Office' },
  history: { title: 'History', icon: 'history', group: 'Office' },
  positions: { title: 'Positions', icon: 'positions', listedOnly: true, done: seen('positions') },
  training: {
    title: 'Training',
    icon: 'training',
    listedOnly: true,
    done: (s) => s.picksLeft <= 0,
    badge: (s) => s.preseason.picksLeft,
  },
  draft: { title: 'Draft', icon: 'trophy', listedOnly: true },
  cuts: { title: 'Cut Players', icon: 'scissors', listedOnly: true },
  national: { title: 'National Review', icon: 'national', listedOnly: true },
  'conference-summary': { title: 'Conference Summary', icon: 'conference', listedOnly: true },
  promotion: { title: 'Promotion & Relegation', icon: 'promotion', listedOnly: true, when: (game) => game.promotion > 0 },
  awards: { title: 'Awards', icon: 'trophy', listedOnly: true },
  evaluation: { title: 'Evaluation', icon: 'gauge', listedOnly: true, badge: (s) => s.unplacedPoints },
} as const satisfies Record<string, ViewRecord>;

export type ViewKey = keyof typeof RECORDS;

export const VIEWS: Readonly<Record<ViewKey, ViewRecord>> = RECORDS;
export const VIEW_KEYS = Object.keys(RECORDS) as ViewKey[];

export const PRESEASON_TASKS = ['positions', 'training', 'rotation', 'schedule'] as const satisfies readonly ViewKey[];
export type PreseasonTask = (typeof PRESEASON_TASKS)[number];

// The tasks of each phase, in order, after Game Day and the phase page.
const PHASE_TASKS: Partial<Record<Phase, readonly ViewKey[]>> = {
  preseason: PRESEASON_TASKS,
  postseason: ['postseason'],
  postseason_wrap: ['national', 'conference-summary', 'promotion', 'awards', 'evaluation'],
  roster_attrition: ['draft', 'cuts'],
};

export const phaseTasks = (phase: Phase): readonly ViewKey[] => ['game', 'phase', ...(PHASE_TASKS[phase] ?? [])];

export const isPreseasonTask = (key: string): key is PreseasonTask => (PRESEASON_TASKS as readonly string[]).includes(key);

export const taskDone = (task: PreseasonTask, status: PreseasonStatus): boolean => VIEWS[task].done?.(status) ?? false;

// The title and icon of a view's navigation item in this state, or null when it has none.
export function navEntry(key: ViewKey, game: GameState): { title: string; icon: IconName } | null {
  const record = VIEWS[key];
  if (record.pages) return record.pages[game.phase] ?? null;
  return record.icon ? { title: record.title, icon: record.icon } : null;
}

// Whether the navigation lists a view in this state, among the tasks or in its group.
export function listed(key: ViewKey, game: GameState, view: string): boolean {
  const record = VIEWS[key];
  if (navEntry(key, game) === null || (record.when && !record.when(game, view))) return false;
  if (phaseTasks(game.phase).includes(key)) return true;
  return record.group !== undefined && (record.groupPhases?.includes(game.phase) ?? true);
}

// The header's title: the phase page's own in its phase.
export const viewTitle = (key: ViewKey, game: GameState): string => navEntry(key, game)?.title ?? VIEWS[key].title;
