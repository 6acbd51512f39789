// Editing one school of the universe: every field checked as it is typed.
import { useState } from 'react';

import type { UniverseProgram } from '../../api/index.ts';
import { Button, Field, Modal, SchoolSwatch } from '../../kit/index.ts';
import { COLOR_PATTERN, draftOf, programFromDraft, programProblems, type ProgramDraft } from './universe-model.ts';

export interface ProgramEditDialogProps {
  program: UniverseProgram; // the edited copy, or the program as loaded
  loaded: UniverseProgram;
  otherSchools: readonly string[];
  onSave: (program: UniverseProgram) => void;
  onClose: () => void;
}

const TEXT_FIELDS = [
  ['school', 'School'],
  ['nickname', 'Nickname'],
  ['city', 'City'],
  ['state', 'State'],
] as const;

export function ProgramEditDialog({ program, loaded, otherSchools, onSave, onClose }: ProgramEditDialogProps) {
  const [draft, setDraft] = useState<ProgramDraft>(() => draftOf(program));
  const set = (key: keyof ProgramDraft, value: string) => setDraft((d) => ({ ...d, [key]: value }));
  const problems = programProblems(draft, otherSchools);
  const color = (text: string, fallback: string) => (COLOR_PATTERN.test(text.trim()) ? text.trim() : fallback);
  const title = draft.school.trim() || loaded.school;

  const colorField = (key: 'primary' | 'secondary', label: string) => (
    <Field label={label}>
      <span className="color-field">
        <input className="input" maxLength={7} value={draft[key]} onChange={(e) => set(key, e.target.value)} />
        <input
          type="color"
          className="program-color"
          aria-label={`${label} picker`}
          value={COLOR_PATTERN.test(draft[key].trim()) ? draft[key].trim().toLowerCase() : '#000000'}
          onChange={(e) => set(key, e.target.value)}
        />
      </span>
    </Field>
  );

  return (
    <Modal label={`Edit ${loaded.school}`} onClose={onClose} className="setup-modal">
      <h2 className="title setup-modal-title">
        <SchoolSwatch colors={{ primary: color(draft.primary, loaded.primary), secondary: color(draft.secondary, loaded.secondary) }} />
        {title}
      </h2>
      <form
        className="program-grid"
        onSubmit={(e) => {
          e.preventDefault();
          if (problems.length === 0) onSave(programFromDraft(draft, program.conference));
        }}
      >
        {TEXT_FIELDS.map(([key, label]) => (
          <Field key={key} label={label}>
            <input className="input" value={draft[key]} onChange={(e) => set(key, e.target.value)} />
          </Field>
        ))}
        <Field label="Latitude">
          <input className="input" inputMode="decimal" value={draft.lat} onChange={(e) => set('lat', e.target.value)} />
        </Field>
        <Field label="Longitude">
          <input className="input" inputMode="decimal" value={draft.lon} onChange={(e) => set('lon', e.target.value)} />
        </Field>
        <Field label="Prestige">
          <input className="input" inputMode="numeric" maxLength={2} value={draft.prestige} onChange={(e) => set('prestige', e.target.value)} />
        </Field>
        <span />
        {colorField('primary', 'Primary')}
        {colorField('secondary', 'Secondary')}
        {problems.length > 0 && (
          <ul className="setup-problems">
            {problems.map((p) => (
              <li key={p}>{p}</li>
            ))}
          </ul>
        )}
        <div className="modal-actions">
          <Button onClick={onClose}>Cancel</Button>
          <Button type="submit" variant="primary" disabled={problems.length > 0}>
            Save
          </Button>
        </div>
      </form>
    </Modal>
  );
}
