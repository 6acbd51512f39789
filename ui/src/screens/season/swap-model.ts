// The preseason slate editor's figures: the non-conference summary, which games can be traded,
// the options' search, and the words of a finished swap.
import type { SlateGame, SwapOption } from '../../api/index.ts';

export interface SlateSummary {
  games: number;
  power: string;
  top25: number;
  home: number;
}

export const isRanked = (rank: number | null | undefined): rank is number => rank !== null && rank !== undefined && rank <= 25;

// Over the non-conference games; a neutral-site game is no home game.
export function slateSummary(slate: readonly SlateGame[]): SlateSummary {
  const games = slate.filter((g) => !g.conference);
  const powers = games.map((g) => g.opponent.power).filter((p): p is number => p !== null && Number.isFinite(p));
  return {
    games: games.length,
    power: powers.length === 0 ? '—' : (powers.reduce((a, b) => a + b, 0) / powers.length + 19).toFixed(1),
    top25: games.filter((g) => isRanked(g.opponent.rank)).length,
    home: games.filter((g) => g.home && !g.neutral).length,
  };
}

// Conference games and neutral-site events stay as they are.
export const swappable = (g: SlateGame): boolean => !g.conference && !g.neutral;

// The chosen game while it is still swappable, else the first that is.
export function selectedGame(slate: readonly SlateGame[], chosen: number | null): SlateGame | null {
  return slate.find((g) => g.game_id === chosen && swappable(g)) ?? slate.find(swappable) ?? null;
}

// School or conference, case-insensitive; nearest first.
export function matchingOptions(options: readonly SwapOption[], search: string): SwapOption[] {
  const q = search.trim().toLowerCase();
  const hits = q === '' ? [...options] : options.filter((o) => o.school.toLowerCase().includes(q) || o.conference.toLowerCase().includes(q));
  return hits.sort((a, b) => (a.miles ?? Infinity) - (b.miles ?? Infinity));
}

export function swapToast(home: boolean, former: string, option: SwapOption): { title: string; body: string } {
  return { title: `Now ${home ? 'vs' : 'at'} ${option.school}`, body: `${former} plays ${option.opponent}` };
}
