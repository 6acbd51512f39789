// The answers of the player page and the rating history: who a player is, where he stands,
// his seasons, this season's game log, his ratings through time, honours, booster life and
// draft record.
import type { SeasonLine } from './team.ts';
import type { BoxScoreLine } from './season_views.ts';
import type { AwardKind, GameStage, Position, ProgramColors, SeasonClass, Weekday } from './shared.ts';

export type PlayerStatus = 'rostered' | 'incoming' | 'graduated' | 'left' | 'recruit' | 'unsigned';

export interface ProfileProgram {
  id: number;
  school: string;
  nickname: string;
  conference: string; // abbreviation
  colors: ProgramColors;
}

// One line of the career table; the closed seasons, then this season's running lines.
export interface ProfileSeason {
  year: number;
  program_id: number;
  school: string;
  class: SeasonClass;
  position: string; // the spot he played most, empty when none
  stats: SeasonLine;
}

// One played game of this season, from his program's side; the line has no name.
export interface GameLogEntry {
  game_id: number;
  week: number;
  weekday: Weekday;
  stage: GameStage;
  home: boolean;
  neutral: boolean;
  opponent: string;
  opponent_id: number;
  points_for: number;
  points_against: number;
  line: BoxScoreLine;
}

// His overall and ratings as a season began; a rating is null where it is not known.
export interface RatingPoint {
  year: number;
  class: SeasonClass;
  ovr: number;
  ratings: (number | null)[];
}

export interface HonorEntry {
  year: number;
  kind: AwardKind;
  conference: string | null; // null for a national honour
  team: number;
  slot: string | null;
}

export interface PlayerProfile {
  id: number;
  first_name: string;
  last_name: string;
  position: Position;
  playing: Position | null; // the spot he plays when it is not his listed one
  class: 'IN' | SeasonClass;
  status: PlayerStatus;
  hand: 'L' | 'R';
  height: number;
  hometown: string;
  home_state: string;
  program: ProfileProgram | null;
  stars: number | null;
  national_rank: number | null;
  position_rank: number | null;
  recruit_position: Position | null;
  signed: [number, number] | null; // [year, wave]
  // Null (and the history empty) for recruits and unsigned players.
  potential: string | null;
  ovr: number | null;
  ratings: number[] | null;
  seasons: ProfileSeason[];
  games: GameLogEntry[];
  rating_history: RatingPoint[];
  honors: HonorEntry[];
  booster: { program_id: number; school: string; joined: number; left: number | null } | null;
  draft: { year: number; pick: number | null; early: boolean } | null;
}

// One point of the overall's history.
export interface OvrPoint {
  year: number;
  ovr: number;
}
