// The texts of the game preview: streaks, the season series, the eyebrow, the meetings and the
// rotation figures.
import type { GamePreview, PreviewMeeting } from '../../api/index.ts';
import { stageLabel } from '../../kit/index.ts';

export function streakText(streak: number): string {
  if (streak === 0) return '';
  return `${streak > 0 ? 'W' : 'L'}${Math.abs(streak)}`;
}

// The last ten and the streak, as the tale of the tape shows them.
export function formText(last10: readonly [number, number], streak: number): string {
  const record = `${last10[0]}-${last10[1]}`;
  const s = streakText(streak);
  return s ? `${record} · ${s}` : record;
}

export interface SeriesSide {
  program_id: number;
  school: string;
}

// A meeting's host may have been either of this game's sides; each win goes to whoever won it.
export function seriesWins(meetings: readonly PreviewMeeting[], home: SeriesSide): { home: number; away: number } {
  let homeWins = 0;
  for (const m of meetings) {
    const hostWon = m.home_pts > m.away_pts;
    if (m.home_id === home.program_id ? hostWon : !hostWon) homeWins++;
  }
  return { home: homeWins, away: meetings.length - homeWins };
}

export function seriesText(meetings: readonly PreviewMeeting[], away: SeriesSide, home: SeriesSide): string {
  const wins = seriesWins(meetings, home);
  if (wins.home === wins.away) return `Series tied ${wins.home}-${wins.away}`;
  const [leader, more, fewer] = wins.home > wins.away ? [home, wins.home, wins.away] : [away, wins.away, wins.home];
  return `${leader.school} leads ${more}-${fewer}`;
}

export function previewEyebrow(p: Pick<GamePreview, 'stage' | 'week' | 'weekday' | 'conference' | 'neutral' | 'rival'>): string {
  const parts = [p.stage === 'regular' ? `Week ${p.week}` : (stageLabel[p.stage] ?? p.stage), p.weekday];
  if (p.conference) parts.push('Conference');
  if (p.neutral) parts.push('Neutral site');
  if (p.rival) parts.push('Rivalry');
  parts.push('Preview');
  return parts.join(' · ');
}

export interface MeetingLine {
  key: number;
  when: string;
  result: string;
  score: string;
}

export function meetingLines(meetings: readonly PreviewMeeting[], away: SeriesSide, home: SeriesSide): MeetingLine[] {
  return meetings.map((m) => {
    const host = m.home_id === home.program_id ? home : away;
    const guest = host === home ? away : home;
    const [winner, loser] = m.home_pts > m.away_pts ? [host, guest] : [guest, host];
    const hi = Math.max(m.home_pts, m.away_pts);
    const lo = Math.min(m.home_pts, m.away_pts);
    return {
      key: m.game_id,
      when: `${m.stage === 'regular' ? `Wk ${m.week}` : (stageLabel[m.stage] ?? m.stage)} · ${m.weekday}`,
      result: `${winner.school} def. ${loser.school}`,
      score: `${hi}-${lo}`,
    };
  });
}

export function chanceText(p: number): string {
  return `${Math.round(p * 100)}%`;
}

// A per-game average, or a dash for a player who has not played.
export function perGame(value: number, games: number): string {
  return games > 0 ? value.toFixed(1) : '—';
}

export function efgText(value: number, games: number): string {
  if (games === 0) return '—';
  const text = value.toFixed(3);
  return text.startsWith('0.') ? text.slice(1) : text;
}

export function unitRating(value: number | null): number | null {
  return value === null ? null : Math.round(value);
}
