// The display names of postseason rounds and awards. One naming is installed for the whole page
// (the open save's, or the universe being set up); every label passes through it when read.

export const NAMING_KEYS = [
  'playoff',
  'first_four',
  'sweet_sixteen',
  'elite_eight',
  'final_four',
  'finals',
  'player_of_year',
  'defensive_player_of_year',
  'freshman_of_year',
  'sixth_man',
  'coach_of_year',
  'all_american',
  'all_conference',
  'all_defense',
  'position_award',
] as const;

export type NamingKey = (typeof NAMING_KEYS)[number];
export type Naming = Record<NamingKey, string>;

export const DEFAULT_NAMING: Readonly<Naming> = Object.freeze({
  playoff: 'National Tournament',
  first_four: 'Opening Round',
  sweet_sixteen: 'Regional Semifinals',
  elite_eight: 'Regional Finals',
  final_four: 'National Semifinals',
  finals: 'National Championship',
  player_of_year: 'Player of the Year',
  defensive_player_of_year: 'Defensive Player of the Year',
  freshman_of_year: 'Freshman of the Year',
  sixth_man: 'Sixth Man of the Year',
  coach_of_year: 'Coach of the Year',
  all_american: 'All-National',
  all_conference: 'All-Conference',
  all_defense: 'All-Defense',
  position_award: 'Position Award',
});

let installed: Naming = { ...DEFAULT_NAMING };

// Absent keys, keys that are not texts and an absent object keep the defaults.
export function setNaming(naming?: Partial<Record<string, unknown>> | null): void {
  const next: Naming = { ...DEFAULT_NAMING };
  if (naming) {
    for (const key of NAMING_KEYS) {
      const value = naming[key];
      if (typeof value === 'string') next[key] = value;
    }
  }
  installed = next;
}

export function currentNaming(): Readonly<Naming> {
  return installed;
}

// The phrases tried at each position, in this order (longer phrases before the ones they contain).
const PHRASES: ReadonlyArray<readonly [string, NamingKey, string]> = [
  ['National Tournament', 'playoff', ''],
  ['National tournament', 'playoff', ''],
  ['National Semifinals', 'final_four', ''],
  ['Regional Finals', 'elite_eight', ''],
  ['Regional Semifinals', 'sweet_sixteen', ''],
  ['Opening Round', 'first_four', ''],
  ['Title Game', 'finals', ''],
  ['Defensive Player of the Year', 'defensive_player_of_year', ''],
  ['Player of the Year', 'player_of_year', ''],
  ['Freshman of the Year', 'freshman_of_year', ''],
  ['Sixth Man of the Year', 'sixth_man', ''],
  ['Coach of the Year', 'coach_of_year', ''],
  ['All-Americans', 'all_american', 's'],
  ['All-American', 'all_american', ''],
  ['All-Conference', 'all_conference', ''],
  ['All-Defense', 'all_defense', ''],
  ['Position Awards', 'position_award', 's'],
  ['Position Award', 'position_award', ''],
];

// One left-to-right pass: replaced text is never scanned again, so a name that itself contains a
// default phrase stays as the user wrote it.
export function applyNaming(text: string): string {
  let out = '';
  let i = 0;
  while (i < text.length) {
    let matched = false;
    for (const [phrase, key, suffix] of PHRASES) {
      if (text.startsWith(phrase, i)) {
        out += installed[key] + suffix;
        i += phrase.length;
        matched = true;
        break;
      }
    }
    if (!matched) {
      out += text[i];
      i += 1;
    }
  }
  return out;
}

// A label table whose texts, at any depth, pass through the installed naming when they are read,
// so a table built at load time still follows a naming installed later.
export function namedTexts<T extends object>(table: T): T {
  return new Proxy(table, {
    get(target, prop, receiver) {
      const value: unknown = Reflect.get(target, prop, receiver);
      if (typeof value === 'string') return applyNaming(value);
      if (value !== null && typeof value === 'object') return namedTexts(value);
      return value;
    },
  });
}
