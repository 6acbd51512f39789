import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { GameAction, GameDayView } from '../../api/game_day.ts';
import {
  actionText,
  autoStep,
  awaySideColors,
  baseTime,
  bonusText,
  decisionStop,
  finalToast,
  homeWinChance,
  isCrunch,
  isHalftime,
  matchupEdge,
  playWeight,
  shownCall,
  swappedMatchups,
  winPercent,
} from './game-day-model.ts';

const players = { '1': { name: 'Ann Guard' }, '2': { name: 'Bo Wing' } };

interface At {
  period: number;
  clock: number;
  score?: [number, number];
  over?: boolean;
  advice?: GameAction | null;
  plays?: number;
}
function view({ period, clock, score = [40, 40], over = false, advice = null, plays = 10 }: At): GameDayView {
  return {
    user_side: 0,
    players,
    teams: [{ school: 'Away St' }, { school: 'Home U' }],
    state: {
      period,
      clock,
      over,
      advice,
      plays: Array.from({ length: plays }, () => ({})),
      teams: [{ points: score[0] }, { points: score[1] }],
    },
  } as unknown as GameDayView;
}

describe('timing', () => {
  test('base time by speed, none under reduced motion; weights by kind', () => {
    assert.deepEqual(['slow', 'normal', 'fast', 'instant'].map((s) => baseTime(s as 'slow', false)), [1300, 800, 300, 0]);
    assert.equal(baseTime('slow', true), 0);
    const kinds = ['shot', 'turnover', 'free_throw', 'rebound', 'foul', 'sub', 'timeout', 'jump', 'period_end'] as const;
    assert.deepEqual(kinds.map(playWeight), [1.6, 1.1, 0.6, 0.6, 0.6, 0.35, 0.5, 0.5, 0.5]);
  });
});

describe('decision points', () => {
  test('halftime and crunch time', () => {
    const cases: [At, boolean, boolean][] = [
      [{ period: 2, clock: 1200 }, true, false],
      [{ period: 2, clock: 1199.9 }, false, false],
      [{ period: 2, clock: 1200, over: true }, false, false],
      [{ period: 1, clock: 60 }, false, false],
      [{ period: 2, clock: 120, score: [50, 58] }, false, true],
      [{ period: 2, clock: 120, score: [50, 59] }, false, false],
      [{ period: 2, clock: 121, score: [50, 50] }, false, false],
      [{ period: 3, clock: 300, score: [60, 60] }, false, true],
      [{ period: 4, clock: 10, score: [80, 70] }, false, true],
    ];
    for (const [at, half, crunch] of cases) {
      const s = view(at).state;
      assert.equal(isHalftime(s), half, `halftime ${JSON.stringify(at)}`);
      assert.equal(isCrunch({ period: s.period, clock: s.clock, score: [s.teams[0].points, s.teams[1].points] }), crunch, `crunch ${JSON.stringify(at)}`);
    }
  });

  test('stop texts with pause for decisions on and off', () => {
    const advice: GameAction = { kind: 'sub', on: 2, off: 1 };
    const cases: [At, string | null, string | null][] = [
      [{ period: 2, clock: 0, over: true, advice }, 'Final', 'Final'],
      [{ period: 1, clock: 500, advice }, 'Staff: Sub Bo Wing for Ann Guard', null],
      [{ period: 2, clock: 1200 }, 'Halftime', null],
      [{ period: 2, clock: 100 }, 'Crunch time', null],
      [{ period: 1, clock: 500 }, null, null],
    ];
    for (const [at, on, off] of cases) {
      assert.equal(decisionStop(view(at), true), on);
      assert.equal(decisionStop(view(at), false), off);
    }
  });

  test('auto play plays at least once after being turned on at a decision point', () => {
    const half = view({ period: 2, clock: 1200, plays: 120 });
    assert.equal(autoStep(half, 120, true), 'play');
    // One possession later the clock is under 1,200, so halftime no longer stops it.
    assert.equal(autoStep(view({ period: 2, clock: 1180, plays: 123 }), 120, true), 'play');
    assert.deepEqual(autoStep(view({ period: 2, clock: 1200, plays: 121 }), 100, true), { stop: 'Halftime' });
    assert.equal(autoStep(view({ period: 2, clock: 1200, plays: 121 }), 100, false), 'play');
    assert.deepEqual(autoStep(view({ period: 2, clock: 0, over: true, plays: 300 }), 100, false), { stop: 'Final' });
  });
});

describe('texts', () => {
  test('actions', () => {
    const cases: [GameAction, string][] = [
      [{ kind: 'sub', on: 2, off: 9 }, 'Sub Bo Wing for Player'],
      [{ kind: 'switch', a: 1, b: 2 }, 'Switch Ann Guard and Bo Wing'],
      [{ kind: 'timeout' }, 'Take a timeout'],
      [{ kind: 'strategy', strategy: {} as never }, 'Change game plan'],
      [{ kind: 'auto_subs', on: true }, 'Let staff substitute'],
      [{ kind: 'auto_subs', on: false }, 'Manage substitutions'],
      [{ kind: 'feature', player: 1 }, 'Go to Ann Guard'],
      [{ kind: 'feature', player: null }, 'No go-to player'],
      [{ kind: 'matchups', pairs: [] }, 'Set matchups'],
      [{ kind: 'double', player: 2 }, 'Double Bo Wing'],
      [{ kind: 'double', player: null }, 'Stop doubling'],
      [{ kind: 'staff' }, 'Follow the staff'],
      [{ kind: 'call', call: 'hold' }, 'Hold for a shot'],
      [{ kind: 'call', call: 'foul' }, 'Foul to stop the clock'],
    ];
    for (const [a, text] of cases) assert.equal(actionText(a, players), text);
  });

  test('a call not offered now shows and sends straight', () => {
    assert.equal(shownCall('foul', ['normal', 'hold']), 'normal');
    assert.equal(shownCall('hold', ['normal', 'hold']), 'hold');
  });

  test('final toast: W or L, the user side first, the opponent as body', () => {
    const won = { ...view({ period: 2, clock: 0, over: true, score: [71, 64] }), user_side: 0 };
    assert.deepEqual(finalToast(won), { title: 'W 71-64', body: 'Home U', tone: 'good' });
    assert.deepEqual(finalToast({ ...won, user_side: 1 }), { title: 'L 64-71', body: 'Away St', tone: 'bad' });
  });
});

describe('matchups', () => {
  const defenders = [1, 2, 3, 4, 5];
  const guarding = [11, 12, 13, 14, 15];
  test('the defender who guarded the new man takes the old one', () => {
    assert.deepEqual(swappedMatchups(defenders, guarding, 2, 15), [
      { defender: 1, man: 11 },
      { defender: 2, man: 15 },
      { defender: 3, man: 13 },
      { defender: 4, man: 14 },
      { defender: 5, man: 12 },
    ]);
    assert.equal(swappedMatchups(defenders, guarding, 2, 12), null);
    assert.equal(swappedMatchups(defenders, guarding, 9, 12), null);
  });

  test('edge: rim defence against bigs, perimeter against the rest', () => {
    const d = { creation: 0, post: 0, perimeter_d: 55, rim_d: 60 };
    assert.equal(matchupEdge(d, { creation: 50, post: 58, perimeter_d: 0, rim_d: 0 }, 'C'), 2);
    assert.equal(matchupEdge(d, { creation: 63, post: 58, perimeter_d: 0, rim_d: 0 }, 'PF'), -3);
    assert.equal(matchupEdge(d, { creation: 50, post: 70, perimeter_d: 0, rim_d: 0 }, 'SG'), 5);
  });
});

describe('scoreboard numbers', () => {
  test('win chance at the shown play, capped; kept in 1..99 until the end', () => {
    assert.equal(homeWinChance([], 4), 0.5);
    assert.equal(homeWinChance([0.5, 0.6, 0.7], 1), 0.6);
    assert.equal(homeWinChance([0.5, 0.6, 0.7], 9), 0.7);
    assert.equal(winPercent(0.998, false), 99);
    assert.equal(winPercent(0.002, false), 1);
    assert.equal(winPercent(1, true), 100);
    assert.equal(winPercent(0.456, false), 46);
  });
  test('bonus by the other side’s team fouls', () => {
    assert.deepEqual([6, 7, 9, 10, 14].map(bonusText), [null, 'Bonus', 'Bonus', 'Double bonus', 'Double bonus']);
  });
});

describe('the colours the away side is drawn in', () => {
  test('its secondary in front when the primaries are close, unless the secondary is no further', () => {
    const c = (primary: string, secondary: string) => ({ primary, secondary });
    const swapped = (away: ReturnType<typeof c>) => c(away.secondary, away.primary);
    const cases: Array<[string, ReturnType<typeof c>, string, ReturnType<typeof c>]> = [
      ['two reds', c('#A32029', '#FFFFFF'), '#D41831', c('#FFFFFF', '#A32029')],
      ['the same red', c('#C8102E', '#F1BE48'), '#C8102E', c('#F1BE48', '#C8102E')],
      ['red beside maroon', c('#BD2142', '#FFFFFF'), '#741230', c('#FFFFFF', '#BD2142')],
      ['navy beside charcoal', c('#161F48', '#EBE9E2'), '#2B2F32', c('#EBE9E2', '#161F48')],
      ['purple beside blue', c('#582A8D', '#FFFFFF'), '#125ED8', c('#582A8D', '#FFFFFF')],
      ['red beside blue', c('#C8102E', '#FFFFFF'), '#13294B', c('#C8102E', '#FFFFFF')],
      ['a secondary as close as the primary', c('#A32029', '#D41831'), '#D41831', c('#A32029', '#D41831')],
      ['unreadable texts count as the same colour', c('red', '#FFFFFF'), '', c('#FFFFFF', 'red')],
    ];
    for (const [name, away, home, want] of cases) {
      assert.deepEqual(awaySideColors(away, { primary: home, secondary: '#000000' }), want, name);
      if (want.primary !== away.primary) assert.deepEqual(want, swapped(away));
    }
  });
});
