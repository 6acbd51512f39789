import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';

import { commandNeedsSource, kindOf, readCommandTable, TABLE_PATH, type Kind } from '../../scripts/command-needs.ts';
import { CHANGING_COMMANDS, READ_COMMANDS } from './command-needs.ts';
import { COMMAND_NAMES } from './commands.ts';

describe('the read and change lists', () => {
  test('are the ones the command table gives (npm run commands writes them)', () => {
    const table = readFileSync(TABLE_PATH, 'utf8');
    assert.equal(readFileSync(new URL('./command-needs.ts', import.meta.url), 'utf8'), commandNeedsSource(table));
    assert.deepEqual(readCommandTable(table).map((l) => l.name).sort(), [...COMMAND_NAMES].sort());
  });

  test('no command is on both, and the table reads no more than its Reads lines', () => {
    const both = READ_COMMANDS.filter((c) => CHANGING_COMMANDS.includes(c));
    assert.deepEqual(both, []);
    for (const c of ['sim', 'advance', 'choose_program', 'set_managed', 'game_action', 'save_rotation', 'pitch_play', 'close_save', 'open_save'] as const) {
      assert.ok(CHANGING_COMMANDS.includes(c), c);
    }
    for (const c of ['standings', 'schedule', 'roster', 'list_programs', 'game_day'] as const) assert.ok(READ_COMMANDS.includes(c), c);
  });

  const line = (name: string, handler: string, needs = '') =>
    `    CommandEntry{"${name}", ${handler}${needs ? `, ${needs}` : ''}},\n`;
  const cases: Array<[label: string, text: string, kind: Kind]> = [
    ['a Reads line only reads', line('standings', 'on_save<standings>', 'Needs::Reads'), 'read'],
    ['with a program too', line('rotation', 'on_save<rotation>', 'Needs::Program | Needs::Reads'), 'read'],
    ['a Write line changes', line('train', 'on_save<train>', 'Needs::Write'), 'change'],
    ['so does a Changes line', line('sim', 'on_save<sim>', 'Needs::Changes | Needs::AnswerState'), 'change'],
    ['a save line without Reads may write on its own', line('scout', 'on_save<scout>', 'Needs::Save'), 'change'],
    ['a plain line changes unless named', line('end_recruiting_week', 'cmd_end_recruiting_week'), 'change'],
    ['a named plain line leaves the reads', line('take_unlocks', 'cmd_take_unlocks'), 'neither'],
    ['a named save line too', line('standings_odds', 'on_save<standings_odds>', 'Needs::Save'), 'neither'],
    ['an inline line', line('coach_effects', 'cmd_coach_effects', 'Needs::None, Runs::Inline'), 'neither'],
    ['the universe library', line('save_universe', 'on_library<save_universe>', 'Needs::Library'), 'neither'],
  ];
  for (const [label, text, kind] of cases) {
    test(label, () => {
      const [read] = readCommandTable(text);
      assert.equal(kindOf(read!), kind);
    });
  }

  test('a named line that comes to say what it does is refused until taken off the list', () => {
    const table = readFileSync(TABLE_PATH, 'utf8').replace(
      /CommandEntry\{"standings_odds", on_save<standings_odds>, [^}]*\}/,
      'CommandEntry{"standings_odds", on_save<standings_odds>, Needs::Write}',
    );
    assert.throws(() => commandNeedsSource(table), /standings_odds/);
  });
});
