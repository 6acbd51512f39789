// The answers of a program's finances: its books, facilities, boosters and coaching staff, and
// the forecast of a budget split.

export interface StaffCoach {
  id: number;
  name: string;
  role: 'head' | 'assistant';
  recruiting: number;
  scouting: number;
  development: number;
  salary: number;
  pitches: number;
  scouts: number;
  picks: number;
  dev_change: number;
}

// One program's books of one offseason; money in dollars, ticket_price in cents.
export interface Budget {
  year: number;
  conference: number;
  tickets: number;
  postseason: number;
  boosters: number;
  donors: number;
  camps: number;
  university: number;
  salaries: number;
  scholarships: number;
  upkeep: number;
  travel: number;
  operations: number;
  exit_fee: number;
  development: number;
  recruiting: number;
  projects: number;
  home_games: number;
  demand: number;
  fans: number;
  ticket_price: number;
}

// The books with the reserves the program had after them.
export interface BudgetHistoryRow extends Budget {
  reserves: number;
}

export type FacilityKind = 'arena' | 'locker_room' | 'practice' | 'performance' | 'upgrades';

export interface FacilityEffect {
  growth: number | null;
  appeal: number | null;
  ticket: number | null;
}

export interface FacilityNextLevel {
  level: number;
  cost: number;
  ready_year: number;
  upkeep: number;
  capacity: number | null;
  effect: FacilityEffect;
  new_fans: number | null;
  gain: number | null;
  payback_seasons: number | null;
}

export interface FacilityRow {
  kind: FacilityKind;
  label: string;
  level: number;
  opened_year: number;
  condition: 'new' | 'good' | 'dated' | 'worn';
  effective: number;
  capacity: number | null;
  upkeep: number;
  effect: FacilityEffect;
  earned: number | null;
  payback: { cost: number; returned: number; paid_year: number | null } | null;
  // [to_level, ready_year] of the project under way
  building: [number, number] | null;
  renovating: boolean;
  decay_year: number | null;
  next: FacilityNextLevel | null;
  renovation: { cost: number; ready_year: number } | null;
}

export interface BoosterRow {
  id: number;
  name: string;
  background: string;
  capacity: number;
  enthusiasm: number;
  wish: string;
  last_gift: number;
  prior_gift: number | null;
  enthusiasm_change: number | null;
  met: string | null;
  new: boolean;
  player_id: number | null;
}

export interface BudgetView {
  reserves: number;
  current: Budget | null;
  previous: Budget | null;
  history: BudgetHistoryRow[];
  grant: number | null;
  development_input: number;
  bonus_pitches: number;
  bonus_scouts: number;
  facilities: FacilityRow[];
  boosters: BoosterRow[];
  departed: BoosterRow[];
  staff: StaffCoach[];
  staff_development: number;
}

export interface AllocationForecast {
  development_input: number;
  bonus_pitches: number;
  bonus_scouts: number;
}
