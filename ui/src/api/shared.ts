// The shapes that answers of several areas share: a program as lists show it and its colours,
// positions and classes, the finishes and awards of a season, the days and stages of the
// calendar. Keys are snake_case as the back end writes them.

export type Position = 'PG' | 'SG' | 'SF' | 'PF' | 'C';

// A season's class; '--' outside a player's four college seasons.
export type SeasonClass = 'FR' | 'SO' | 'JR' | 'SR' | '--';

// Reals that are not finite arrive as null.
export type Real = number | null;

export interface ProgramColors {
  primary: string;
  secondary: string;
}

// A program as program lists show it.
export interface ProgramCard {
  id: number;
  school: string;
  nickname: string;
  conference: string;
  city: string;
  state: string;
  prestige: number;
  team_ovr: number;
  colors: ProgramColors;
}

export type Finish =
  | 'none'
  | 'conference'
  | 'first_four'
  | 'first_round'
  | 'second_round'
  | 'sweet_sixteen'
  | 'elite_eight'
  | 'final_four'
  | 'finals'
  | 'champion';

// The eight player awards, as stored.
export type AwardKind =
  | 'player_of_year'
  | 'defensive_player_of_year'
  | 'freshman_of_year'
  | 'sixth_man'
  | 'all_american'
  | 'all_conference'
  | 'all_defense'
  | 'position_award';

export type Weekday = 'Mon' | 'Tue' | 'Wed' | 'Thu' | 'Fri' | 'Sat' | 'Sun';

export type GameStage = 'regular' | 'conference' | 'first_four' | 'region' | 'final_four';

// Shapes owned by the screens that send them (universes, plans, cards, actions, scopes, spans).
export type JsonObject = { [key: string]: unknown };
