export type ConferenceTournaments = 'all' | 'top_eight' | 'none';

export interface Rules {
  field: number;
  automatic_bids: boolean;
  conference_tournaments: ConferenceTournaments;
  conference_games: number;
  holiday_events: boolean;
  coach_firing: boolean;
  conference_invites: boolean;
  early_entry: boolean;
  promotion: number;
}

// The rules a new game starts from, and what the rules form edits.
export const defaultRules: Readonly<Rules> = Object.freeze({
  field: 68,
  automatic_bids: true,
  conference_tournaments: 'all',
  conference_games: 20,
  holiday_events: true,
  coach_firing: true,
  conference_invites: true,
  early_entry: true,
  promotion: 0,
});

// Tournament field sizes offered, in the order the form lists them.
export const FIELD_SIZES = [68, 64, 32, 16] as const;
