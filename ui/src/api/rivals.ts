// The answers of the rivalry views: a program's rivals with the state of each series, and one
// series with its seasons and postseason meetings. Every figure is seen from the program asked
// for: its wins, its points, home = it hosted.
import type { GameStage } from './shared.ts';

// A played meeting of the two programs.
export interface SeriesGame {
  game_id: number;
  year: number;
  stage: GameStage;
  home: boolean;
  points_for: number;
  points_against: number;
}

// A rival with the head-to-head so far; heat_share is the heat against the league's hottest
// rivalry (0..1); streak is +n after n wins in a row, -n after n losses.
export interface RivalrySummary {
  program_id: number;
  school: string;
  conference: string; // abbreviation
  since: number;
  heat: number;
  heat_share: number;
  w: number;
  l: number;
  last10_w: number;
  last10_l: number;
  streak: number;
  post_w: number;
  post_l: number;
  close_w: number;
  close_l: number;
  last: SeriesGame | null;
}

export interface SeasonSeries {
  year: number;
  w: number;
  l: number;
  points_for: number;
  points_against: number;
}

// eliminated: the meeting ended the loser's season (known once that season is closed).
export interface PostseasonMeeting extends SeriesGame {
  eliminated: boolean;
}

// Null when the two programs are not rivals as of the last season close.
export interface RivalrySeries {
  rival: RivalrySummary;
  seasons: SeasonSeries[]; // ascending year
  postseason: PostseasonMeeting[]; // most recent first
}
