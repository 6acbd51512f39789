// A small league played to a season review inside the test, through the page's own command
// client (so through the real router), for the moments the scenario league never reaches: a
// coach fired in his third season, a conference champion with an invitation, a tiered league
// with promotion. It uses the shipped universe of fifty programs, shaped by the test, with a
// field of 16, so a season takes a second or two.
//
//   const app = await openApp({ viewport });
//   const league = await smallLeague(app, { name: 'Fired League', rules: { coach_firing: true }, seasons: 3, ... });
//   // app.page now shows the shell on the save, in its season review.
import assert from 'node:assert/strict';

import type { GameState, ProgramCard, Universe } from '../../src/api/index.ts';
import type { AppPage } from './app-page.ts';
import { loadFromMenu } from './scenarios.ts';

export interface SmallLeagueSpec {
  name: string;
  rules?: Record<string, unknown>;
  // Reshapes the universe before the save is made (prestige, conferences).
  shape?: (universe: Universe) => Universe | Promise<Universe>;
  // The user's program among the save's programs.
  pick: (programs: ProgramCard[]) => ProgramCard;
  // Seasons played; the save stops in the review of the last one.
  seasons: number;
  // Ends the seasons early once the review holds what the test wants.
  enough?: (state: GameState) => Promise<boolean> | boolean;
}

export interface SmallLeague {
  state: GameState;
  program: ProgramCard;
}

async function value<T>(app: AppPage, method: string, args: unknown[] = []): Promise<T> {
  const out = await app.call(method, args);
  assert.ok(out.ok, `${method}: ${JSON.stringify(out).slice(0, 400)}`);
  return out.value as T;
}

export const callValue = value;

// The rest of a review year as the staff runs it, to the next preseason.
async function toNextPreseason(app: AppPage): Promise<void> {
  for (let i = 0; i < 3; i++) await value(app, 'advance');
  for (let week = 1; week <= 4; week++) {
    await value(app, 'autoRecruitWeek');
    await value(app, 'endRecruitingWeek');
  }
  await value(app, 'finishSigning');
  for (let i = 0; i < 3; i++) await value(app, 'advance');
}

export async function smallLeague(app: AppPage, spec: SmallLeagueSpec): Promise<SmallLeague> {
  const base = await value<Universe>(app, 'universeDetail', ['builtin-fifty']);
  const universe = spec.shape ? await spec.shape(base) : base;
  await value(app, 'createSave', [spec.name, universe, { field: 16, ...spec.rules }]);
  const program = spec.pick(await value<ProgramCard[]>(app, 'listPrograms'));
  await value(app, 'chooseProgram', [program.id, 'Pat', 'Quill', [34, 33, 33]]);
  let state: GameState | null = null;
  for (let season = 1; season <= spec.seasons; season++) {
    if (season > 1) await toNextPreseason(app);
    await value(app, 'advance');
    await value(app, 'sim', ['phase']);
    await value(app, 'advance');
    await value(app, 'sim', ['phase']);
    state = await value<GameState>(app, 'advance');
    assert.equal(state.phase, 'postseason_wrap');
    if (spec.enough && (await spec.enough(state))) break;
  }
  await value(app, 'closeSave');
  await app.reload();
  await loadFromMenu(app.page, spec.name);
  return { state: state!, program };
}
