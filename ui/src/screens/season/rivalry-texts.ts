// The texts of the rivalries tab: the state of a series, pair counts, streaks, results and the
// stage names, which stay fixed whatever a universe calls its rounds.
import type { GameStage } from '../../api/index.ts';

export function seriesState(w: number, l: number): string {
  if (w > l) return `Leads ${w}-${l}`;
  if (w < l) return `Trails ${w}-${l}`;
  return `Tied ${w}-${l}`;
}

export function pairCount(w: number, l: number): string {
  return w === 0 && l === 0 ? '—' : `${w}-${l}`;
}

export function streakText(streak: number): string {
  if (streak > 0) return `W${streak}`;
  if (streak < 0) return `L${-streak}`;
  return '—';
}

export interface ResultText {
  mark: 'W' | 'L';
  tone: 'good' | 'bad';
  score: string;
}

// A meeting is won only when the program scored more.
export function resultText(pointsFor: number, pointsAgainst: number): ResultText {
  const won = pointsFor > pointsAgainst;
  return { mark: won ? 'W' : 'L', tone: won ? 'good' : 'bad', score: `${pointsFor}-${pointsAgainst}` };
}

const STAGE_NAMES: Readonly<Record<GameStage, string>> = {
  regular: 'Regular season',
  conference: 'Conf tourney',
  first_four: 'Opening round',
  region: 'National tournament',
  final_four: 'National semifinals',
};

export function stageName(stage: string): string {
  return STAGE_NAMES[stage as GameStage] ?? stage;
}

// The panel's line under the rival's name: "<school> leads 12-8 · 2-1 postseason".
export function seriesLine(school: string, r: { w: number; l: number; post_w: number; post_l: number }): string {
  const state = seriesState(r.w, r.l).toLowerCase();
  const post = r.post_w + r.post_l > 0 ? ` · ${r.post_w}-${r.post_l} postseason` : '';
  return `${school} ${state}${post}`;
}

// The tone of one season's record against the rival.
export function seasonTone(w: number, l: number): 'good' | 'bad' | undefined {
  if (w > l) return 'good';
  if (w < l) return 'bad';
  return undefined;
}

// The rival the tab shows: the chosen one while listed, else the first row; none without rows.
export function shownRival(rows: readonly { program_id: number }[], selected: number | null): number | null {
  if (rows.length === 0) return null;
  return rows.some((r) => r.program_id === selected) ? selected : rows[0]!.program_id;
}
