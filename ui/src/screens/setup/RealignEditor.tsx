// Moving schools between conferences, renaming, adding and removing conferences; locked, it
// shows tiers as they are and only lets programs be edited.
import { useState } from 'react';

import {
  Button,
  DataTable,
  EmptyState,
  Field,
  Icon,
  LevelBar,
  SchoolSwatch,
  Select,
  type Column,
} from '../../kit/index.ts';
import { memberCounts, MIN_MEMBERS, newConferenceAbbrev, newConferenceKey, type Member, type WorkConference } from './universe-model.ts';

export interface RealignEditorProps {
  conferences: readonly WorkConference[];
  members: readonly Member[];
  onChange?: (conferences: WorkConference[], members: Member[]) => void;
  onEdit?: (programKey: string) => void;
  locked?: boolean;
  fixedNames?: boolean;
  removable?: (conference: WorkConference) => boolean;
}

const shownAbbrev = (c: WorkConference | undefined) => (c && c.abbrev.trim() !== '' ? c.abbrev : '—');

export function RealignEditor({ conferences, members, onChange, onEdit, locked, fixedNames, removable }: RealignEditorProps) {
  const [selectedKey, setSelectedKey] = useState<string | null>(null);
  const counts = memberCounts(members);
  const count = (c: WorkConference) => counts.get(c.key) ?? 0;
  const listed = conferences.filter((c) => count(c) > 0 || c.key.startsWith('new-'));
  const empty = conferences.filter((c) => !listed.includes(c));
  const selected = conferences.find((c) => c.key === selectedKey) ?? listed[0] ?? empty[0];
  const change = (cs: WorkConference[], ms: Member[]) => onChange?.(cs, ms);
  const move = (memberKey: string, to: string) =>
    change([...conferences], members.map((m) => (m.key === memberKey ? { ...m, conference: to } : m)));
  const byKey = new Map(conferences.map((c) => [c.key, c]));

  const confButton = (c: WorkConference) => {
    const n = count(c);
    return (
      <button key={c.key} type="button" aria-pressed={c === selected} onClick={() => setSelectedKey(c.key)}>
        <b>{shownAbbrev(c)}</b>
        <span className="realign-conf-name">{c.name}</span>
        <span className={n >= 1 && n < MIN_MEMBERS ? 'num bad' : 'num'}>{n}</span>
      </button>
    );
  };

  const addConference = () => {
    const c = { key: newConferenceKey(), abbrev: newConferenceAbbrev(conferences), name: 'New Conference' };
    change([...conferences, c], [...members]);
    setSelectedKey(c.key);
  };

  const rename = (patch: Partial<WorkConference>) => {
    if (!selected) return;
    change(
      conferences.map((c) => (c.key === selected.key ? { ...c, ...patch } : c)),
      [...members],
    );
  };

  const here = selected ? members.filter((m) => m.conference === selected.key) : [];
  const others = selected
    ? members.filter((m) => m.conference !== selected.key).sort((a, b) => a.school.localeCompare(b.school))
    : [];

  const columns: Column<Member>[] = [
    {
      key: 'program',
      label: 'Program',
      render: (m) => (
        <span className="cell-school">
          <SchoolSwatch colors={{ primary: m.primary, secondary: m.secondary }} />
          <span>
            <b>{m.school}</b> <span className="muted">{m.nickname}</span>
          </span>
        </span>
      ),
      sort: (m) => m.school,
    },
    { key: 'prestige', label: 'Prestige', render: (m) => <LevelBar value={m.prestige} />, sort: (m) => m.prestige, width: 140 },
  ];
  if (!locked) {
    columns.push({
      key: 'conference',
      label: 'Conference',
      render: (m) => (
        <Select
          compact
          label={`Move ${m.school}`}
          value={m.conference}
          onChange={(to) => move(m.key, to)}
          options={conferences.map((c) => ({ value: c.key, label: shownAbbrev(c), sub: String(count(c)) }))}
        />
      ),
    });
  }
  if (onEdit) {
    columns.push({
      key: 'edit',
      label: '',
      render: (m) => (
        <Button size="sm" variant="quiet" aria-label={`Edit ${m.school}`} onClick={() => onEdit(m.key)}>
          Edit
        </Button>
      ),
    });
  }

  return (
    <div className="realign">
      <div className="realign-side">
        <div className="realign-confs" role="group" aria-label="Conferences">
          {listed.map(confButton)}
          {empty.length > 0 && <span className="eyebrow">No members</span>}
          {empty.map(confButton)}
        </div>
        {!locked && (
          <Button size="sm" onClick={addConference}>
            <Icon name="build" /> New Conference
          </Button>
        )}
      </div>
      <div className="realign-main">
        {!selected ? (
          <EmptyState title="No conferences" />
        ) : (
          <>
            <div className="realign-head">
              <Field label="Abbreviation">
                <input
                  className="input"
                  maxLength={10}
                  value={selected.abbrev}
                  disabled={fixedNames}
                  onChange={(e) => rename({ abbrev: e.target.value })}
                />
              </Field>
              <Field label="Name">
                <input className="input" value={selected.name} disabled={fixedNames} onChange={(e) => rename({ name: e.target.value })} />
              </Field>
              {!locked && (
                <Field label="Add program">
                  <Select
                    label="Add program"
                    value=""
                    onChange={(key) => key && move(key, selected.key)}
                    options={[
                      { value: '', label: 'Choose…' },
                      ...others.map((m) => ({ value: m.key, label: m.school, sub: shownAbbrev(byKey.get(m.conference)) })),
                    ]}
                  />
                </Field>
              )}
              {!locked && here.length === 0 && (removable?.(selected) ?? true) && (
                <Button
                  size="sm"
                  variant="quiet"
                  onClick={() => {
                    change(
                      conferences.filter((c) => c.key !== selected.key),
                      [...members],
                    );
                    setSelectedKey(null);
                  }}
                >
                  <Icon name="trash" /> Remove
                </Button>
              )}
            </div>
            {here.length === 0 ? (
              <EmptyState title="No programs" />
            ) : (
              <DataTable compact rows={here} rowKey={(m) => m.key} columns={columns} defaultSort={{ key: 'prestige', desc: true }} />
            )}
          </>
        )}
      </div>
    </div>
  );
}
