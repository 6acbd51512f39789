// The game-day view: the one answer of game_day, start_game, game_action and game_sim, and the
// coaching actions the front end sends. Keys are snake_case as the back end writes them.

import type { GameStage, Position } from './shared.ts';

export type StopMode = 'pause' | 'half' | 'end';

export type PlayCall = 'normal' | 'hold' | 'three' | 'pick_and_roll' | 'post_up' | 'isolation' | 'foul';

export type SetWeight = 'less' | 'normal' | 'more';

// A team's game plan, every value a lower-case name.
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

export interface Matchup {
  defender: number;
  man: number;
}

// One coaching action, tagged by its kind.
export type GameAction =
  | { kind: 'sub'; on: number; off: number }
  | { kind: 'switch'; a: number; b: number }
  | { kind: 'timeout' }
  | { kind: 'strategy'; strategy: Strategy }
  | { kind: 'auto_subs'; on: boolean }
  | { kind: 'feature'; player: number | null }
  | { kind: 'matchups'; pairs: Matchup[] }
  | { kind: 'double'; player: number | null }
  | { kind: 'call'; call: PlayCall }
  | { kind: 'staff' };

export interface Play {
  period: number;
  clock: number | null;
  team: number;
  kind: 'jump' | 'shot' | 'free_throw' | 'rebound' | 'turnover' | 'foul' | 'sub' | 'timeout' | 'media_timeout' | 'period_end';
  player: number | null;
  other: number | null;
  made: boolean;
  zone: 'rim' | 'mid' | 'three' | null;
  set: 'transition' | 'pick_and_roll' | 'roll' | 'kick_out' | 'post_up' | 'isolation' | 'spot_up' | 'putback' | null;
  foul: 'shooting' | 'common' | 'offensive' | 'intentional' | null;
  offensive: boolean;
  score: [number, number];
  spot: [number, number] | null;
  defender: number | null;
  setup: number | null;
  turnover: 'bad_pass' | 'lost_ball' | 'travel' | 'offensive_foul' | 'shot_clock' | 'three_seconds' | null;
}

export interface CourtPlayer {
  id: number;
  slot: Position;
  energy: number;
  fouls: number;
}

export interface BenchPlayer {
  id: number;
  energy: number;
  fouls: number;
  out: boolean;
}

// The counted columns of a box-score line, in the stored order.
export interface BoxCounts {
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
}

export interface LiveBoxLine extends BoxCounts {
  player_id: number;
  position: Position | null;
  started: boolean;
  sec: number;
  dfga: number;
  dfgm: number;
  dsaved: number;
}

export interface LiveTeam {
  court: CourtPlayer[];
  bench: BenchPlayer[];
  points: number;
  periods: number[];
  team_fouls: number;
  timeouts: number;
  strategy: Strategy;
  lines: LiveBoxLine[];
  guarding: number[];
  matchups: Matchup[];
  double: number | null;
  feature: number | null;
}

// By zone: rim, mid-range, three.
export interface ShotOdds {
  mix: [number, number, number];
  make: [number, number, number];
  free_throw: number;
}

export interface LiveState {
  period: number;
  clock: number;
  ball: number;
  over: boolean;
  teams: [LiveTeam, LiveTeam];
  plays: Play[];
  calls: PlayCall[];
  advice: GameAction | null;
  auto_subs: boolean;
  odds: { id: number; odds: ShotOdds }[];
  win: number[];
}

export interface GameDayTeam {
  program_id: number;
  school: string;
  nickname: string;
  w: number;
  l: number;
}

export interface GameDayPlayer {
  name: string;
  last: string;
  listed: Position;
  height: number;
  ratings: number[];
  ovr: number[];
  condition: number;
  minutes: number;
  // His season line once season statistics are kept; null until then.
  stats: Record<string, number | string | null> | null;
  creation: number;
  post: number;
  perimeter_d: number;
  rim_d: number;
}

export interface GameDayView {
  game_id: number;
  started: boolean;
  stage: GameStage;
  neutral: boolean;
  week: number;
  weekday: 'Mon' | 'Tue' | 'Wed' | 'Thu' | 'Fri' | 'Sat' | 'Sun';
  user_side: number;
  teams: [GameDayTeam, GameDayTeam];
  // By player id, as decimal text.
  players: Record<string, GameDayPlayer>;
  state: LiveState;
}
