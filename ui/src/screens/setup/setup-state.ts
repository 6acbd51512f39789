// What League Setup holds and how each step of the user's changes it: the universe list and the
// selection, the working copies of the chosen universe, the rules, the tab, the save's name, the
// open dialog, and the errors. One pure reducer, so the moves between universes, the field
// lowered by a smaller one, the edits dropped by a fresh read and the realignment can be tested
// without a page; the answers themselves are loaded by the screen.
import { defaultRules, type Rules, type Universe, type UniverseEntry, type UniverseProgram } from '../../api/index.ts';
import {
  conferenceProblems,
  differsFromLoaded,
  FIELD_PROBLEM,
  fittingField,
  isRealigned,
  MIN_FIELD_SCHOOLS,
  workingCopies,
  type Edits,
  type Member,
  type WorkConference,
} from './universe-model.ts';

export type SetupTab = 'universe' | 'rules' | 'conferences';
export type SetupDialog = { kind: 'import' } | { kind: 'build' } | { kind: 'save' } | { kind: 'edit'; key: string } | null;

export interface SetupState {
  entries: readonly UniverseEntry[] | null;
  selectedId: string;
  // Each reload of the list asks again; the newest one may name the universe to select.
  listRound: number;
  select: string | null;
  // The detail of the selection and the working copies made from it; none while it is read.
  detail: Universe | null;
  conferences: WorkConference[];
  members: Member[];
  edits: Edits;
  rules: Rules;
  tab: SetupTab;
  saveName: string;
  dialog: SetupDialog;
  error: unknown;
  // Show Files tells its failure beside its button, where the user looks for the folder.
  filesError: unknown;
  busy: boolean;
}

export type SetupAction =
  | { type: 'reload'; select?: string }
  | { type: 'listed'; entries: readonly UniverseEntry[] }
  | { type: 'choose'; id: string }
  | { type: 'detail'; detail: Universe }
  | { type: 'realign'; conferences: WorkConference[]; members: Member[] }
  | { type: 'reset' }
  | { type: 'saveEdit'; key: string; program: UniverseProgram }
  | { type: 'rules'; rules: Rules }
  | { type: 'tab'; tab: SetupTab }
  | { type: 'name'; name: string }
  | { type: 'dialog'; dialog: SetupDialog }
  | { type: 'error'; error: unknown }
  | { type: 'filesError'; error: unknown }
  | { type: 'start' }
  | { type: 'startFailed'; error: unknown };

export const startSetup = (): SetupState => ({
  entries: null,
  selectedId: 'builtin',
  listRound: 0,
  select: null,
  detail: null,
  conferences: [],
  members: [],
  edits: new Map(),
  rules: { ...defaultRules },
  tab: 'universe',
  saveName: '',
  dialog: null,
  error: null,
  filesError: null,
  busy: false,
});

// The working copies as loaded: every realignment and edit dropped.
const fresh = (s: SetupState, detail: Universe): SetupState => ({ ...s, ...workingCopies(detail), edits: new Map() });

export function setupReducer(s: SetupState, a: SetupAction): SetupState {
  switch (a.type) {
    case 'reload':
      return { ...s, listRound: s.listRound + 1, select: a.select ?? null };
    case 'listed': {
      // The universe named by the reload, else the selection while it is still listed, else
      // the built-in one; either way its detail is read afresh.
      const want = s.select ?? s.selectedId;
      const selectedId = a.entries.some((e) => e.id === want) ? want : 'builtin';
      return { ...s, entries: a.entries, select: null, selectedId, detail: null };
    }
    case 'choose':
      if (a.id === s.selectedId) return { ...s, error: null };
      return { ...s, selectedId: a.id, detail: null, error: null };
    case 'detail':
      // A universe smaller than the field lowers it.
      return { ...fresh(s, a.detail), detail: a.detail, rules: { ...s.rules, field: fittingField(s.rules.field, a.detail.programs.length) } };
    case 'realign':
      return { ...s, conferences: a.conferences, members: a.members };
    case 'reset':
      return s.detail ? fresh(s, s.detail) : s;
    case 'saveEdit': {
      const loaded = s.detail?.programs.find((p) => p.school === a.key);
      if (!loaded) return s;
      // An edit that changes nothing of the program as loaded is dropped.
      const edits = new Map(s.edits);
      if (differsFromLoaded(a.program, loaded)) edits.set(a.key, a.program);
      else edits.delete(a.key);
      const { school, nickname, prestige, primary, secondary } = a.program;
      const members = s.members.map((m) => (m.key === a.key ? { ...m, school, nickname, prestige, primary, secondary } : m));
      return { ...s, edits, members, dialog: null };
    }
    case 'rules':
      return { ...s, rules: a.rules };
    case 'tab':
      return { ...s, tab: a.tab };
    case 'name':
      return { ...s, saveName: a.name };
    case 'dialog':
      return { ...s, dialog: a.dialog };
    case 'error':
      return { ...s, error: a.error };
    case 'filesError':
      return { ...s, filesError: a.error };
    case 'start':
      return { ...s, busy: true, error: null };
    case 'startFailed':
      return { ...s, busy: false, error: a.error };
  }
}

// What the screen shows of a state.
export const realigned = (s: SetupState): boolean => s.detail !== null && isRealigned(s.detail, s.conferences, s.members);
export const edited = (s: SetupState): boolean => s.edits.size > 0;
export const changed = (s: SetupState): boolean => realigned(s) || edited(s);
export const promoting = (s: SetupState): boolean => s.rules.promotion > 0;

export function setupProblems(s: SetupState): string[] {
  if (!s.detail) return [];
  return [
    ...(promoting(s) ? [] : conferenceProblems(s.conferences, s.members)),
    ...(s.members.length < MIN_FIELD_SCHOOLS ? [FIELD_PROBLEM] : []),
  ];
}

export function universeLine(s: SetupState): string {
  if (!s.detail) return '';
  if (edited(s)) return `${s.detail.name} · edited`;
  return realigned(s) ? `${s.detail.name} · realigned` : s.detail.name;
}
