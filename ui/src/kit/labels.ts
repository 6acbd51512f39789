// The label tables shared by many views; the texts are the game's own.
import { namedTexts } from './naming.ts';

export const POSITIONS = ['PG', 'SG', 'SF', 'PF', 'C'] as const;

export const RATING_KEYS = [
  'finishing',
  'post',
  'mid_range',
  'three',
  'free_throw',
  'handle',
  'passing',
  'iq',
  'off_rebound',
  'def_rebound',
  'perimeter_d',
  'interior_d',
  'athleticism',
  'stamina',
] as const;
export type RatingKey = (typeof RATING_KEYS)[number];

export const RATING_SHORT_LABELS = [
  'Fin',
  'Post',
  'Mid',
  '3PT',
  'FT',
  'Hnd',
  'Pas',
  'IQ',
  'ORb',
  'DRb',
  'PerD',
  'IntD',
  'Ath',
  'Sta',
] as const;

export const RATING_LABELS: Readonly<Record<RatingKey, string>> = {
  finishing: 'Finishing',
  post: 'Post scoring',
  mid_range: 'Mid-range',
  three: 'Three-point',
  free_throw: 'Free throw',
  handle: 'Handle',
  passing: 'Passing',
  iq: 'Basketball IQ',
  off_rebound: 'Offensive rebounding',
  def_rebound: 'Defensive rebounding',
  perimeter_d: 'Perimeter defense',
  interior_d: 'Interior defense',
  athleticism: 'Athleticism',
  stamina: 'Stamina',
};

export const PHASES = [
  { id: 'preseason', label: 'Preseason' },
  { id: 'regular_season', label: 'Regular Season' },
  { id: 'postseason', label: 'Postseason' },
  { id: 'postseason_wrap', label: 'Season Review' },
  { id: 'program_investment', label: 'Budget' },
  { id: 'roster_attrition', label: 'Roster Turnover' },
  { id: 'recruiting', label: 'Recruiting' },
  { id: 'class_rankings', label: 'Class Rankings' },
  { id: 'development', label: 'Development' },
] as const;

export function phaseLabel(id: string): string {
  return PHASES.find((p) => p.id === id)?.label ?? id;
}

export const stageLabel: Readonly<Record<string, string>> = namedTexts({
  regular: 'Regular Season',
  conference: 'Conference Tournament',
  first_four: 'Opening Round',
  region: 'National Tournament',
  final_four: 'National Semifinals',
});

// Worst to best: the order ranks finishes.
export const FINISH_ORDER = [
  'none',
  'conference',
  'first_four',
  'first_round',
  'second_round',
  'sweet_sixteen',
  'elite_eight',
  'final_four',
  'finals',
  'champion',
] as const;

// The tournament rounds, which are also the finishes of the teams they knock out.
const ROUND_TEXTS = {
  first_four: 'Opening Round',
  first_round: 'First Round',
  second_round: 'Second Round',
  sweet_sixteen: 'Regional Semifinals',
  elite_eight: 'Regional Finals',
  final_four: 'National Semifinals',
} as const;

export const finishLabel: Readonly<Record<string, string>> = namedTexts({
  none: '',
  conference: 'Conf Tournament',
  ...ROUND_TEXTS,
  finals: 'Title Game',
  champion: 'National Champion',
});

export const roundLabel: Readonly<Record<string, string>> = namedTexts({ ...ROUND_TEXTS });

export const CONFERENCE_TOURNAMENT_CHOICES = [
  { value: 'all', label: 'Everyone', sub: 'Every member plays; the top seeds get byes' },
  { value: 'top_eight', label: 'Top eight', sub: 'The top eight in the standings' },
  { value: 'none', label: 'None', sub: 'Regular-season champion takes the bid' },
] as const;
