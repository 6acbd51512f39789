import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { GameState } from '../api/index.ts';
import {
  phaseActions,
  resultToast,
  weekMenu,
  type ActionInputs,
  type PhaseAction,
  type ShellScheduleGame,
} from './phase-actions.ts';
import { gameState } from '../app/test-state.ts';

const state = gameState;

const inputs = (game: Partial<GameState>, patch: Partial<ActionInputs> = {}): ActionInputs => ({
  game: state(game),
  preseason: { picksLeft: 0, lineupSet: true, seen: [] },
  view: 'home',
  budgetDirty: false,
  unplacedPoints: 0,
  schedule: [],
  unused: { pitches: 0, scouts: 0 },
  ...patch,
});

// Label, what it does, and the marks that matter, in one line per action.
const show = (actions: PhaseAction[]) =>
  actions.map((a) => {
    const does = a.go ? `go ${a.go}` : a.run ? `run ${a.run.command}` : 'none';
    const marks = [a.primary ? 'primary' : '', a.disabled ? 'disabled' : '', a.confirm ? `confirm "${a.confirm}"` : '']
      .filter(Boolean)
      .join(' ');
    return `${a.label}: ${does}${marks ? ` (${marks})` : ''}`;
  });

test('the phase actions of each case of the season', () => {
  const cases: Array<[string, ActionInputs, string[]]> = [
    ['a waiting game', inputs({ game_day: { game_id: 4, started: false } }), ['Game Day: go game (primary)']],
    ['a started game', inputs({ game_day: { game_id: 4, started: true } }), ['Resume Game: go game (primary)']],
    [
      'preseason with picks left and no rotation',
      inputs({ phase: 'preseason' }, { view: 'phase', preseason: { picksLeft: 3, lineupSet: false, seen: [] } }),
      ['Start Season: run advance (confirm "Start With 3 Picks Unused, Set Rotation")', 'Positions: go positions (primary)'],
    ],
    [
      'preseason with everything done, on the schedule task',
      inputs({ phase: 'preseason' }, { view: 'schedule', preseason: { picksLeft: 0, lineupSet: true, seen: ['positions', 'schedule'] } }),
      ['Start Season: run advance (primary)'],
    ],
    [
      'preseason from a task view goes to the next task',
      inputs({ phase: 'preseason' }, { view: 'training', preseason: { picksLeft: 1, lineupSet: false, seen: ['rotation'] } }),
      ['Start Season: run advance (confirm "Start With 1 Pick Unused")', 'Rotation: go rotation (primary)'],
    ],
    [
      'preseason from another view goes to the first task not done',
      inputs({ phase: 'preseason' }, { view: 'roster', preseason: { picksLeft: 0, lineupSet: true, seen: ['positions'] } }),
      ['Start Season: run advance', 'Schedule: go schedule (primary)'],
    ],
    ['a finished regular season', inputs({ can_advance: true }), ['Start Postseason: run advance (primary)']],
    ['the regular season', inputs({ week: 3 }), ['Play Next Game: run play_next_game', 'Sim Week 3: run sim (primary)']],
    ['a finished postseason', inputs({ phase: 'postseason', can_advance: true }), ['Season Review: run advance (primary)']],
    [
      'the postseason while alive',
      inputs({ phase: 'postseason', standing: 'alive' }),
      ['Sim Day: run sim', 'Play Next Game: run play_next_game (primary)'],
    ],
    ['the postseason once out', inputs({ phase: 'postseason', standing: 'out' }), ['Sim this Round: run sim (primary)']],
    ['season review, phase page', inputs({ phase: 'postseason_wrap' }, { view: 'phase' }), ['National Review: go national (primary)']],
    ['season review, national', inputs({ phase: 'postseason_wrap' }, { view: 'national' }), ['Conference Summary: go conference-summary']],
    [
      'season review with promotion',
      inputs({ phase: 'postseason_wrap', promotion: 2 }, { view: 'conference-summary' }),
      ['Promotion & Relegation: go promotion'],
    ],
    ['season review without promotion', inputs({ phase: 'postseason_wrap' }, { view: 'conference-summary' }), ['Awards: go awards']],
    ['season review, promotion page', inputs({ phase: 'postseason_wrap', promotion: 2 }, { view: 'promotion' }), ['Awards: go awards']],
    ['season review, awards', inputs({ phase: 'postseason_wrap' }, { view: 'awards' }), ['Evaluation: go evaluation']],
    [
      'season review with one point unplaced',
      inputs({ phase: 'postseason_wrap', can_advance: true }, { view: 'evaluation', unplacedPoints: 1 }),
      ['Continue to Budget: run advance (primary confirm "Continue With 1 Point Unplaced")'],
    ],
    [
      'season review with three points unplaced',
      inputs({ phase: 'postseason_wrap', can_advance: true }, { view: 'home', unplacedPoints: 3 }),
      ['Continue to Budget: run advance (primary confirm "Continue With 3 Points Unplaced")'],
    ],
    ['season review, done', inputs({ phase: 'postseason_wrap', can_advance: true }, { view: 'home' }), ['Continue to Budget: run advance (primary)']],
    [
      'fired, on the evaluation',
      inputs({ phase: 'postseason_wrap' }, { view: 'evaluation' }),
      ['Take a Job to Continue: none (primary disabled)'],
    ],
    ['fired, elsewhere', inputs({ phase: 'postseason_wrap' }, { view: 'home' }), ['Choose Your Next Job: go evaluation (primary)']],
    [
      'budget with unset amounts',
      inputs({ phase: 'program_investment', can_advance: true }, { budgetDirty: true }),
      ['Continue to Roster Turnover: run advance (primary confirm "Drop Unset Budget and Continue")'],
    ],
    ['budget', inputs({ phase: 'program_investment', can_advance: true }), ['Continue to Roster Turnover: run advance (primary)']],
    ['turnover, cuts', inputs({ phase: 'roster_attrition' }, { view: 'cuts' }), ['Start Recruiting: run advance (primary)']],
    ['turnover', inputs({ phase: 'roster_attrition' }, { view: 'phase' }), ['Continue to Cut Players: go cuts (primary)']],
    ['recruiting done', inputs({ phase: 'recruiting', recruiting_week: 6, can_advance: true }), ['Continue to Class Rankings: run advance (primary)']],
    [
      'signing',
      inputs({ phase: 'recruiting', recruiting_week: 5 }),
      ['Auto-Sign Rest: run finish_signing (confirm "Staff Signs the Rest")'],
    ],
    [
      'a recruiting week with actions unused',
      inputs({ phase: 'recruiting', recruiting_week: 2 }, { unused: { pitches: 2, scouts: 1 } }),
      ['End Week 2: run end_recruiting_week (primary confirm "End With 2 Pitches and 1 Scout Unused")'],
    ],
    [
      'a recruiting week with one pitch unused',
      inputs({ phase: 'recruiting', recruiting_week: 4 }, { unused: { pitches: 1, scouts: 0 } }),
      ['End Week 4: run end_recruiting_week (primary confirm "End With 1 Pitch Unused")'],
    ],
    ['class rankings', inputs({ phase: 'class_rankings', can_advance: true }), ['Continue to Development: run advance (primary)']],
    ['development', inputs({ phase: 'development', can_advance: true }), ['Start 2031 Preseason: run advance (primary)']],
  ];
  for (const [name, given, want] of cases) assert.deepEqual(show(phaseActions(given)), want, name);
});

const game = (week: number, home: boolean, opponent: string, conference = false): ShellScheduleGame => ({
  week,
  stage: 'regular',
  home,
  conference,
  opponent,
  points_for: null,
  points_against: null,
});

test('the week menu leads to conference play, each coming week and the end of the season', () => {
  const schedule = [
    game(2, true, 'Alder'),
    game(3, false, 'Birch'),
    game(3, true, 'Cedar'),
    game(5, true, 'Dunmore', true),
    game(6, false, 'Elm', true),
  ];
  const menu = weekMenu(state({ week: 2 }), schedule);
  assert.deepEqual(
    menu.map((m) => [m.label, m.line ?? '', m.run.command === 'sim' ? JSON.stringify(m.run.scope) : '']),
    [
      ['Sim to Conference Play', 'Week 5', '{"to_week":5}'],
      ['Sim to Week 3', 'at Birch · vs Cedar', '{"to_week":3}'],
      ['Sim to Week 4', 'Bye', '{"to_week":4}'],
      ['Sim to Week 5', 'vs Dunmore', '{"to_week":5}'],
      ['Sim to Week 6', 'at Elm', '{"to_week":6}'],
      ['Sim to End of Season', '', '"phase"'],
    ],
  );
  // Conference play next week needs no entry of its own.
  assert.equal(weekMenu(state({ week: 4 }), schedule)[0]?.label, 'Sim to Week 5');
});

test('the toast after a sim names one result or sums several', () => {
  const g = (id: number, home: boolean, pf: number | null, pa: number | null) => ({
    ...game(1, home, `Team ${id}`),
    id,
    points_for: pf,
    points_against: pa,
  });
  const before = [g(1, true, 70, 60), g(2, false, null, null), g(3, true, null, null)];
  assert.deepEqual(resultToast(before, [g(1, true, 70, 60), g(2, false, 71, 65), g(3, true, null, null)]), {
    title: 'W 71-65 at Team 2',
    body: '2-0 overall',
    tone: 'good',
  });
  assert.deepEqual(resultToast(before, [g(1, true, 70, 60), g(2, false, 60, 65), g(3, true, null, null)]), {
    title: 'L 60-65 at Team 2',
    body: '1-1 overall',
    tone: 'bad',
  });
  assert.deepEqual(resultToast(before, [g(1, true, 70, 60), g(2, false, 71, 65), g(3, true, 50, 52)]), {
    title: 'Went 1-1',
    body: '2-1 overall',
  });
  assert.equal(resultToast(before, before), null);
});
