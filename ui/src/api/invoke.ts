import type { CommandName } from './commands.ts';
import { shellInterface } from './shell.ts';

export type CommandArgs = Record<string, unknown>;

export const NO_SHELL_TEXT = "the game's back end is not available in this page";

// Hands the call to the shell unchanged: no retry, no time-out, no logging, no key mapping.
export function invokeCommand<T = unknown>(
  command: CommandName,
  args: CommandArgs = {},
  options?: unknown,
): Promise<T> {
  const shell = shellInterface();
  if (!shell) return Promise.reject(NO_SHELL_TEXT);
  return shell.invoke(command, args, options) as Promise<T>;
}
