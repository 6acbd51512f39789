// Every view the in-game shell can show, by key.
export const VIEW_KEYS = [
  'phase',
  'game',
  'home',
  'my-program',
  'program',
  'conference',
  'schedule',
  'roster',
  'rotation',
  'strategy',
  'stats',
  'finances',
  'scoreboard',
  'standings',
  'rankings',
  'leaderboards',
  'postseason',
  'class-rankings',
  'career',
  'history',
  'positions',
  'training',
  'draft',
  'cuts',
  'national',
  'conference-summary',
  'promotion',
  'awards',
  'evaluation',
] as const;

export type ViewKey = (typeof VIEW_KEYS)[number];

export const isViewKey = (key: string): key is ViewKey => (VIEW_KEYS as readonly string[]).includes(key);
