// The answers of player development: the training picks, the development report with what
// drove each player's growth, and the position board.
import type { Position, SeasonClass } from './shared.ts';

// The rating index of a training pick, 0 (finishing) to 13 (stamina), in rating column order.
export type RatingIndex = number;

export interface TrainingPicks {
  used: number;
  max: number;
  // rating is the stored label ("Mid-Range", "Free Throw", ...)
  picks: { player_id: number; rating: string; gain: number }[];
}

// One player's off-season growth; ratings empty when either rating text is unreadable.
export interface DevelopmentReportRow {
  player_id: number;
  name: string;
  position: Position;
  class: SeasonClass;
  potential: string;
  ovr_before: number;
  ovr_after: number;
  expected: number | null;
  ratings: { name: string; before: number; after: number }[];
  factors: GrowthBreakdown | null;
}

// The growth in overall points due to each input, and the inputs' factors.
export interface GrowthBreakdown {
  points: {
    grade: number | null;
    staff: number | null;
    budget: number | null;
    facility: number | null;
    play: number | null;
    roll: number | null;
    ceiling: number | null;
  };
  gain: number | null;
  staff: number | null;
  budget: number | null;
  facility: number | null;
  play: number | null;
  roll: number | null;
  practice: number;
  performance: number;
  share: number | null;
}

export interface FacilityFactor {
  level: number;
  multiplier: number | null;
}

export interface DevelopmentReport {
  players: DevelopmentReportRow[];
  program: {
    staff_rating: number;
    budget: number;
    staff: number | null;
    money: number | null;
    practice: FacilityFactor;
    performance: FacilityFactor;
  } | null;
}

// One player of the position board: his fitted overall at PG, SG, SF, PF and C.
export interface PositionBoardEntry {
  id: number;
  name: string;
  class: SeasonClass;
  potential: string;
  height: number;
  listed: Position;
  original: Position;
  ovr_at: number[];
  trained: boolean;
}
