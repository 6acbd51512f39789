export { COMMAND_NAMES, type CommandName } from './commands.ts';
export { invokeCommand, NO_SHELL_TEXT, type CommandArgs } from './invoke.ts';
export { commandClient, type CommandClient } from './client.ts';
export { defaultRules, FIELD_SIZES, type Rules, type ConferenceTournaments } from './rules.ts';
export type * from './types.ts';
export type * from './game_day.ts';
export type * from './team.ts';
export type * from './career.ts';
