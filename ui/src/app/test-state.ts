// A GameState for the front end's unit tests: a regular-season week of a save with a program,
// with the fields a case is about patched in.
import type { GameState } from '../api/index.ts';

export const gameState = (patch: Partial<GameState> = {}): GameState => ({
  naming: {},
  save_id: 's',
  name: 'S',
  year: 2030,
  phase: 'regular_season',
  user_program_id: 1,
  transfers_enabled: true,
  next_day: 3,
  week: 1,
  can_advance: false,
  recruiting_week: 0,
  signing_wave: 0,
  game_day: null,
  standing: null,
  promotion: 0,
  ...patch,
});
