// Writes src/api/command-needs.ts from the back end's command table: which commands only read
// the open save (the client keeps their answers until the save changes) and which may change
// what those reads answer (the client then forgets them). Run it after changing the table:
//   npm run commands
// src/api/command-needs.test.ts fails while the written file and the table disagree.
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

export type Form = 'save' | 'library' | 'plain' | 'missing';

export interface TableLine {
  name: string;
  form: Form;
  needs: string[];
}

// The lines that say neither that they only read nor that they write (plain lines, which lock
// for themselves, and save lines without Reads, Write, Changes or AnswerState) but that change
// nothing a read of the save answers: the save list (the open save cannot be deleted), settings,
// logs and crash reports, projections and forecasts worked out for the asking (the odds keep
// theirs as a memo of the same figures), the unlock queue and the pennants of every save. Any
// other such line is taken to change the save. A name here whose line gains one of those flags,
// or goes, is an error, so that its flags decide again.
export const LEAVING_READS = [
  'list_saves',
  'delete_save',
  'game_state',
  'get_settings',
  'set_settings',
  'app_info',
  'open_folder',
  'quit_app',
  'log_error',
  'report_crash',
  'last_crash',
  'dismiss_crash',
  'rotation_units',
  'project_strategy',
  'allocation_forecast',
  'tier_universe',
  'swap_options',
  'coach_effects',
  'standings_odds',
  'achievements',
  'take_unlocks',
  'career_pennants',
] as const;

const SAYING = ['Reads', 'Write', 'Changes', 'AnswerState'];

const LINE = /CommandEntry\{"([a-z_]+)",\s*([^,}]+?)\s*(?:,\s*([^,}]+?)\s*)?(?:,\s*([^,}]+?)\s*)?\}/g;

export function readCommandTable(text: string): TableLine[] {
  const lines: TableLine[] = [];
  for (const m of text.matchAll(LINE)) {
    const [, name, handler, needs] = m as unknown as [string, string, string, string | undefined];
    const form: Form = handler.startsWith('on_save<')
      ? 'save'
      : handler.startsWith('on_library<')
        ? 'library'
        : handler === 'nullptr'
          ? 'missing'
          : 'plain';
    const flags = (needs ?? '')
      .split('|')
      .map((f) => f.trim().replace(/^Needs::/, ''))
      .filter((f) => f !== '' && f !== 'None');
    lines.push({ name, form, needs: flags });
  }
  if (lines.length === 0) throw new Error('no CommandEntry lines in the command table');
  return lines;
}

export type Kind = 'read' | 'change' | 'neither';

// A save line marked Reads only reads. Any other line may change the save (Write and Changes
// say so; a save line without them may open transactions of its own, and a plain line does as
// it likes) unless it is named above. The universe library holds nothing a save read answers.
export function kindOf(line: TableLine): Kind {
  const leaving: readonly string[] = LEAVING_READS;
  if (line.form === 'save' && line.needs.includes('Reads')) return 'read';
  if (line.form === 'library' || leaving.includes(line.name)) return 'neither';
  return 'change';
}

export function commandNeedsSource(tableText: string): string {
  const lines = readCommandTable(tableText);
  for (const name of LEAVING_READS) {
    const line = lines.find((l) => l.name === name);
    if (!line || line.form === 'library' || line.form === 'missing' || line.needs.some((n) => SAYING.includes(n))) {
      throw new Error(`${name}: its line in the command table now says what it does; take it off LEAVING_READS`);
    }
  }
  const list = (kind: Kind) =>
    lines
      .filter((l) => kindOf(l) === kind)
      .map((l) => `  '${l.name}',\n`)
      .join('');
  return `// Made by scripts/command-needs.ts from app/registry/command_table.cpp; do not edit. After
// a change of the table run \`npm run commands\`: command-needs.test.ts fails until then.
import type { CommandName } from './commands.ts';

// The commands that only read the open save (the table's Reads lines).
export const READ_COMMANDS: readonly CommandName[] = [
${list('read')}];

// The commands that may change what those answer.
export const CHANGING_COMMANDS: readonly CommandName[] = [
${list('change')}];
`;
}

export const TABLE_PATH = fileURLToPath(new URL('../../app/registry/command_table.cpp', import.meta.url));
export const OUT_PATH = fileURLToPath(new URL('../src/api/command-needs.ts', import.meta.url));

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  writeFileSync(OUT_PATH, commandNeedsSource(readFileSync(TABLE_PATH, 'utf8')));
  console.log(`wrote ${OUT_PATH}`);
}
