// The rules of the Game Day view that do not draw anything: playback timing, decision points
// and auto play's stops, the texts of actions and calls, matchup swaps and edges, the win
// chance and the bonus shown on the scoreboard, the final toast, and the colours the two sides
// are drawn in.
import type { GameAction, GameDayPlayer, GameDayView, LiveState, Matchup, Play, PlayCall } from '../../api/game_day.ts';
import { colorDistance, type SchoolColors } from '../../kit/team-colors.ts';

export type Speed = 'slow' | 'normal' | 'fast' | 'instant';

export const SPEEDS: readonly { value: Speed; label: string }[] = [
  { value: 'slow', label: 'Slow' },
  { value: 'normal', label: 'Normal' },
  { value: 'fast', label: 'Fast' },
  { value: 'instant', label: 'Instant' },
];

const BASE_MS: Readonly<Record<Speed, number>> = { slow: 1300, normal: 800, fast: 300, instant: 0 };

// Milliseconds a play of weight 1 is staged for; reduced motion stages nothing.
export function baseTime(speed: Speed, reducedMotion: boolean): number {
  return reducedMotion ? 0 : BASE_MS[speed];
}

export function playWeight(kind: Play['kind']): number {
  switch (kind) {
    case 'shot':
      return 1.6;
    case 'turnover':
      return 1.1;
    case 'free_throw':
    case 'rebound':
    case 'foul':
      return 0.6;
    case 'sub':
      return 0.35;
    default:
      return 0.5;
  }
}

// Auto play waits this long between possessions.
export function autoDelay(base: number): number {
  return Math.max(50, base / 3);
}

export function isHalftime(state: Pick<LiveState, 'over' | 'period' | 'clock'>): boolean {
  return !state.over && state.period === 2 && state.clock >= 1200;
}

export function isCrunch(at: { period: number; clock: number; score: readonly [number, number] }): boolean {
  if (at.period >= 3) return true;
  return at.period === 2 && at.clock <= 120 && Math.abs(at.score[0] - at.score[1]) <= 8;
}

const scoreOf = (s: Pick<LiveState, 'teams'>): [number, number] => [s.teams[0].points, s.teams[1].points];

// Why auto play stops here, or null when it plays on.
export function decisionStop(view: GameDayView, pauseForDecisions: boolean): string | null {
  const s = view.state;
  if (s.over) return 'Final';
  if (!pauseForDecisions) return null;
  if (s.advice) return `Staff: ${actionText(s.advice, view.players)}`;
  if (isHalftime(s)) return 'Halftime';
  if (isCrunch({ period: s.period, clock: s.clock, score: scoreOf(s) })) return 'Crunch time';
  return null;
}

export const CALL_LABELS: Readonly<Record<PlayCall, { short: string; long: string }>> = {
  normal: { short: 'Straight', long: 'Play straight' },
  pick_and_roll: { short: 'Pick and roll', long: 'Run a pick and roll' },
  post_up: { short: 'Post up', long: 'Post up' },
  isolation: { short: 'Isolation', long: 'Isolation' },
  three: { short: 'Hunt a three', long: 'Hunt a three' },
  hold: { short: 'Hold', long: 'Hold for a shot' },
  foul: { short: 'Foul', long: 'Foul to stop the clock' },
};

// The chosen call while it is allowed; otherwise play straight.
export function shownCall(chosen: PlayCall, calls: readonly PlayCall[]): PlayCall {
  return calls.includes(chosen) ? chosen : 'normal';
}

type Players = Readonly<Record<string, Pick<GameDayPlayer, 'name'>>>;

export function playerName(players: Players, id: number | null | undefined): string {
  return (id !== null && id !== undefined && players[String(id)]?.name) || 'Player';
}

export function actionText(action: GameAction, players: Players): string {
  const name = (id: number | null) => playerName(players, id);
  switch (action.kind) {
    case 'sub':
      return `Sub ${name(action.on)} for ${name(action.off)}`;
    case 'switch':
      return `Switch ${name(action.a)} and ${name(action.b)}`;
    case 'timeout':
      return 'Take a timeout';
    case 'strategy':
      return 'Change game plan';
    case 'auto_subs':
      return action.on ? 'Let staff substitute' : 'Manage substitutions';
    case 'feature':
      return action.player === null ? 'No go-to player' : `Go to ${name(action.player)}`;
    case 'matchups':
      return 'Set matchups';
    case 'double':
      return action.player === null ? 'Stop doubling' : `Double ${name(action.player)}`;
    case 'staff':
      return 'Follow the staff';
    case 'call':
      return CALL_LABELS[action.call]?.long ?? action.call;
  }
}

// All five defenders with their men after giving `defender` the man `man`: whoever guarded
// that man before takes the chosen defender's old man, so no one is left unguarded. Null when
// nothing changes.
export function swappedMatchups(defenders: readonly number[], guarding: readonly number[], defender: number, man: number): Matchup[] | null {
  const at = defenders.indexOf(defender);
  if (at < 0 || guarding[at] === man) return null;
  const old = guarding[at]!;
  return defenders.map((d, i) => {
    if (i === at) return { defender: d, man };
    if (guarding[i] === man) return { defender: d, man: old };
    return { defender: d, man: guarding[i]! };
  });
}

type MatchupRatings = Pick<GameDayPlayer, 'creation' | 'post' | 'perimeter_d' | 'rim_d'>;

// A defender's edge on his man: the rim against a big on the court, the perimeter otherwise.
export function matchupEdge(defender: MatchupRatings, man: MatchupRatings, manSlot: string): number {
  if (manSlot === 'PF' || manSlot === 'C') return defender.rim_d - Math.max(man.post, man.creation);
  return defender.perimeter_d - man.creation;
}

// The home side's win chance with `shown` plays on the board.
export function homeWinChance(win: readonly number[], shown: number): number {
  if (win.length === 0) return 0.5;
  return win[Math.min(shown, win.length - 1)]!;
}

// Whole percent; held between 1 and 99 while the game runs.
export function winPercent(chance: number, over: boolean): number {
  const p = Math.round(chance * 100);
  return over ? p : Math.min(99, Math.max(1, p));
}

// A side is in the bonus by the other side's team fouls.
export function bonusText(opponentFouls: number): string | null {
  if (opponentFouls >= 10) return 'Double bonus';
  if (opponentFouls >= 7) return 'Bonus';
  return null;
}

// What auto play does next: stop with a status text, or play one more staff possession. It
// never stops before playing at least once after being turned on.
export function autoStep(view: GameDayView, startCount: number, pauseForDecisions: boolean): { stop: string } | 'play' {
  if (view.state.plays.length !== startCount) {
    const stop = decisionStop(view, pauseForDecisions);
    if (stop !== null) return { stop };
  }
  return 'play';
}

export function finalToast(view: GameDayView): { title: string; body: string; tone: 'good' | 'bad' } {
  const us = view.state.teams[view.user_side]!.points;
  const them = view.state.teams[1 - view.user_side]!.points;
  const won = us > them;
  return { title: `${won ? 'W' : 'L'} ${us}-${them}`, body: view.teams[1 - view.user_side]!.school, tone: won ? 'good' : 'bad' };
}

// Primaries closer than this, as CIEDE2000 differences (ΔE00), cannot be told apart on the court's
// dots and in the line score: drawn at the dots' size, navy beside charcoal (about 16) and
// maroon beside red (about 16) run together, while blue beside purple (about 21) holds.
export const CLOSE_PRIMARIES = 20;

// The away side's colours for this game: its own, or its secondary colour in front when the two
// primaries are close and the secondary stands further from the home primary than its own.
export function awaySideColors(away: SchoolColors, home: SchoolColors): SchoolColors {
  const own = colorDistance(away.primary, home.primary);
  if (own >= CLOSE_PRIMARIES || colorDistance(away.secondary, home.primary) <= own) return away;
  return { primary: away.secondary, secondary: away.primary };
}
