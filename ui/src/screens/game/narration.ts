// One sentence of play-by-play per play. Every choice between wordings is made by a hash of the
// play itself, so a re-simulated game reads exactly as it did before.
import type { GameDayPlayer, Play } from '../../api/game_day.ts';
import { periodName } from './game-time.ts';

export type Players = Readonly<Record<string, GameDayPlayer>>;

// Where on the half court the attacked hoop sits, in feet.
export const HOOP: readonly [number, number] = [25, 5.25];

// Salts of the variant choices.
export const SALT = {
  shotWords: 1,
  offensiveRebound: 2,
  dunk: 3,
  offensiveFoul: 4,
  over: 5,
  reboundLanding: 8,
  reboundBounce: 9,
} as const;

// The 32-bit finaliser: xor-shift, multiply, xor-shift, multiply, xor-shift.
export function fmix32(value: number): number {
  let h = value >>> 0;
  h ^= h >>> 15;
  h = Math.imul(h, 0x85ebca6b);
  h ^= h >>> 13;
  h = Math.imul(h, 0xc2b2ae35);
  h ^= h >>> 16;
  return h >>> 0;
}

// The sum stays well inside the exact range of a double, so `>>> 0` takes it modulo 2^32.
export function playHash(play: Play, salt: number): number {
  const n =
    play.period * 7919 +
    Math.round((play.clock ?? 0) * 10) * 104729 +
    (play.player ?? 0) * 31 +
    play.score[0] * 131 +
    play.score[1] * 137 +
    salt * 977;
  return fmix32(n >>> 0);
}

export function pick<T>(play: Play, salt: number, options: readonly T[]): T {
  return options[playHash(play, salt) % options.length]!;
}

export function playerName(players: Players, id: number | null): string {
  if (id === null) return 'Team';
  return players[String(id)]?.name ?? 'Player';
}

export function lastName(players: Players, id: number | null): string {
  if (id === null) return 'Team';
  return players[String(id)]?.last ?? 'Player';
}

// Distance of the shot's spot from the hoop, rounded to whole feet; null without a spot.
export function shotDistance(play: Play): number | null {
  if (!play.spot) return null;
  return Math.round(Math.hypot(play.spot[0] - HOOP[0], play.spot[1] - HOOP[1]));
}

// The article said before a distance: "an" where the number is spoken with a leading vowel sound
// (eight, eleven, eighteen, eighty-...), "a" otherwise.
export function distanceArticle(feet: number): 'a' | 'an' {
  return feet === 8 || feet === 11 || feet === 18 || (feet >= 80 && feet <= 89) ? 'an' : 'a';
}

function atDistance(feet: number, noun: string): string {
  return `${distanceArticle(feet)} ${feet}-${noun}`;
}

// Athleticism is the thirteenth rating; unknown shooters count as 40.
export function canDunk(play: Play, players: Players): boolean {
  const athleticism = play.player === null ? undefined : players[String(play.player)]?.ratings[12];
  return (athleticism ?? 40) >= 52 && playHash(play, SALT.dunk) % 3 !== 0;
}

function rimWords(play: Play, players: Players): string {
  const one = (options: readonly string[]) => pick(play, SALT.shotWords, options);
  const dunk = play.made && canDunk(play, players);
  switch (play.set) {
    case 'putback':
      if (!play.made) return 'misses the putback';
      return dunk ? 'slams home the putback' : one(['puts it back', 'tips it in', 'scores on the putback']);
    case 'roll':
      if (!play.made) return "can't finish the roll";
      return dunk ? 'throws it down on the roll' : 'finishes the roll';
    case 'transition':
      if (!play.made) return 'misses on the break';
      return dunk ? 'throws down the breakaway dunk' : 'lays it in on the break';
    case 'post_up':
      return play.made
        ? one(['drops in a hook', 'scores over the top', 'spins for the layup'])
        : one(['misses a hook', 'misses from the block']);
    case 'pick_and_roll':
      if (!play.made) return 'misses a layup off the screen';
      return dunk ? 'turns the corner and dunks' : 'turns the corner for a layup';
    case 'kick_out':
      return play.made ? 'attacks the closeout for a layup' : 'misses a layup off the closeout';
    default:
      if (!play.made) return one(['misses a layup', "can't finish at the rim"]);
      return dunk ? 'drives and dunks' : one(['drives for a layup', 'scoops it in', 'finishes at the rim']);
  }
}

function midWords(play: Play): string {
  const d = shotDistance(play);
  const shot = play.set === 'post_up' ? 'turnaround' : play.set === 'pick_and_roll' || play.set === 'isolation' ? 'pull-up' : 'jumper';
  const object = d === null ? `a ${shot}` : atDistance(d, `foot ${shot}`);
  const verb = play.made ? pick(play, SALT.shotWords, ['hits ', 'knocks down ', 'sinks ']) : 'misses ';
  const tail = play.set === 'kick_out' ? ' off the kick-out' : play.set === 'pick_and_roll' ? ' off the screen' : '';
  return verb + object + tail;
}

function threeWords(play: Play): string {
  const d = shotDistance(play);
  const heave = d !== null && d >= 30;
  let object: string;
  if (heave) object = atDistance(d, 'foot heave');
  else if (play.spot && Math.abs(play.spot[0] - 25) >= 21.4 && play.spot[1] < 10) object = 'a corner three';
  else if (d !== null && d >= 26) object = 'a deep three';
  else if (d === null) object = 'a three';
  else object = atDistance(d, 'footer');
  const verb = play.made
    ? pick(play, SALT.shotWords, ['drains ', 'buries ', 'knocks down ', 'hits '])
    : pick(play, SALT.shotWords, ['misses ', 'misses ', 'comes up short on ']);
  let tail = '';
  if (play.set === 'kick_out') tail = ' off the kick-out';
  else if (play.set === 'pick_and_roll') tail = ' off the screen';
  else if (play.set === 'transition') tail = ' in transition';
  else if (play.set === 'isolation' && !heave) tail = ' off the dribble';
  return verb + object + tail;
}

export function shotWords(play: Play, players: Players): string {
  if (play.zone === 'three') return threeWords(play);
  if (play.zone === 'mid') return midWords(play);
  return rimWords(play, players);
}

const ORDINALS = ['first', 'second', 'third'] as const;

function freeThrowText(plays: readonly Play[], i: number, players: Players): string {
  const play = plays[i]!;
  const name = playerName(players, play.player);
  let before = 0;
  for (let j = i - 1; j >= 0; j--) {
    const p = plays[j]!;
    if (p.kind !== 'free_throw' || p.player !== play.player) break;
    before++;
  }
  if (before === 0) {
    for (let j = i - 1; j >= Math.max(0, i - 3); j--) {
      const p = plays[j]!;
      if (p.kind === 'shot' && p.made && p.player === play.player && p.clock === play.clock) {
        return play.made ? `${name} completes the three-point play` : `${name} misses the and-one`;
      }
    }
  }
  return `${name} ${play.made ? 'makes' : 'misses'} the ${ORDINALS[before] ?? 'next'} free throw`;
}

function shotText(plays: readonly Play[], i: number, players: Players): string {
  const play = plays[i]!;
  let text = `${playerName(players, play.player)} ${shotWords(play, players)}`;
  if (play.made) {
    if (play.other === null && play.defender !== null && playHash(play, SALT.over) % 3 === 0) {
      text += ` over ${lastName(players, play.defender)}`;
    } else if (play.other !== null) {
      text += ` · Assist: ${playerName(players, play.other)}`;
    }
    const prev = plays[i - 1];
    if (prev && prev.kind === 'foul' && prev.foul === 'shooting' && prev.other === play.player) text += ' · And one';
  } else if (play.other !== null) {
    text += ` · Blocked by ${playerName(players, play.other)}`;
  }
  return text;
}

function turnoverText(play: Play, players: Players, school: string): string {
  const name = playerName(players, play.player);
  if (play.other !== null) {
    const stealer = playerName(players, play.other);
    return play.turnover === 'bad_pass' ? `${stealer} picks off ${name}'s pass` : `${stealer} strips ${name}`;
  }
  switch (play.turnover) {
    case 'travel':
      return `${name} · Traveling`;
    case 'bad_pass':
      return `${name} throws it away`;
    case 'lost_ball':
      return `${name} loses the ball out of bounds`;
    case 'shot_clock':
      return `${school} · Shot clock violation`;
    case 'three_seconds':
      return `${name} · Three seconds`;
    default:
      return `${name} · Turnover`;
  }
}

function foulText(play: Play, players: Players): string {
  const name = playerName(players, play.player);
  const other = playerName(players, play.other);
  switch (play.foul) {
    case 'shooting':
      return `${name} fouls ${other} on the shot`;
    case 'offensive':
      return `${name} · ${pick(play, SALT.offensiveFoul, ['Charge', 'Charge', 'Illegal screen'])}`;
    case 'intentional':
      return `${name} fouls ${other} to stop the clock`;
    default:
      return `${name} fouls ${other}`;
  }
}

// The sentence for play i of the list; `schools` are the away and home school names.
export function narratePlay(plays: readonly Play[], i: number, players: Players, schools: readonly [string, string]): string {
  const play = plays[i];
  if (!play) return '';
  const name = playerName(players, play.player);
  const school = schools[play.team] ?? '';
  switch (play.kind) {
    case 'jump':
      // The engine's jump ball names only the side that won it.
      return `${play.player === null ? school : name} wins the tip`;
    case 'shot':
      return shotText(plays, i, players);
    case 'free_throw':
      return freeThrowText(plays, i, players);
    case 'rebound':
      return play.offensive
        ? `${name} ${pick(play, SALT.offensiveRebound, ['grabs the offensive board', 'crashes for the offensive rebound', 'keeps it alive'])}`
        : `Rebound ${name}`;
    case 'turnover':
      return turnoverText(play, players, school);
    case 'foul':
      return foulText(play, players);
    case 'sub':
      return `${name} checks in for ${playerName(players, play.other)}`;
    case 'timeout':
      return `${school} timeout`;
    case 'media_timeout':
      return 'Media timeout';
    case 'period_end':
      return `End of ${periodName(play.period)}`;
  }
}
