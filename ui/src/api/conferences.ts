// The answers of the conference reviews of the off-season: every conference's season beside
// now, the user's conference money, and the promotions and relegations between tiers.
import type { Finish } from './shared.ts';

// A conference as it played the season of the game year beside the same conference now.
export interface ConferenceSummaryRow {
  conference_id: number;
  conference: string;
  name: string;
  members_before: number;
  members: number;
  prestige_before: number | null;
  prestige: number | null;
  payout_before: number | null;
  payout: number | null;
  rank_before: number | null;
  rank: number | null;
  bids: number;
  final_four: number;
  best_finish: Finish;
}

export interface ConferenceRevenueReview {
  conference_id: number;
  conference: string;
  name: string;
  members: number;
  average_prestige: number | null;
  starting_average_prestige: number | null;
  projected_payout: number;
  previous_payout: number | null;
}

export interface TierMover {
  program_id: number;
  school: string;
  conf_w: number;
  conf_l: number;
  conf_rank: number;
  net_rank: number | null;
  to: string;
}

export interface TierTable {
  conference_id: number;
  abbrev: string;
  name: string;
  tier: number;
  promoted: TierMover[];
  relegated: TierMover[];
}

export interface Promotions {
  moving: number;
  home: number | null;
  tiers: TierTable[];
}
