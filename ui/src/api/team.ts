// The answers of the rotation and strategy commands: the user's rotation card with its units,
// the game plan, and the projected and actual team figures.
import type { Position } from './types.ts';

// Reals that are not finite arrive as null.
export type Real = number | null;

// order: player ids, the first five starting at PG, SG, SF, PF, C; minutes[i] belongs to order[i].
export interface Card {
  order: number[];
  minutes: number[];
}

export interface CardUnits {
  offense: Real;
  defense: Real;
  rebounding: Real;
  bench: Real;
  power: Real;
}

// A player's season line at one program.
export interface SeasonLine {
  player_id: number;
  name: string;
  position: string;
  g: number;
  gs: number;
  min: Real;
  fgm: number;
  fga: number;
  tpm: number;
  tpa: number;
  ftm: number;
  fta: number;
  orb: number;
  drb: number;
  ast: number;
  stl: number;
  blk: number;
  tov: number;
  pf: number;
  pts: number;
  pm: number;
  dfga: number;
  dfgm: number;
  dsaved: Real;
  ws: Real;
  ows: Real;
  dws: Real;
  obpm: Real;
  dbpm: Real;
  bpm: Real;
}

export interface RotationPlayer {
  player_id: number;
  name: string;
  listed: Position;
  height: number;
  ovr_at: number[]; // PG to C
  ratings: number[];
  stats: SeasonLine | null;
  condition: number;
}

export interface RotationView {
  custom: boolean;
  card: Card;
  auto: Card;
  players: RotationPlayer[];
  readiness_day: number;
  next_game_day: number | null;
  units: CardUnits;
  auto_units: CardUnits;
  weights: number[][]; // rows PG to C, columns in rating order
}

type Level3<A extends string, B extends string, C extends string> = A | B | C;
export type SetWeight = Level3<'less', 'normal', 'more'>;

export interface Strategy {
  tempo: 'grind' | 'slow' | 'normal' | 'fast' | 'run';
  focus: 'inside' | 'balanced' | 'perimeter';
  defense: 'man' | 'zone' | 'press' | 'trap';
  diet: 'rim_and_three' | 'balanced' | 'pull_up';
  movement: 'extra' | 'normal' | 'quick';
  glass: 'crash' | 'normal' | 'get_back';
  sets: { pick_and_roll: SetWeight; post_up: SetWeight; isolation: SetWeight; spot_up: SetWeight };
  coverage: 'drop' | 'hedge' | 'switch' | 'blitz';
  help: 'pack' | 'normal' | 'stay_home';
  closeouts: 'hard' | 'normal' | 'soft';
  hands: 'gamble' | 'normal' | 'solid';
  contact: 'physical' | 'normal' | 'clean';
  rules: {
    protect: 'early' | 'normal' | 'attack';
    chase: 'early' | 'normal' | 'late';
    fouls: 'sit' | 'normal' | 'ride';
    rest: 'fresh' | 'normal' | 'ride';
    garbage: 'early' | 'normal' | 'never';
  };
}

export type Role = 'auto' | 'creator' | 'secondary' | 'screener' | 'post' | 'shooter';
export type Freedom = 'green' | 'normal' | 'limited';

export interface PlayerRole {
  player_id: number;
  role: Role;
  freedom: Freedom;
}

export interface Plan {
  strategy: Strategy;
  roles: PlayerRole[];
}

// A plan as sent: any member may be left out and takes its default.
export interface PlanInput {
  strategy?: Partial<Omit<Strategy, 'sets' | 'rules'>> & {
    sets?: Partial<Strategy['sets']>;
    rules?: Partial<Strategy['rules']>;
  };
  roles?: (Pick<PlayerRole, 'player_id'> & Partial<PlayerRole>)[];
}

export interface StrategyPlayer {
  player_id: number;
  name: string;
  listed: Position;
  height: number;
  slot: Position | null; // null on the bench
  minutes: number;
  ratings: number[];
  role: Role;
  freedom: Freedom;
}

export interface Figure {
  key: string;
  label: string;
  title: string;
  group: 'season' | 'offense' | 'shots' | 'defense';
  kind: 'pct' | 'share' | 'per';
  lower: boolean;
  value: Real;
}

export interface PlayerFigures {
  player_id: number;
  mpg: Real;
  ppg: Real;
  fga: Real;
  tpa: Real;
  apg: Real;
}

export interface Projection {
  games: number;
  figures: Figure[];
  players: PlayerFigures[];
}

export interface StrategyView {
  custom: boolean;
  plan: Plan;
  staff: Plan;
  players: StrategyPlayer[];
  profile: Real[];
  actual: Projection | null;
  left: number;
}

export interface StrategyProjection {
  yours: Projection;
  staff: Projection;
  left: number;
}
