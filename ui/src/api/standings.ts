// The answers of the standings screens: the conference tables, the NET's weekly moves, the
// week's headlines and the postseason brackets.

// A conference table of the current season, as the standings screens show it.
export interface StandingsPower {
  rank: number;
  rating: number | null; // null when not finite
  off: number | null;
  def: number | null;
  sos: number | null;
  sos_rank: number;
  luck: number | null; // wins minus expected wins
}

export type BerthStatus = 'clinched' | 'alive' | 'out';

export interface StandingsRow {
  program_id: number;
  school: string;
  conf_w: number;
  conf_l: number;
  w: number;
  l: number;
  net_rank: number | null; // null without games
  net_prior: number | null; // at the start of the current week
  points_for: number;
  points_against: number;
  quad1: [number, number];
  conf_rem: number;
  last10: [number, number];
  streak: number; // +n wins, -n losses in a row
  berth: BerthStatus | null; // null when no tournament place is at stake
  net: number | null;
  sos_rank: number | null;
  power: StandingsPower | null;
}

export interface ConferenceStandings {
  conference_id: number;
  name: string;
  abbrev: string;
  berths: number;
  tier: number | null;
  up: number; // promotion places
  down: number; // relegation places
  rows: StandingsRow[];
}

// A program's NET move over one regular-season week (prior - rank is the rise).
export interface NetMove {
  program_id: number;
  school: string;
  w: number;
  l: number;
  rank: number;
  prior: number;
}

// A headline of one regular-season week on the home screen.
export interface WeekNote {
  program_id: number;
  school: string;
  label: 'Conference race' | 'Winning streak';
  title: string;
}

// A postseason bracket of the year, as the brackets screen shows it.
export type BracketStage = 'conference' | 'first_four' | 'region' | 'final_four';

export interface BracketTeamLine {
  seed: number;
  program_id: number;
  school: string;
  w: number;
  l: number;
}

export interface BracketGameLine {
  id: number;
  slot: number;
  round: number; // 0 the first round
  day: number;
  home_id: number;
  away_id: number;
  home_pts: number | null; // null until played
  away_pts: number | null;
}

export interface BracketView {
  id: number;
  stage: BracketStage;
  number: number;
  name: string;
  format: 'knockout';
  champion_id: number | null;
  seed_line: number | null; // a play-in bracket's seed line, else null
  teams: BracketTeamLine[];
  games: BracketGameLine[];
}
