// The answers of the league-history commands: a season's awards and its award show, a
// program's honours, the all-time ledger, the league timeline and a conference's history.
import type { AwardKind, Finish, Position, ProgramColors, SeasonClass } from './shared.ts';

// One award or finalist with the player's season: `line` is the one-line summary, each extra
// stat a [value, label] pair; `face_key` is what the player's face is drawn from.
export interface AwardEntry {
  year: number;
  kind: AwardKind;
  conference_id: number | null;
  conference: string | null;
  team: number;
  slot: string | null;
  player_id: number;
  name: string;
  position: Position;
  class: SeasonClass;
  program_id: number;
  school: string;
  nickname: string;
  colors: ProgramColors;
  line: string;
  face_key: string;
  extra_stats: [string, string][];
}

export interface CoachFinalist {
  year: number;
  conference_id: number | null;
  rank: number;
  coach_id: number;
  name: string;
  program_id: number;
  school: string;
  nickname: string;
  colors: ProgramColors;
  w: number;
  l: number;
  net_rank: number | null;
  finish: string;
  poll_rank: number | null;
}

// The award show of a season as the user's program sees it: national rows and those of its
// conference today.
export interface AwardCeremony {
  coach_finalists: CoachFinalist[];
  conference_id: number;
  conference: string;
  finalists: AwardEntry[];
  awards: AwardEntry[];
}

export interface LedgerRow {
  program_id: number;
  school: string;
  conference: string;
  seasons: number;
  w: number;
  l: number;
  titles: number;
  finals: number;
  final_fours: number;
  tourneys: number;
  conf_titles: number;
  conf_tourneys: number;
  best: Finish;
  best_year: number;
  last_title: number | null;
  prestige: number;
  prestige_start: number;
}

export interface TeamSeasonEntry {
  program_id: number;
  school: string;
  conference: string;
  w: number;
  l: number;
  conf_w: number;
  conf_l: number;
  net_rank: number | null;
  finish: Finish;
}

export interface TimelineStory {
  label: string;
  title: string;
  detail: string | null;
  program_id: number | null;
  player_id: number | null;
}

export interface TimelineYear {
  year: number;
  champion: TeamSeasonEntry | null;
  runner_up: TeamSeasonEntry | null;
  final_score: string | null;
  final_four: TeamSeasonEntry[];
  net_top: TeamSeasonEntry | null;
  preseason_top: TeamSeasonEntry | null;
  awards: AwardEntry[];
  stories: TimelineStory[];
}

export interface ConferenceYear {
  year: number;
  regular: TeamSeasonEntry | null;
  tournament: TeamSeasonEntry | null;
  bids: number;
  deepest: TeamSeasonEntry | null;
}
