// The answers of the recruiting commands: the board and a recruit's page, the header, the held
// pitch, the staff's automatic week, the week report, signing and the class rankings.
import type { GameState } from './app.ts';
import type { Position, ProgramColors, Real } from './shared.ts';

// A program as shown in a recruit's line during signing.
export interface StandingProgram {
  school: string;
  colors: ProgramColors;
  open: number;
}

// The user's place in one recruit's line: 1 leads; at most three shown ahead.
export interface RecruitStanding {
  place: number;
  out: number;
  ahead: StandingProgram[];
  next: StandingProgram | null;
}

export interface ClassStanding {
  rank: number;
  points: number;
}

export interface OverallRange {
  lo: number;
  hi: number;
}

// One recruit of the class as the user's program sees him.
export interface RecruitRow {
  id: number;
  first_name: string;
  last_name: string;
  position: Position;
  height: number;
  hometown: string;
  home_state: string;
  stars: number;
  ovr: OverallRange | null;
  potential: string | null;
  scouted: boolean;
  interest: number;
  rank: number;
  pitched_this_week: boolean;
  pitches: number;
  gained: number;
  busts: number;
  // per pitching week: 0 no pitch, 1 pitched, 2 busted
  weeks: number[];
  target: boolean;
  signed_with: string | null;
  leading: boolean;
  line: RecruitStanding | null;
  national_rank: number;
  position_rank: number;
  miles: number;
  depth: number;
  need: Real;
  rival: string | null;
  rival_colors: ProgramColors | null;
  margin: number;
  gap: number;
}

export interface InterestBreakdown {
  program_id: number;
  school: string;
  rank: number;
  parts: { prestige: number; location: number; playing_time: number; fit: number; facilities: number };
  pitches: number;
  total: number;
}

export interface PitchHistoryRow {
  week: number;
  coach: string;
  gain: number;
  busted: boolean;
}

export interface RecruitPage {
  recruit: RecruitRow;
  hand: string;
  ratings: OverallRange[] | null;
  top: InterestBreakdown[];
  mine: InterestBreakdown | null;
  pitches: PitchHistoryRow[];
  reach: number | null;
}

export interface StaffPitchRow {
  coach_id: number;
  name: string;
  role: string;
  recruiting: number;
  used: number;
  max: number;
}

export interface RecruitingState {
  week: number;
  wave: number;
  coaches: StaffPitchRow[];
  scouts_used: number;
  scouts_max: number;
  coverage: number;
  open_slots: number;
  recommended_signings: number[];
  signed: number;
  on_board: number;
  class: ClassStanding | null;
}

export interface CardRange {
  min: number;
  max: number;
}

export interface PitchCard {
  cost: CardRange;
  effect: CardRange;
}

export type PitchStatus = 'open' | 'banked' | 'exhausted' | 'busted';

export interface Pitch {
  recruit_id: number;
  coach_id: number;
  budget: number;
  remaining: number;
  gained: number;
  status: PitchStatus;
  hand: PitchCard[] | null;
  plays: { card: PitchCard; cost: number; effect: number }[];
  result: number | null;
}

export interface AutoScoutRow {
  recruit_id: number;
  name: string;
  position: Position;
  stars: number;
}

export interface AutoPitchRow extends AutoScoutRow {
  coach: string;
  gain: number;
  before: number;
  after: number;
}

export interface AutoWeekReport {
  scouted: AutoScoutRow[];
  pitches: AutoPitchRow[];
}

export interface ProgramFace {
  school: string;
  colors: ProgramColors;
}

export interface TargetMove {
  recruit_id: number;
  name: string;
  position: Position;
  stars: number;
  before: number;
  after: number;
  passed_by: ProgramFace[];
  passed: number;
}

export interface WeekReport {
  week: number;
  targets: number;
  leading_before: number;
  leading_after: number;
  open_slots: number;
  pitches: number;
  gained: number;
  busts: number;
  moves: TargetMove[];
  rivals: (ProgramFace & { pitches: number })[];
  rival_pitches: number;
}

export interface CommitmentRow {
  recruit_id: number;
  name: string;
  position: Position;
  stars: number;
  national_rank: number | null;
  school: string;
  colors: ProgramColors;
  wave: number;
  passed: boolean;
}

export interface SigningMove {
  recruit_id: number;
  name: string;
  position: Position;
  stars: number;
  before: RecruitStanding;
  after: RecruitStanding;
}

export interface SigningReport {
  first_wave: number;
  last_wave: number;
  signed: CommitmentRow[];
  lost: CommitmentRow[];
  moves: SigningMove[];
  national: CommitmentRow[];
  national_count: number;
  class_before: ClassStanding;
  class_after: ClassStanding;
  done: boolean;
}

export interface SigningAnswer {
  game: GameState;
  report: SigningReport;
}

export interface ClassRankingRow {
  program_id: number;
  school: string;
  conference: string;
  rank: number;
  points: number;
  signees: number;
  five: number;
  four: number;
  three: number;
  two: number;
  one: number;
  avg_stars: number;
  best: string | null;
  best_id: number | null;
}
