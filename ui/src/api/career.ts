// The answers of the coaching-career commands: the skill card and its effects, offers,
// invitations and the carousel of a Season Review, and a coach's history.
import type { Finish } from './shared.ts';

export type StopEnd = 'fired' | 'retired' | 'left';

// A coach's three ratings and the skill points he has not placed yet.
export interface CoachSkills {
  recruiting: number;
  scouting: number;
  development: number;
  points: number;
}

// What three ratings buy; next[i] is the rating level at which pitches, scouts or picks grow.
export interface CoachEffects {
  pitches: number;
  budget: number;
  scouts: number;
  picks: number;
  next: [number | null, number | null, number | null];
}

export interface JobOffer {
  program_id: number;
  school: string;
  nickname: string;
  conference: string;
  prestige: number;
  team_ovr: number;
  w: number;
  l: number;
  finish: Finish;
  opened: StopEnd;
  status: 'open' | 'accepted' | 'declined';
}

export interface InviteOption {
  conference_id: number;
  abbrev: string;
  name: string;
  members: number;
  prestige: number;
  payout: number;
  current_payout: number;
  travel: number;
  current_travel: number;
  exit_fee: number;
  swap_id: number;
  swap_school: string;
  status: 'open' | 'accepted' | 'declined';
}

export interface InviteView {
  on: boolean;
  next: number | null;
  champion: boolean;
  from: string;
  invites: InviteOption[];
}

export interface CarouselChange {
  program_id: number;
  school: string;
  prestige: number;
  coach_id: number;
  coach: string;
  seasons: number;
  departure: StopEnd;
  yours: boolean;
}

// What every season line of a coach opens with.
export interface SeasonLineBase {
  year: number;
  program_id: number;
  school: string;
  w: number;
  l: number;
  finish: Finish;
  net: number | null;
}

export interface CoachSeasonLine extends SeasonLineBase {
  fired: boolean;
}

export interface CareerStop {
  program_id: number;
  school: string;
  first: number;
  last: number | null;
  w: number;
  l: number;
  titles: number;
  final_fours: number;
  tournaments: number;
  prestige_start: number;
  prestige_end: number;
  ended: StopEnd | null;
}

export interface CoachHonor {
  year: number;
  program_id: number;
  school: string;
  conference: string | null;
}

export interface CoachHistory {
  name: string;
  yours: boolean;
  retired: boolean;
  program_id: number | null;
  school: string | null;
  seasons: CoachSeasonLine[];
  stops: CareerStop[];
  honors: CoachHonor[];
}

export type GoalKind = 'final_four' | 'sweet_sixteen' | 'tournament' | 'net';
export type Pace = 'ahead' | 'on_track' | 'behind';
export type Security = 'secure' | 'stable' | 'hot_seat' | 'danger';
export type Verdict = 'exceeded' | 'met' | 'fell_short' | 'failed';

export interface Goal {
  kind: GoalKind;
  net: number;
}

// The board's mandate of the season (null outside the preseason to the postseason).
export interface Mandate {
  goal: Goal;
  expectation: number | null;
  net: number | null;
  pace: Pace | null;
  security: number;
  status: Security;
  seasons: number;
  grace: number;
  firing: boolean;
}

export interface EvaluatedSeason extends SeasonLineBase {
  expectation: number | null;
  score: number | null;
  grade: number | null;
  verdict: Verdict;
  security: number;
  fired: boolean;
}

export interface TurnedDownOffer {
  year: number;
  program_id: number;
  school: string;
  prestige: number;
}

export interface CoachingCareer {
  name: string;
  seasons: EvaluatedSeason[];
  stops: CareerStop[];
  turned_down: TurnedDownOffer[];
  reputation: number | null;
  firing: boolean;
  coach: CoachSkills;
}

export interface EvaluationView {
  year: number;
  school: string;
  expectation: number | null;
  score: number | null;
  goal: Goal;
  net: number | null;
  finish: Finish;
  w: number;
  l: number;
  class_rank: number | null;
  expected_class_rank: number | null;
  recruiting: number | null;
  grade: number | null;
  verdict: Verdict;
  grades: (number | null)[];
  security_before: number;
  security: number;
  status: Security;
  seasons: number;
  fired: boolean;
  firing: boolean;
  moved_to: string | null;
  offers: JobOffer[];
  invites: InviteView;
  carousel: CarouselChange[];
  points: number;
  coach: CoachSkills;
}
