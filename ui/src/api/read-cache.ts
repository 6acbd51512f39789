// The answers of the commands that only read, one per command and arguments, kept while the
// save stays as it was: a view that asks what another already asked gets the same answer (or
// waits on the same request) instead of sending it again. A command that may change the save
// forgets them all as it is sent and again as it settles, since a read running beside it may
// have seen either side; the shell forgets them with every new version. Going to another
// place forgets nothing: a view shown again still asks on show, and is answered from here
// until the save changes, since every read answers from the save and its arguments alone.
// A failure is never kept: the next ask sends the request again.
import { CHANGING_COMMANDS, READ_COMMANDS } from './command-needs.ts';
import type { CommandName } from './commands.ts';
import type { CommandArgs } from './invoke.ts';

const reads: ReadonlySet<CommandName> = new Set(READ_COMMANDS);
const changing: ReadonlySet<CommandName> = new Set(CHANGING_COMMANDS);

let held = new Map<string, Promise<unknown>>();

export function forgetReads(): void {
  held = new Map();
}

export function throughReadCache<T>(command: CommandName, args: CommandArgs, send: () => Promise<T>): Promise<T> {
  if (changing.has(command)) {
    forgetReads();
    return send().finally(forgetReads);
  }
  if (!reads.has(command)) return send();
  const key = `${command} ${JSON.stringify(args)}`;
  const known = held.get(key);
  if (known) return known as Promise<T>;
  const shelf = held;
  const request = send().catch((e: unknown) => {
    if (shelf.get(key) === request) shelf.delete(key);
    throw e;
  });
  shelf.set(key, request);
  return request;
}
