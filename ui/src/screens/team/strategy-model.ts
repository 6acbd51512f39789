// The game plan as the strategy editor shows it: every setting with its choices and their
// notes, the roles kept in rotation order, where the user departs from the staff, and the
// signed differences of the projection.
import type { Figure, Freedom, Plan, PlayerRole, Role, Strategy, StrategyPlayer } from '../../api/index.ts';
import { MINUS } from '../../kit/format.ts';
import type { RatingKey } from '../../kit/labels.ts';

export interface Choice {
  value: string;
  label: string;
  note?: string;
}

export interface Setting {
  // The field, or the group and the field inside it ("sets", "rules").
  path: readonly [keyof Strategy] | readonly ['sets' | 'rules', string];
  label: string;
  leans: readonly RatingKey[];
  choices: readonly Choice[];
}

export interface SettingCard {
  title: string;
  settings: readonly Setting[];
}

const top = (field: keyof Strategy) => [field] as const;
const SET_CHOICES: readonly Choice[] = [
  { value: 'less', label: 'Less', note: 'Less of it than the five would run.' },
  { value: 'normal', label: 'Normal' },
  { value: 'more', label: 'More', note: 'More of it than the five would run. Defenses see it coming.' },
];

export const SETTING_CARDS: readonly SettingCard[] = [
  {
    title: 'Offense',
    settings: [
      {
        path: top('tempo'),
        label: 'Tempo',
        leans: ['athleticism', 'stamina'],
        choices: [
          { value: 'grind', label: 'Grind', note: 'Every trip to the shot clock. Fewer turnovers, worse late looks.' },
          { value: 'slow', label: 'Slow', note: 'Fewer possessions, fewer turnovers.' },
          { value: 'normal', label: 'Normal' },
          { value: 'fast', label: 'Fast', note: 'More possessions, more turnovers, heavier legs.' },
          { value: 'run', label: 'Run', note: 'Early offense before the defense sets. More turnovers, tired legs.' },
        ],
      },
      {
        path: top('focus'),
        label: 'Focus',
        leans: ['finishing', 'post', 'three'],
        choices: [
          { value: 'inside', label: 'Inside', note: 'More post-ups and drives, fewer threes.' },
          { value: 'balanced', label: 'Balanced' },
          { value: 'perimeter', label: 'Perimeter', note: 'More spot-ups and threes, fewer post-ups.' },
        ],
      },
      {
        path: top('diet'),
        label: 'Shot diet',
        leans: ['mid_range', 'three'],
        choices: [
          { value: 'rim_and_three', label: 'Rim and threes', note: 'The mid-range all but goes. Forced drives and threes.' },
          { value: 'balanced', label: 'Balanced' },
          { value: 'pull_up', label: 'Pull-ups', note: "Pull-ups when they're there. Safe shots, fewer threes." },
        ],
      },
      {
        path: top('movement'),
        label: 'Ball movement',
        leans: ['passing', 'iq'],
        choices: [
          { value: 'extra', label: 'Extra pass', note: 'Better looks, more assists. More turnovers, longer trips.' },
          { value: 'normal', label: 'Normal' },
          { value: 'quick', label: 'Quick trigger', note: 'First good look goes up. Fewer turnovers, worse shots.' },
        ],
      },
      {
        path: top('glass'),
        label: 'Offensive glass',
        leans: ['off_rebound'],
        choices: [
          { value: 'crash', label: 'Crash', note: 'More second chances. Opponents run off the misses.' },
          { value: 'normal', label: 'Normal' },
          { value: 'get_back', label: 'Get back', note: 'Fewer offensive boards. Fewer breaks off steals.' },
        ],
      },
    ],
  },
  {
    title: 'Defense',
    settings: [
      {
        path: top('defense'),
        label: 'Base',
        leans: ['perimeter_d', 'interior_d', 'athleticism'],
        choices: [
          { value: 'man', label: 'Man' },
          { value: 'zone', label: '2-3 Zone', note: 'Protects the rim. Gives up threes and the glass.' },
          { value: 'trap', label: '1-3-1', note: 'Traps the wings for turnovers. Corners and the glass are open.' },
          { value: 'press', label: 'Press', note: 'Speeds teams into turnovers. Gives up layups and fouls; tiring.' },
        ],
      },
      {
        path: top('coverage'),
        label: 'Ball screens',
        leans: ['interior_d', 'perimeter_d'],
        choices: [
          { value: 'drop', label: 'Drop', note: 'The big sits back. Protects the rim, concedes the pull-up.' },
          { value: 'hedge', label: 'Hedge' },
          { value: 'switch', label: 'Switch', note: 'Kills the roll. Bigs end up on guards, guards on bigs.' },
          { value: 'blitz', label: 'Blitz', note: 'Two on the ball. Turnovers, and an open roll man behind it.' },
        ],
      },
      {
        path: top('help'),
        label: 'Help',
        leans: ['interior_d'],
        choices: [
          { value: 'pack', label: 'Pack the paint', note: 'Help collapses on drives. Kick-outs get open looks.' },
          { value: 'normal', label: 'Normal' },
          { value: 'stay_home', label: 'Stay home', note: 'Shooters stay covered. Drivers see less help.' },
        ],
      },
      {
        path: top('closeouts'),
        label: 'Closeouts',
        leans: ['perimeter_d', 'athleticism'],
        choices: [
          { value: 'hard', label: 'Run them off', note: 'Fewer threes allowed. Shooters drive past the closeout.' },
          { value: 'normal', label: 'Normal' },
          { value: 'soft', label: 'Stay down', note: 'No blow-bys. More open threes.' },
        ],
      },
      {
        path: top('hands'),
        label: 'Hands',
        leans: ['perimeter_d'],
        choices: [
          { value: 'gamble', label: 'Gamble', note: 'Jump lanes for steals. A miss leaves a man open.' },
          { value: 'normal', label: 'Normal' },
          { value: 'solid', label: 'Solid', note: 'Stay in front. Fewer steals, better contests.' },
        ],
      },
      {
        path: top('contact'),
        label: 'Contact',
        leans: ['interior_d'],
        choices: [
          { value: 'physical', label: 'Physical', note: 'Tougher shots, more fouls.' },
          { value: 'normal', label: 'Normal' },
          { value: 'clean', label: 'Clean', note: 'Fewer fouls, easier shots.' },
        ],
      },
    ],
  },
  {
    title: 'Sets',
    settings: [
      { path: ['sets', 'pick_and_roll'], label: 'Pick and roll', leans: ['handle', 'passing'], choices: SET_CHOICES },
      { path: ['sets', 'post_up'], label: 'Post-ups', leans: ['post'], choices: SET_CHOICES },
      { path: ['sets', 'isolation'], label: 'Isolations', leans: ['mid_range', 'handle'], choices: SET_CHOICES },
      { path: ['sets', 'spot_up'], label: 'Spot-ups', leans: ['three'], choices: SET_CHOICES },
    ],
  },
  {
    title: 'Late game and bench',
    settings: [
      {
        path: ['rules', 'protect'],
        label: 'Late lead',
        leans: [],
        choices: [
          { value: 'early', label: 'Milk from 4:00' },
          { value: 'normal', label: 'From 2:30' },
          { value: 'attack', label: 'Keep attacking', note: 'Holds only for the last shot.' },
        ],
      },
      {
        path: ['rules', 'chase'],
        label: 'Trailing late',
        leans: [],
        choices: [
          { value: 'early', label: 'Foul early', note: 'Down 3\u201312 inside 1:30.' },
          { value: 'normal', label: 'Normal', note: 'Down 3\u201310 inside a minute.' },
          { value: 'late', label: 'Foul late', note: 'Down 3\u20138 inside 35 seconds.' },
        ],
      },
      {
        path: ['rules', 'fouls'],
        label: 'Foul trouble',
        leans: [],
        choices: [
          { value: 'sit', label: 'Sit early', note: 'Two in the first half sits him the half.' },
          { value: 'normal', label: 'Normal' },
          { value: 'ride', label: 'Play through', note: 'Sits at three in the first half, four in the second.' },
        ],
      },
      {
        path: ['rules', 'rest'],
        label: 'Rest',
        leans: [],
        choices: [
          { value: 'fresh', label: 'Fresh legs', note: 'Shorter stints, more bench.' },
          { value: 'normal', label: 'Normal' },
          { value: 'ride', label: 'Ride starters', note: 'Starters play tired.' },
        ],
      },
      {
        path: ['rules', 'garbage'],
        label: 'Blowouts',
        leans: [],
        choices: [
          { value: 'early', label: 'Bench early', note: 'Up or down 15 with six minutes left.' },
          { value: 'normal', label: 'Normal', note: 'Up or down 20 with five minutes left.' },
          { value: 'never', label: 'Never', note: 'The rotation plays it out.' },
        ],
      },
    ],
  },
];

export const ROLE_CHOICES: readonly { value: Role; label: string }[] = [
  { value: 'auto', label: 'Auto' },
  { value: 'creator', label: 'Creator' },
  { value: 'secondary', label: 'Second option' },
  { value: 'screener', label: 'Screener' },
  { value: 'post', label: 'Post option' },
  { value: 'shooter', label: 'Spot-up' },
];

export const FREEDOM_CHOICES: readonly { value: Freedom; label: string }[] = [
  { value: 'green', label: 'Green' },
  { value: 'normal', label: 'Normal' },
  { value: 'limited', label: 'Limited' },
];

export function settingValue(strategy: Strategy, setting: Setting): string {
  const [a, b] = setting.path;
  if (b === undefined) return strategy[a] as string;
  return (strategy[a as 'sets' | 'rules'] as Record<string, string>)[b] ?? '';
}

export function withSetting(strategy: Strategy, setting: Setting, value: string): Strategy {
  const [a, b] = setting.path;
  if (b === undefined) return { ...strategy, [a]: value };
  const group = a as 'sets' | 'rules';
  return { ...strategy, [group]: { ...strategy[group], [b]: value } };
}

export const choiceLabel = (setting: Setting, value: string): string => setting.choices.find((c) => c.value === value)?.label ?? value;

const AUTO = (player_id: number): PlayerRole => ({ player_id, role: 'auto', freedom: 'normal' });

// The roles rebuilt in the order of the listed players: each keeps his stored role, a player
// without one gets Auto and Normal, and roles of players no longer listed are dropped.
export function normalisePlan(plan: Plan, players: readonly Pick<StrategyPlayer, 'player_id'>[]): Plan {
  const stored = new Map(plan.roles.map((r) => [r.player_id, r]));
  return {
    strategy: plan.strategy,
    roles: players.map((p) => {
      const r = stored.get(p.player_id);
      return r ? { player_id: p.player_id, role: r.role, freedom: r.freedom } : AUTO(p.player_id);
    }),
  };
}

export const samePlan = (a: Plan, b: Plan): boolean => JSON.stringify(a) === JSON.stringify(b);

export const roleChanged = (r: PlayerRole): boolean => r.role !== 'auto' || r.freedom !== 'normal';

export const everyRoleAuto = (plan: Plan): Plan => ({ strategy: plan.strategy, roles: plan.roles.map((r) => AUTO(r.player_id)) });

export const offStaff = (card: SettingCard, mine: Strategy, staff: Strategy): number =>
  card.settings.filter((s) => settingValue(mine, s) !== settingValue(staff, s)).length;

export const settingsDiffer = (mine: Strategy, staff: Strategy): boolean => SETTING_CARDS.some((c) => offStaff(c, mine, staff) > 0);

// A figure's difference as text: three digits and no leading zero for rates (".012"), one digit
// otherwise; "0" when it rounds to nothing.
export function signedDifference(kind: string, value: number): string {
  const digits = kind === 'pct' ? 3 : 1;
  const text = Math.abs(value).toFixed(digits);
  if (Number(text) === 0) return '0';
  const shown = kind === 'pct' ? text.replace(/^0(?=\.)/, '') : text;
  return (value > 0 ? '+' : MINUS) + shown;
}

export type Tone = 'good' | 'bad' | 'even';

// The sign that is worse: up for figures where lower is better.
export function differenceTone(figure: Pick<Figure, 'kind' | 'lower'>, value: number): Tone {
  if (signedDifference(figure.kind, value) === '0') return 'even';
  return value > 0 === figure.lower ? 'bad' : 'good';
}

// The roles board's slot: the starting position, else "B<n>" by place from the sixth player, or
// "—" for a player without minutes.
export function roleSlot(player: Pick<StrategyPlayer, 'slot' | 'minutes'>, index: number): string {
  if (player.slot) return player.slot;
  if (player.minutes <= 0) return '\u2014';
  return `B${Math.max(1, index - 4)}`;
}
