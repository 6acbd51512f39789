import type { CommandName } from './commands.ts';
import { shellInterface } from './shell.ts';

export type CommandArgs = Record<string, unknown>;

export const NO_SHELL_TEXT = "the game's back end is not available in this page";

// The loopback page's texts for a call the game refused (a missing or wrong key: the page was
// reloaded, so the key it was opened with is gone) and for a game that no longer answers.
export const REFUSED_TEXT = 'the game refused the call (403)';
export const NOT_RUNNING_TEXT = 'the game is not running';

// Why the page can no longer reach the game; once lost, the link stays lost.
export type LinkLoss = 'key' | 'stopped';

export interface GameLink {
  loss(): LinkLoss | null;
  // Told once, when the link is lost; gives the function that stops the watching.
  watch(onLoss: (loss: LinkLoss) => void): () => void;
  answered(command: CommandName): void;
  failed(error: unknown): void;
}

export function createGameLink(): GameLink {
  let lost: LinkLoss | null = null;
  const watchers = new Set<(loss: LinkLoss) => void>();
  const lose = (loss: LinkLoss) => {
    if (lost !== null) return;
    lost = loss;
    for (const w of [...watchers]) w(loss);
  };
  return {
    loss: () => lost,
    watch(onLoss) {
      watchers.add(onLoss);
      return () => watchers.delete(onLoss);
    },
    answered(command) {
      // In the window the window closes; in a browser the page stays and must say so.
      if (command === 'quit_app') lose('stopped');
    },
    failed(error) {
      if (error === REFUSED_TEXT) lose('key');
      else if (error === NOT_RUNNING_TEXT) lose('stopped');
    },
  };
}

export const gameLink = createGameLink();

// Hands the call to the shell unchanged: no retry, no time-out, no logging, no key mapping. The
// outcome is only looked at to notice a link that is gone.
export function invokeCommand<T = unknown>(
  command: CommandName,
  args: CommandArgs = {},
  options?: unknown,
): Promise<T> {
  const shell = shellInterface();
  if (!shell) return Promise.reject(NO_SHELL_TEXT);
  return (shell.invoke(command, args, options) as Promise<T>).then(
    (value) => {
      gameLink.answered(command);
      return value;
    },
    (error: unknown) => {
      gameLink.failed(error);
      throw error;
    },
  );
}
