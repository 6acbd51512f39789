// League Setup's working copies of a universe and the rules over them: the universe as it would
// be saved, the problems that keep a league from starting, and whether anything was changed.
import { FIELD_SIZES, type Universe, type UniverseProgram } from '../../api/index.ts';
import { EN_DASH, MINUS } from '../../kit/index.ts';

export interface WorkConference {
  key: string; // the abbreviation as loaded, or "new-<n>"
  abbrev: string;
  name: string;
}

export interface Member {
  key: string; // the school name as loaded
  school: string;
  nickname: string;
  prestige: number;
  primary: string;
  secondary: string;
  conference: string; // a conference key
}

// The edited program records, by the school name as loaded.
export type Edits = ReadonlyMap<string, UniverseProgram>;

export const MIN_MEMBERS = 4;
export const MAX_ABBREV = 10;
export const MIN_FIELD_SCHOOLS = 16;
export const FIELD_PROBLEM = 'A field needs at least 16 schools';

let newConferences = 0;
// New conferences get keys no loaded abbreviation can have, numbered for the life of the page.
export function newConferenceKey(): string {
  newConferences += 1;
  return `new-${newConferences}`;
}

export function workingCopies(detail: Universe): { conferences: WorkConference[]; members: Member[] } {
  return {
    conferences: detail.conferences.map((c) => ({ key: c.abbrev, abbrev: c.abbrev, name: c.name })),
    members: detail.programs.map((p) => ({
      key: p.school,
      school: p.school,
      nickname: p.nickname,
      prestige: p.prestige,
      primary: p.primary,
      secondary: p.secondary,
      conference: p.conference,
    })),
  };
}

export function memberCounts(members: readonly Member[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const m of members) counts.set(m.conference, (counts.get(m.conference) ?? 0) + 1);
  return counts;
}

// The first "NEW", "NEW2", "NEW3", ... that no conference uses, ignoring case.
export function newConferenceAbbrev(conferences: readonly WorkConference[]): string {
  const used = new Set(conferences.map((c) => c.abbrev.trim().toLowerCase()));
  for (let n = 1; ; n++) {
    const abbrev = n === 1 ? 'NEW' : `NEW${n}`;
    if (!used.has(abbrev.toLowerCase())) return abbrev;
  }
}

export function universeAsSaved(
  detail: Universe,
  conferences: readonly WorkConference[],
  members: readonly Member[],
  edits: Edits,
  name: string = detail.name,
): Universe {
  const counts = memberCounts(members);
  const byKey = new Map(conferences.map((c) => [c.key, c]));
  const memberOf = new Map(members.map((m) => [m.key, m]));
  return {
    name,
    naming: detail.naming,
    conferences: conferences
      .filter((c) => (counts.get(c.key) ?? 0) > 0)
      .map((c) => ({ abbrev: c.abbrev.trim(), name: c.name.trim() })),
    programs: detail.programs.map((p) => {
      const program = edits.get(p.school) ?? p;
      const member = memberOf.get(p.school);
      const conference = member ? byKey.get(member.conference) : undefined;
      return { ...program, conference: conference ? conference.abbrev.trim() : p.conference };
    }),
  };
}

// Each text once, in the order of the conferences; conferences without members are dropped
// from the saved universe and so are never a problem.
export function conferenceProblems(conferences: readonly WorkConference[], members: readonly Member[]): string[] {
  const counts = memberCounts(members);
  const problems: string[] = [];
  const add = (text: string) => {
    if (!problems.includes(text)) problems.push(text);
  };
  const seen = new Set<string>();
  for (const c of conferences) {
    const n = counts.get(c.key) ?? 0;
    if (n === 0) continue;
    const abbrev = c.abbrev.trim();
    if (abbrev === '' || c.name.trim() === '') add('Every conference needs an abbreviation and a name');
    else if (abbrev.length > MAX_ABBREV) add(`${abbrev}: 10 characters at most`);
    if (n < MIN_MEMBERS) add(`${abbrev || 'A conference'} has ${n}; the minimum is 4`);
    const lower = abbrev.toLowerCase();
    if (abbrev !== '' && seen.has(lower)) add(`Two conferences use ${abbrev}`);
    seen.add(lower);
  }
  return problems;
}

export function isRealigned(detail: Universe, conferences: readonly WorkConference[], members: readonly Member[]): boolean {
  const loaded = new Map(detail.conferences.map((c) => [c.abbrev, c]));
  for (const c of conferences) {
    const was = loaded.get(c.key);
    if (!was || was.abbrev !== c.abbrev || was.name !== c.name) return true;
  }
  const home = new Map(detail.programs.map((p) => [p.school, p.conference]));
  return members.some((m) => home.get(m.key) !== m.conference);
}

// The field kept when it is offered and the universe can fill it; otherwise the largest offered
// field it can fill, or 8 when none fits. A field of 8 left by a small universe is no choice of
// the user's, so a larger universe replaces it.
export function fittingField(field: number, programs: number): number {
  if (field <= programs && (FIELD_SIZES as readonly number[]).includes(field)) return field;
  return FIELD_SIZES.find((f) => f <= programs) ?? 8;
}

// The program dialog's fields as typed.
export interface ProgramDraft {
  school: string;
  nickname: string;
  city: string;
  state: string;
  lat: string;
  lon: string;
  prestige: string;
  primary: string;
  secondary: string;
}

export const COLOR_PATTERN = /^#[0-9a-fA-F]{6}$/;

export function draftOf(p: UniverseProgram): ProgramDraft {
  return {
    school: p.school,
    nickname: p.nickname,
    city: p.city,
    state: p.state,
    lat: String(p.lat),
    lon: String(p.lon),
    prestige: String(p.prestige),
    primary: p.primary,
    secondary: p.secondary,
  };
}

const inRange = (text: string, lo: number, hi: number) => {
  if (text.trim() === '') return false;
  const v = Number(text);
  return Number.isFinite(v) && v >= lo && v <= hi;
};

// Digits only: "5." or "1e1" are not whole numbers as typed.
const wholeInRange = (text: string, lo: number, hi: number) => /^\d+$/.test(text.trim()) && inRange(text, lo, hi);

// otherSchools: every other member's school name.
export function programProblems(d: ProgramDraft, otherSchools: readonly string[]): string[] {
  const problems: string[] = [];
  const missing = (['school', 'nickname', 'city', 'state'] as const).filter((k) => d[k].trim() === '');
  if (missing.length > 0) problems.push(`Missing ${missing.join(', ')}`);
  const school = d.school.trim();
  if (school !== '' && otherSchools.some((s) => s.trim().toLowerCase() === school.toLowerCase())) {
    problems.push(`${school} is already in the universe`);
  }
  if (!inRange(d.lat, -90, 90)) problems.push(`Latitude runs ${MINUS}90 to 90`);
  if (!inRange(d.lon, -180, 180)) problems.push(`Longitude runs ${MINUS}180 to 180`);
  if (!wholeInRange(d.prestige, 0, 99)) problems.push(`Prestige runs 0${EN_DASH}99`);
  if (!COLOR_PATTERN.test(d.primary.trim()) || !COLOR_PATTERN.test(d.secondary.trim())) problems.push('Colors are #rrggbb');
  return problems;
}

export function programFromDraft(d: ProgramDraft, conference: string): UniverseProgram {
  return {
    conference,
    school: d.school.trim(),
    nickname: d.nickname.trim(),
    city: d.city.trim(),
    state: d.state.trim(),
    lat: Number(d.lat),
    lon: Number(d.lon),
    prestige: Number(d.prestige),
    primary: d.primary.trim().toUpperCase(),
    secondary: d.secondary.trim().toUpperCase(),
  };
}

// Whether an edit changes anything of the program as loaded (its conference aside).
export function differsFromLoaded(edit: UniverseProgram, loaded: UniverseProgram): boolean {
  const keys = ['school', 'nickname', 'city', 'state', 'lat', 'lon', 'prestige', 'primary', 'secondary'] as const;
  return keys.some((k) => edit[k] !== loaded[k]);
}
