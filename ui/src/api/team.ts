// The answers of the rotation and strategy commands: the user's rotation card with its units,
// the game plan, and the projected and actual team figures.
import type { BoxCounts } from './game_day.ts';
import type { Position, Real } from './shared.ts';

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

// A player's season line at one program: the box score's counts summed over his games.
export interface SeasonLine extends BoxCounts {
  player_id: number;
  name: string;
  position: string;
  g: number;
  gs: number;
  min: Real;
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

// The plan's settings are the game day's.
export type { SetWeight, Strategy } from './game_day.ts';
import type { Strategy } from './game_day.ts';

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
