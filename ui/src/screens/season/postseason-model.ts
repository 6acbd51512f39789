// Which tournament and bracket the postseason page shows, and the user's run through them.
import type { BracketStage, BracketView } from '../../api/index.ts';
import { semifinalLabel, type NationalTree } from './bracket-tree.ts';

export type BracketChoice = 'full' | 'semis' | `region:${number}`;

const holds = (b: BracketView, programId: number) => b.teams.some((t) => t.program_id === programId);
const regionOf = (b: BracketView) => (b.stage === 'first_four' ? Math.floor(b.number / 100) : b.number);

export function regionChoice(b: BracketView): BracketChoice {
  return `region:${regionOf(b)}`;
}

// The national view's choices: the full bracket, each region, the semifinals once drawn.
export function bracketChoices(tree: NationalTree): Array<{ value: BracketChoice; label: string }> {
  return [
    { value: 'full', label: 'Full bracket' },
    ...tree.regions.map((r) => ({ value: regionChoice(r.bracket), label: r.bracket.name.replace(/ Region$/, '') })),
    ...(tree.finalFour ? [{ value: 'semis' as const, label: semifinalLabel() }] : []),
  ];
}

const NATIONAL_ORDER: Partial<Record<BracketStage, number>> = { first_four: 0, region: 1, final_four: 2 };

// Where the national view opens: the semifinals for the champion, the full bracket for a team that
// is out or never made it, else the place of his latest national bracket.
export function defaultBracketChoice(brackets: readonly BracketView[], programId: number, standing: string | null): BracketChoice {
  const hasSemis = brackets.some((b) => b.stage === 'final_four');
  if (standing === 'champion' && hasSemis) return 'semis';
  if (standing === 'out') return 'full';
  const mine = brackets
    .filter((b) => b.stage !== 'conference' && holds(b, programId))
    .sort((a, b) => (NATIONAL_ORDER[a.stage] ?? 0) - (NATIONAL_ORDER[b.stage] ?? 0));
  const latest = mine[mine.length - 1];
  if (!latest) return 'full';
  return latest.stage === 'final_four' ? 'semis' : regionChoice(latest);
}

// A remembered choice that no longer exists falls back to the full bracket.
export function shownBracketChoice(choice: BracketChoice | null, fallback: BracketChoice, tree: NationalTree): BracketChoice {
  const want = choice ?? fallback;
  return bracketChoices(tree).some((c) => c.value === want) ? want : 'full';
}

export const shortBracketName = (b: BracketView) => b.name.replace(/ Tournament$/, '');

// The user's conference first, then by short name.
export function conferencePicker(brackets: readonly BracketView[], userConference: string | null): BracketView[] {
  const conf = brackets.filter((b) => b.stage === 'conference');
  const yours = (b: BracketView) => (shortBracketName(b) === userConference ? 0 : 1);
  return [...conf].sort((a, b) => yours(a) - yours(b) || shortBracketName(a).localeCompare(shortBracketName(b)));
}

// The chosen one, else the user's (by his conference, else one holding him), else the first
// still undecided, else the first.
export function shownConference(brackets: readonly BracketView[], chosen: number | null, programId: number, userConference: string | null): BracketView | null {
  const conf = brackets.filter((b) => b.stage === 'conference');
  return (
    conf.find((b) => b.id === chosen) ??
    conf.find((b) => shortBracketName(b) === userConference) ??
    conf.find((b) => holds(b, programId)) ??
    conf.find((b) => b.champion_id === null) ??
    conf[0] ??
    null
  );
}

// Teams of a bracket not yet beaten.
export function teamsLeft(b: BracketView): number {
  return b.teams.filter((t) => t.l === 0).length;
}

export interface RunEntry {
  bracket: BracketView;
  text: string;
}

const RUN_ORDER: Record<BracketStage, number> = { conference: 0, first_four: 1, region: 2, final_four: 3 };

export function yourRun(brackets: readonly BracketView[], programId: number): RunEntry[] {
  return brackets
    .filter((b) => holds(b, programId))
    .sort((a, b) => RUN_ORDER[a.stage] - RUN_ORDER[b.stage])
    .map((b) => {
      const t = b.teams.find((x) => x.program_id === programId)!;
      const state = b.champion_id === programId ? 'Won' : t.l > 0 ? 'Out' : 'Live';
      return { bracket: b, text: `${t.w}-${t.l} · ${state}` };
    });
}

export function runStatus(standing: string | null): { text: string; tone?: 'good' | 'bad' } {
  if (standing === 'champion') return { text: 'National champions', tone: 'good' };
  if (standing === 'out') return { text: 'Season complete', tone: 'bad' };
  return { text: 'Still alive' };
}
