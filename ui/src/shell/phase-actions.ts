// The buttons that move the season forward, shown in every view's header: which ones a state
// offers, and the texts of their confirmations and menus. Pure, so every case of the table can
// be checked without a page.
import type { GameState, SimScope } from '../api/index.ts';
import type { IconName } from '../kit/index.ts';
import { PRESEASON_TASKS, taskDone, VIEWS, type PreseasonStatus, type PreseasonTask, type ViewKey } from './view-records.ts';

// The user's games as the schedule lists them; the actions read only these fields.
export interface ShellScheduleGame {
  week: number;
  stage: string;
  home: boolean;
  conference: boolean;
  opponent: string;
  points_for: number | null;
  points_against: number | null;
}

export type ActionCommand =
  | { command: 'advance' }
  | { command: 'play_next_game' }
  | { command: 'sim'; scope: SimScope }
  | { command: 'end_recruiting_week' }
  | { command: 'finish_signing' };

export interface MenuEntry {
  label: string;
  line?: string;
  run: ActionCommand;
}

export interface PhaseAction {
  label: string;
  go?: ViewKey; // a view to show; no command runs
  run?: ActionCommand;
  primary?: boolean;
  icon?: IconName;
  confirm?: string;
  title?: string;
  sim?: boolean; // games get played: a result toast follows
  disabled?: boolean;
  menu?: MenuEntry[];
}

export interface ActionInputs {
  game: GameState;
  preseason: PreseasonStatus;
  view: ViewKey;
  budgetDirty: boolean;
  unplacedPoints: number;
  schedule: readonly ShellScheduleGame[];
  unused: { pitches: number; scouts: number };
}

const plural = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

const advance = (label: string): PhaseAction => ({ label, run: { command: 'advance' }, primary: true, icon: 'next' });

function startSeasonConfirm(status: PreseasonStatus): string | undefined {
  const warnings: string[] = [];
  if (status.picksLeft > 0) warnings.push(`${plural(status.picksLeft, 'Pick', 'Picks')} Unused`);
  if (!status.lineupSet && !taskDone('rotation', status)) warnings.push('Set Rotation');
  return warnings.length > 0 ? `Start With ${warnings.join(', ')}` : undefined;
}

function nextTask(view: ViewKey, status: PreseasonStatus): PreseasonTask {
  if (view === 'phase') return 'positions';
  const at = (PRESEASON_TASKS as readonly ViewKey[]).indexOf(view);
  if (at >= 0) return PRESEASON_TASKS[Math.min(at + 1, PRESEASON_TASKS.length - 1)] ?? 'schedule';
  return PRESEASON_TASKS.find((t) => !taskDone(t, status)) ?? 'schedule';
}

const sides = (g: ShellScheduleGame) => `${g.home ? 'vs' : 'at'} ${g.opponent}`;

// The further sims of "Sim Week": to conference play when it starts later, to each coming week
// of the schedule, and to the season's end.
export function weekMenu(game: GameState, schedule: readonly ShellScheduleGame[]): MenuEntry[] {
  const w = game.week ?? 1;
  const regular = schedule.filter((g) => g.stage === 'regular' || g.stage === 'conference');
  const last = Math.max(w, ...regular.map((g) => g.week));
  const conferenceWeeks = regular.filter((g) => g.conference).map((g) => g.week);
  const menu: MenuEntry[] = [];
  if (conferenceWeeks.length > 0) {
    const c = Math.min(...conferenceWeeks);
    if (c > w + 1) menu.push({ label: 'Sim to Conference Play', line: `Week ${c}`, run: { command: 'sim', scope: { to_week: c } } });
  }
  for (let k = w + 1; k <= last; ++k) {
    const games = regular.filter((g) => g.week === k);
    menu.push({
      label: `Sim to Week ${k}`,
      line: games.length > 0 ? games.map(sides).join(' · ') : 'Bye',
      run: { command: 'sim', scope: { to_week: k } },
    });
  }
  menu.push({ label: 'Sim to End of Season', run: { command: 'sim', scope: 'phase' } });
  return menu;
}

const playNext = (primary: boolean): PhaseAction => ({
  label: 'Play Next Game',
  run: { command: 'play_next_game' },
  icon: 'lineup',
  sim: true,
  title: 'Sim to your next game and manage it',
  ...(primary ? { primary: true } : {}),
});

const simDay: MenuEntry = { label: 'Sim Day', run: { command: 'sim', scope: 'day' } };
const simRound: MenuEntry = { label: 'Sim this Round', run: { command: 'sim', scope: 'round' } };
const simPostseason: MenuEntry = { label: 'Sim to End of Postseason', run: { command: 'sim', scope: 'phase' } };

export function phaseActions(inputs: ActionInputs): PhaseAction[] {
  const { game, preseason, view } = inputs;
  if (game.game_day) {
    return [{ label: game.game_day.started ? 'Resume Game' : 'Game Day', go: 'game', primary: true, icon: 'play' }];
  }
  switch (game.phase) {
    case 'preseason': {
      const confirm = startSeasonConfirm(preseason);
      const start: PhaseAction = { label: 'Start Season', run: { command: 'advance' }, ...(confirm ? { confirm } : {}) };
      if (view === 'schedule') return [{ ...start, primary: true, icon: 'next' }];
      const task = nextTask(view, preseason);
      return [start, { label: VIEWS[task].title, go: task, primary: true, icon: 'next' }];
    }
    case 'regular_season':
      if (game.can_advance) return [advance('Start Postseason')];
      return [
        playNext(false),
        {
          label: `Sim Week ${game.week ?? 1}`,
          run: { command: 'sim', scope: 'week' },
          primary: true,
          icon: 'play',
          sim: true,
          menu: weekMenu(game, inputs.schedule),
        },
      ];
    case 'postseason':
      if (game.can_advance) return [advance('Season Review')];
      if (game.standing === 'alive') {
        return [
          { label: 'Sim Day', run: simDay.run, icon: 'play', sim: true, menu: [simRound, simPostseason] },
          playNext(true),
        ];
      }
      return [
        {
          label: 'Sim this Round',
          run: simRound.run,
          primary: true,
          icon: 'forward',
          sim: true,
          title: 'Finish the current round across all brackets',
          menu: [simDay, simPostseason],
        },
      ];
    case 'postseason_wrap': {
      const go = (label: string, to: ViewKey, primary = false): PhaseAction => ({
        label,
        go: to,
        ...(primary ? { primary: true, icon: 'next' as IconName } : {}),
      });
      if (view === 'phase') return [go('National Review', 'national', true)];
      if (view === 'national') return [go('Conference Summary', 'conference-summary')];
      if (view === 'conference-summary' && game.promotion > 0) return [go('Promotion & Relegation', 'promotion')];
      if (view === 'conference-summary' || view === 'promotion') return [go('Awards', 'awards')];
      if (view === 'awards') return [go('Evaluation', 'evaluation')];
      if (game.can_advance && inputs.unplacedPoints > 0) {
        return [
          {
            ...advance('Continue to Budget'),
            confirm: `Continue With ${plural(inputs.unplacedPoints, 'Point', 'Points')} Unplaced`,
            title: 'Your coach has rating points to place',
          },
        ];
      }
      if (game.can_advance) return [advance('Continue to Budget')];
      if (view === 'evaluation') return [{ label: 'Take a Job to Continue', primary: true, disabled: true }];
      return [go('Choose Your Next Job', 'evaluation', true)];
    }
    case 'program_investment':
      if (inputs.budgetDirty) {
        return [
          {
            ...advance('Continue to Roster Turnover'),
            confirm: 'Drop Unset Budget and Continue',
            title: "The sliders hold an amount you haven't set",
          },
        ];
      }
      return [advance('Continue to Roster Turnover')];
    case 'roster_attrition':
      if (view === 'cuts') return [advance('Start Recruiting')];
      return [{ label: 'Continue to Cut Players', go: 'cuts', primary: true, icon: 'next' }];
    case 'recruiting': {
      if (game.can_advance) return [advance('Continue to Class Rankings')];
      if (game.recruiting_week === 5) {
        return [
          {
            label: 'Auto-Sign Rest',
            run: { command: 'finish_signing' },
            confirm: 'Staff Signs the Rest',
            title: 'Your staff makes every remaining signing',
          },
        ];
      }
      if (game.recruiting_week >= 1 && game.recruiting_week <= 4) {
        const parts: string[] = [];
        if (inputs.unused.pitches > 0) parts.push(plural(inputs.unused.pitches, 'Pitch', 'Pitches'));
        if (inputs.unused.scouts > 0) parts.push(plural(inputs.unused.scouts, 'Scout', 'Scouts'));
        return [
          {
            label: `End Week ${game.recruiting_week}`,
            run: { command: 'end_recruiting_week' },
            primary: true,
            icon: 'next',
            ...(parts.length > 0
              ? { confirm: `End With ${parts.join(' and ')} Unused`, title: "You haven't used every action this week" }
              : {}),
          },
        ];
      }
      return [];
    }
    case 'class_rankings':
      return [advance('Continue to Development')];
    case 'development':
      return [advance(`Start ${game.year + 1} Preseason`)];
  }
}

// The toast after a sim: the user's games that got both scores since the schedule was read.
export interface ResultToast {
  title: string;
  body: string;
  tone?: 'good' | 'bad'; // none when wins and losses are even
}

const played = (g: ShellScheduleGame) => g.points_for !== null && g.points_against !== null;
const won = (g: ShellScheduleGame) => (g.points_for ?? 0) > (g.points_against ?? 0);

export function resultToast(
  before: readonly (ShellScheduleGame & { id: number })[],
  after: readonly (ShellScheduleGame & { id: number })[],
): ResultToast | null {
  const playedBefore = new Set(before.filter(played).map((g) => g.id));
  const fresh = after.filter((x) => played(x) && !playedBefore.has(x.id));
  if (fresh.length === 0) return null;
  const all = after.filter(played);
  const wins = all.filter(won).length;
  const body = `${wins}-${all.length - wins} overall`;
  const g = fresh[0];
  if (fresh.length === 1 && g) {
    const w = won(g);
    return { title: `${w ? 'W' : 'L'} ${g.points_for}-${g.points_against} ${sides(g)}`, body, tone: w ? 'good' : 'bad' };
  }
  const fw = fresh.filter(won).length;
  const fl = fresh.length - fw;
  if (fw === fl) return { title: `Went ${fw}-${fl}`, body };
  return { title: `Went ${fw}-${fl}`, body, tone: fw > fl ? 'good' : 'bad' };
}
