// Small builders for the game modules' tests.
import type { GameDayPlayer, GameDayView, LiveBoxLine, Play, Strategy } from '../../api/game_day.ts';

export function play(fields: Partial<Play>): Play {
  return {
    period: 1,
    clock: 600,
    team: 0,
    kind: 'shot',
    player: null,
    other: null,
    made: false,
    zone: null,
    set: null,
    foul: null,
    offensive: false,
    score: [0, 0],
    spot: null,
    defender: null,
    setup: null,
    turnover: null,
    ...fields,
  };
}

export function person(name: string, athleticism = 50): GameDayPlayer {
  const ratings = Array.from({ length: 14 }, () => 50);
  ratings[12] = athleticism;
  return {
    name,
    last: name.split(' ').slice(-1)[0]!,
    listed: 'SF',
    height: 78,
    ratings,
    ovr: [50, 50, 50, 50, 50],
    condition: 100,
    minutes: 30,
    stats: null,
    creation: 50,
    post: 50,
    perimeter_d: 50,
    rim_d: 50,
  };
}

export function line(player_id: number, fields: Partial<LiveBoxLine> = {}): LiveBoxLine {
  return {
    player_id,
    position: null,
    started: true,
    sec: 0,
    fgm: 0,
    fga: 0,
    tpm: 0,
    tpa: 0,
    ftm: 0,
    fta: 0,
    orb: 0,
    drb: 0,
    ast: 0,
    stl: 0,
    blk: 0,
    tov: 0,
    pf: 0,
    pts: 0,
    pm: 0,
    dfga: 0,
    dfgm: 0,
    dsaved: 0,
    ...fields,
  };
}

// A copy of the play at the first clock (stepping a tenth at a time) whose hash meets the test.
export function playWhere(base: Play, test: (p: Play) => boolean): Play {
  for (let k = 0; k < 5000; k++) {
    const p = { ...base, clock: (base.clock ?? 600) - k / 10 };
    if (test(p)) return p;
  }
  throw new Error('no clock found');
}

const SLOTS = ['PG', 'SG', 'SF', 'PF', 'C'] as const;

// A two-team view: away players 100-104 (bench 105), home players 300-304 (bench 305).
type Defense = 'man' | 'zone' | 'trap' | 'press';

export interface ViewFields {
  plays?: Play[];
  win?: number[];
  defense?: [Defense, Defense];
  guarding?: [number[], number[]];
  over?: boolean;
  period?: number;
  clock?: number;
  lines?: [LiveBoxLine[], LiveBoxLine[]];
}

export function view(fields: ViewFields = {}): GameDayView {
  const plays = fields.plays ?? [];
  const last = plays[plays.length - 1];
  const team = (side: 0 | 1) => {
    const first = side === 0 ? 100 : 300;
    return {
      court: SLOTS.map((slot, k) => ({ id: first + k, slot, energy: 90, fouls: 0 })),
      bench: [{ id: first + 5, energy: 100, fouls: 0, out: false }],
      points: last ? last.score[side] : 0,
      periods: [],
      team_fouls: 0,
      timeouts: 4,
      strategy: { defense: fields.defense?.[side] ?? 'man' } as Strategy,
      lines: fields.lines?.[side] ?? [],
      guarding: fields.guarding?.[side] ?? SLOTS.map((_, k) => (side === 0 ? 300 : 100) + k),
      matchups: [],
      double: null,
      feature: null,
    };
  };
  const players: Record<string, GameDayPlayer> = {};
  for (const first of [100, 300]) for (let k = 0; k < 6; k++) players[String(first + k)] = person(`P${first + k} L${first + k}`);
  return {
    game_id: 1,
    started: true,
    stage: 'regular',
    neutral: false,
    week: 1,
    weekday: 'Tue',
    user_side: 0,
    teams: [
      { program_id: 1, school: 'North', nickname: 'Owls', w: 0, l: 0 },
      { program_id: 2, school: 'South', nickname: 'Cats', w: 0, l: 0 },
    ],
    players,
    state: {
      period: fields.period ?? last?.period ?? 1,
      clock: fields.clock ?? last?.clock ?? 1200,
      ball: 0,
      over: fields.over ?? false,
      teams: [team(0), team(1)],
      plays,
      calls: ['normal'],
      advice: null,
      auto_subs: true,
      odds: [],
      win: fields.win ?? [0.5, ...plays.map(() => 0.5)],
    },
  };
}
