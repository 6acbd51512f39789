// The bracket trees of the postseason, rebuilt from each bracket's seeds and stored game slots:
// slots run from 1 across the first round, then the next round, and so on, as the back end numbers
// the games it creates, so every card finds its game by slot.
import type { BracketGameLine, BracketTeamLine, BracketView } from '../../api/index.ts';
import { bracketSeedOrder, bracketSize, regionRounds } from '../../kit/bracket.ts';
import { roundLabel } from '../../kit/labels.ts';
import { applyNaming } from '../../kit/naming.ts';

export interface TeamPlace {
  kind: 'team';
  id: number;
  school: string;
  seed: number;
}
export type Place = TeamPlace | { kind: 'empty' } | { kind: 'playin'; bracket: BracketView; seed: number };

export interface Card {
  key: string;
  bracket: BracketView;
  round: number;
  slot: number;
  rows: [Place, Place];
  game: BracketGameLine | null;
  bye: boolean;
  children: [Card, Card] | null;
  parent: Card | null;
  // A first-round card of a region fed by a play-in: that play-in's card and the row it fills.
  playIn: { card: Card; row: 0 | 1 } | null;
  // The root remembers the bracket it closes.
  closes: BracketView | null;
  // What moves on from this card, and whether that is settled.
  out: Place;
  settled: boolean;
}

const EMPTY: Place = { kind: 'empty' };

export function gameWinner(game: BracketGameLine | null): number | null {
  if (!game || game.home_pts === null || game.away_pts === null) return null;
  return game.home_pts > game.away_pts ? game.home_id : game.away_id;
}

export function gameDecided(game: BracketGameLine | null): boolean {
  return gameWinner(game) !== null;
}

interface Leaf {
  place: Place;
  settled: boolean;
  card?: Card;
}

// Cards pairwise from the leaves up; `seedOf` gives the seed shown for a team (the national
// tournament shows region seeds throughout).
function buildRounds(
  bracket: BracketView,
  leaves: Leaf[],
  firstRound: number,
  seedOf: (id: number) => number,
  teamOf: (id: number) => TeamPlace | null,
): Card {
  let level = leaves;
  let slot = 1;
  let round = firstRound;
  const bySlot = new Map(bracket.games.map((g) => [g.slot, g]));
  while (level.length > 1) {
    const next: Leaf[] = [];
    for (let k = 0; k < level.length / 2; k++) {
      const a = level[2 * k]!;
      const b = level[2 * k + 1]!;
      const game = bySlot.get(slot) ?? null;
      const bye = a.settled && b.settled && (a.place.kind === 'empty') !== (b.place.kind === 'empty');
      const card: Card = {
        key: `${bracket.id}:${slot}`,
        bracket,
        round,
        slot,
        rows: [a.place, b.place],
        game,
        bye,
        children: a.card && b.card ? [a.card, b.card] : null,
        parent: null,
        playIn: null,
        closes: null,
        out: EMPTY,
        settled: false,
      };
      if (a.card) a.card.parent = card;
      if (b.card) b.card.parent = card;
      const winner = gameWinner(game);
      if (winner !== null) {
        card.out = rowWith(card, winner) ?? teamOf(winner) ?? EMPTY;
        if (card.out.kind === 'team') card.out = { ...card.out, seed: seedOf(winner) };
        card.settled = true;
      } else if (bye) {
        card.out = a.place.kind === 'empty' ? b.place : a.place;
        card.settled = true;
      }
      next.push({ place: card.out, settled: card.settled, card });
      slot += 1;
    }
    level = next;
    round += 1;
  }
  const root = level[0]!.card!;
  root.closes = bracket;
  return root;
}

function rowWith(card: Card, id: number): Place | null {
  return card.rows.find((r) => r.kind === 'team' && r.id === id) ?? null;
}

function teamPlace(t: BracketTeamLine, seed: number): TeamPlace {
  return { kind: 'team', id: t.program_id, school: t.school, seed };
}

export interface TreeOptions {
  size?: number;
  teams?: readonly BracketTeamLine[];
  openPlayIns?: readonly BracketView[];
  firstRound?: number;
  seedOf?: (id: number) => number;
}

// One bracket's tree. In the first round every place but an open play-in place is settled.
export function buildTree(bracket: BracketView, options: TreeOptions = {}): Card {
  const teams = options.teams ?? bracket.teams;
  const openPlayIns = options.openPlayIns ?? [];
  const size = options.size ?? bracketSize(teams.length);
  const bySeed = new Map(teams.map((t) => [t.seed, t]));
  const byId = new Map(bracket.teams.map((t) => [t.program_id, t]));
  const seedOf = options.seedOf ?? ((id: number) => byId.get(id)?.seed ?? 0);
  const leaves: Leaf[] = bracketSeedOrder(size).map((seed) => {
    const team = bySeed.get(seed);
    if (team) return { place: teamPlace(team, seedOf(team.program_id)), settled: true };
    const playIn = openPlayIns.find((p) => p.seed_line === seed);
    if (playIn) return { place: { kind: 'playin', bracket: playIn, seed }, settled: false };
    return { place: EMPTY, settled: true };
  });
  const teamOf = (id: number) => {
    const t = byId.get(id);
    return t ? teamPlace(t, seedOf(id)) : null;
  };
  return buildRounds(bracket, leaves, options.firstRound ?? 0, seedOf, teamOf);
}

export interface NationalTree {
  // Regions by number, each root closing its region; the semifinal and title cards when the field
  // has four regions.
  regions: Array<{ bracket: BracketView; root: Card; size: number; playIns: Card[] }>;
  playIns: Card[];
  semis: [Card, Card] | null;
  title: Card | null;
  finalFour: BracketView | null;
  depth: number;
  seeds: ReadonlyMap<number, number>;
}

const byNumber = (a: BracketView, b: BracketView) => a.number - b.number;

// The national tournament as one tree: play-ins hang under the first-round card of their seed
// line, regions 1 and 4 meet in the first semifinal, 2 and 3 in the second, then the title game.
export function buildNational(brackets: readonly BracketView[]): NationalTree | null {
  const regions = brackets.filter((b) => b.stage === 'region').sort(byNumber);
  const playInBrackets = brackets.filter((b) => b.stage === 'first_four').sort(byNumber);
  const finalFour = brackets.find((b) => b.stage === 'final_four') ?? null;
  if (regions.length === 0 && playInBrackets.length === 0) return null;

  const seeds = new Map<number, number>();
  for (const r of regions) for (const t of r.teams) seeds.set(t.program_id, t.seed);
  for (const p of playInBrackets) for (const t of p.teams) if (!seeds.has(t.program_id)) seeds.set(t.program_id, p.seed_line ?? t.seed);
  const seedOf = (id: number) => seeds.get(id) ?? 0;

  const allPlayIns: Card[] = [];
  let depth = 0;
  const built = regions.map((region) => {
    const mine = playInBrackets.filter((p) => Math.floor(p.number / 100) === region.number);
    const open = mine.filter((p) => p.champion_id === null && p.seed_line !== null);
    const lines = new Set(open.map((p) => p.seed_line));
    const teams = region.teams.filter((t) => !lines.has(t.seed));
    const size = bracketSize(teams.length + open.length);
    depth = Math.max(depth, Math.log2(size));
    const root = buildTree(region, { size, teams, openPlayIns: open, firstRound: 1, seedOf });
    const cards = mine.map((p) => buildTree(p, { size: 2, firstRound: 0, seedOf }));
    for (const card of cards) {
      const line = card.bracket.seed_line;
      const host = firstRound(root).find((c) => c.rows.some((r) => (r.kind === 'playin' || r.kind === 'team') && r.seed === line));
      if (!host) continue;
      const row = host.rows.findIndex((r) => (r.kind === 'playin' || r.kind === 'team') && r.seed === line) as 0 | 1;
      host.playIn = { card, row };
      card.parent = host;
    }
    allPlayIns.push(...cards);
    return { bracket: region, root, size, playIns: cards };
  });

  let semis: [Card, Card] | null = null;
  let title: Card | null = null;
  if (built.length === 4) {
    const ff = finalFour ?? { id: -1, stage: 'final_four', number: 1, name: roundLabel.final_four!, format: 'knockout', champion_id: null, seed_line: null, teams: [], games: [] };
    const bySlot = new Map(ff.games.map((g) => [g.slot, g]));
    const pair = (slot: number, round: number, a: Card, b: Card): Card => {
      const game = bySlot.get(slot) ?? null;
      const card: Card = {
        key: `${ff.id}:${slot}`,
        bracket: ff,
        round,
        slot,
        rows: [a.out, b.out],
        game,
        bye: false,
        children: [a, b],
        parent: null,
        playIn: null,
        closes: null,
        out: EMPTY,
        settled: false,
      };
      a.parent = card;
      b.parent = card;
      const winner = gameWinner(game);
      if (winner !== null) {
        const row = rowWith(card, winner);
        card.out = row ?? EMPTY;
        card.settled = true;
      }
      return card;
    };
    const [r1, r2, r3, r4] = built.map((r) => r.root) as [Card, Card, Card, Card];
    semis = [pair(1, depth + 1, r1, r4), pair(2, depth + 1, r2, r3)];
    title = pair(3, depth + 2, semis[0], semis[1]);
    title.closes = finalFour;
  }
  return { regions: built, playIns: allPlayIns, semis, title, finalFour, depth, seeds };
}

// The cards of a tree, depth first (a play-in card just before the card it feeds).
export function allCards(root: Card | null): Card[] {
  if (!root) return [];
  const out: Card[] = [];
  const walk = (c: Card) => {
    if (c.children) c.children.forEach(walk);
    if (c.playIn) out.push(c.playIn.card);
    out.push(c);
  };
  walk(root);
  return out;
}

// The first-round cards of a tree, top to bottom.
export function firstRound(root: Card): Card[] {
  return allCards(root).filter((c) => c.children === null && c.bracket === root.bracket);
}

// The cards of one round of a tree, top to bottom.
export function roundCards(root: Card, round: number): Card[] {
  return allCards(root).filter((c) => c.round === round);
}

// The user's road: the card of his undecided game and every card above it. Empty when he has no
// undecided game.
export function userPath(cards: readonly Card[], programId: number): Set<string> {
  const start = cards.find((c) => !gameDecided(c.game) && !c.bye && c.rows.some((r) => r.kind === 'team' && r.id === programId));
  const path = new Set<string>();
  for (let c: Card | null = start ?? null; c; c = c.parent) path.add(c.key);
  return path;
}

// The lowest round with a game created and not yet played; null when none is.
export function liveRound(cards: readonly Card[]): number | null {
  let live: number | null = null;
  for (const c of cards) if (c.game && !gameDecided(c.game) && (live === null || c.round < live)) live = c.round;
  return live;
}

// The winner's tag when he was seeded at least four lines below the loser: "12>5".
export function upsetTag(winnerSeed: number, loserSeed: number): { tag: string; text: string } | null {
  if (!(winnerSeed > 0 && loserSeed > 0) || winnerSeed - loserSeed < 4) return null;
  return { tag: `${winnerSeed}>${loserSeed}`, text: ` · ${winnerSeed} over ${loserSeed}` };
}

// The label of each region round, first round first, for a region of `size` teams.
export function regionRoundLabels(size: number): string[] {
  return regionRounds(size).map((k) => roundLabel[k] ?? k);
}

export function conferenceRoundLabels(rounds: number): string[] {
  return Array.from({ length: rounds }, (_, i) =>
    i === rounds - 1 ? 'Final' : i === rounds - 2 ? 'Semifinals' : i === rounds - 3 ? 'Quarterfinals' : `Round ${i + 1}`,
  );
}

export const openingRoundLabel = (): string => roundLabel.first_four ?? 'Opening Round';
export const semifinalLabel = (): string => roundLabel.final_four ?? 'National Semifinals';
export const titleGameLabel = (): string => applyNaming('Title Game');

const SHORT_WORDS: ReadonlyArray<readonly [RegExp, string]> = [
  [/\bRegional\b/g, 'Reg.'],
  [/\bNational\b/g, "Nat'l"],
  [/\bSemifinals\b/g, 'Semis'],
  [/\bChampionship\b/g, 'Title'],
  [/\bRound\b/g, 'Rd'],
];

export function shortRoundLabel(label: string): string {
  return SHORT_WORDS.reduce((text, [word, short]) => text.replace(word, short), label);
}

export function shortSchool(school: string): string {
  return school.replace(/ (University|College)$/, '').replace(/^University of /, '');
}
