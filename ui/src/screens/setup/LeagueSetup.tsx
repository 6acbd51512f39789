// A new game: the universe chosen from the library, the league rules, the conferences realigned
// and schools edited, and the save named and started.
import { useCallback, useEffect, useMemo, useReducer, useRef } from 'react';

import { commandClient, type GameState, type UniverseEntry } from '../../api/index.ts';
import {
  Button,
  ConfirmButton,
  DataTable,
  DetailPane,
  ErrorLine,
  Field,
  FrameBody,
  Icon,
  KeyValues,
  PageHeader,
  SegmentedControl,
  seasonLength,
  setNaming,
  Skeleton,
  ToastHost,
  useToast,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import { folderError } from '../../settings/folder-error.ts';
import { useStartFocus } from '../focus.ts';
import { ProgramEditDialog } from './ProgramEditDialog.tsx';
import { RealignEditor } from './RealignEditor.tsx';
import { RulesForm } from './RulesForm.tsx';
import {
  changed,
  edited,
  promoting,
  realigned,
  setupProblems,
  setupReducer,
  startSetup,
  universeLine,
  type SetupDialog,
  type SetupTab,
} from './setup-state.ts';
import { BuildUniverseDialog, ImportUniverseDialog, SaveUniverseDialog } from './UniverseDialogs.tsx';
import { universeAsSaved } from './universe-model.ts';

export interface LeagueSetupProps {
  onCreated: (state: GameState) => void;
  onBack: () => void;
}

export function LeagueSetup(props: LeagueSetupProps) {
  return (
    <ToastHost>
      <Setup {...props} />
    </ToastHost>
  );
}

const onOff = (on: boolean) => (on ? 'On' : 'Off');
const counted = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

function Setup({ onCreated, onBack }: LeagueSetupProps) {
  const toast = useToast();
  const [s, dispatch] = useReducer(setupReducer, undefined, startSetup);
  const { entries, selectedId, detail, conferences, members, edits, rules, tab, saveName, dialog, busy } = s;
  const nameField = useStartFocus<HTMLInputElement>();

  // Every round and award name on this screen follows the chosen universe.
  setNaming(detail?.naming ?? null);

  const list = useViewData(commandClient.listUniverses, [s.listRound]);
  useEffect(() => {
    if (list.data) dispatch({ type: 'listed', entries: list.data });
  }, [list.data]);
  const reload = useCallback((select?: string) => dispatch({ type: 'reload', select }), []);

  const entry = entries?.find((e) => e.id === selectedId) ?? null;
  const readable = entry !== null && entry.error === null;
  // A new selection or a reloaded list reads the universe afresh and drops every change.
  const read = useViewData(readable ? () => commandClient.universeDetail(selectedId) : null, [selectedId, entries, readable]);
  useEffect(() => {
    if (read.data) dispatch({ type: 'detail', detail: read.data });
  }, [read.data]);

  const isRealigned = realigned(s);
  const isEdited = edited(s);
  const promotion = promoting(s);

  // A universe edited in a spreadsheet is picked up when the window comes back, unless the
  // screen holds changes of its own.
  const changedRef = useRef(false);
  changedRef.current = changed(s);
  useEffect(() => {
    const onFocus = () => {
      if (!changedRef.current) reload();
    };
    window.addEventListener('focus', onFocus);
    return () => window.removeEventListener('focus', onFocus);
  }, [reload]);

  const saved = useMemo(
    () => (detail ? universeAsSaved(detail, conferences, members, edits) : null),
    [detail, conferences, members, edits],
  );
  const savedKey = saved ? JSON.stringify(saved) : '';
  // The answer carries the text of the universe it was asked for: one for an older universe is
  // never shown as the tiers of this one.
  const tier = useViewData(
    promotion && saved ? () => commandClient.tierUniverse(saved).then((answer) => ({ key: savedKey, answer })) : null,
    [promotion, savedKey],
  );

  const tierView = promotion && tier.data && tier.data.key === savedKey && detail ? tier.data.answer : null;
  const tierCopies = useMemo(() => {
    if (!tierView || !detail) return null;
    const confs = tierView.conferences.map((c) => ({ key: c.abbrev, abbrev: c.abbrev, name: c.name }));
    const placed = members.map((m) => {
      const at = detail.programs.findIndex((p) => p.school === m.key);
      return { ...m, conference: tierView.programs[at]?.conference ?? m.conference };
    });
    return { conferences: confs, members: placed };
  }, [tierView, detail, members]);

  const error = s.error ?? list.error ?? read.error ?? tier.error ?? null;
  const problems = setupProblems(s);
  const conferenceCount = new Set(members.map((m) => m.conference)).size;
  const shownConferences = promotion ? (tierView?.conferences.length ?? null) : conferenceCount;
  const canStart = detail !== null && saveName.trim() !== '' && problems.length === 0 && (!promotion || tierView !== null);

  const start = () => {
    if (!canStart || !saved || busy) return;
    dispatch({ type: 'start' });
    commandClient.createSave(saveName.trim(), saved, rules).then(onCreated, (e: unknown) => dispatch({ type: 'startFailed', error: e }));
  };

  const removeUniverse = (e: UniverseEntry) => {
    dispatch({ type: 'error', error: null });
    commandClient.deleteUniverse(e.id).then(
      () => {
        toast({ title: 'Universe deleted', body: e.name });
        reload();
      },
      (err: unknown) => dispatch({ type: 'error', error: err }),
    );
  };
  const setDialog = (d: SetupDialog) => dispatch({ type: 'dialog', dialog: d });

  const universeColumns: Column<UniverseEntry>[] = [
    {
      key: 'name',
      label: 'Universe',
      render: (u) => (
        <span className="cell-stack">
          <b>{u.name}</b>
          {u.error !== null ? <span className="bad">{u.error}</span> : <span className="muted">{u.builtin ? 'Built-in' : 'Your files'}</span>}
        </span>
      ),
    },
    { key: 'programs', label: 'Schools', align: 'right', render: (u) => (u.error !== null ? '—' : u.programs) },
    { key: 'conferences', label: 'Conferences', align: 'right', render: (u) => (u.error !== null ? '—' : u.conferences) },
  ];

  
  const pane = (
    <DetailPane
      foot={
        <form
          className="setup-start"
          onSubmit={(e) => {
            e.preventDefault();
            start();
          }}
        >
          <Field label="Save name">
            <input ref={nameField} className="input" value={saveName} onChange={(e) => dispatch({ type: 'name', name: e.target.value })} />
          </Field>
          <Button type="submit" variant="primary" size="lg" busy={busy} disabled={!canStart}>
            Start Game
          </Button>
          <ErrorLine error={error} />
        </form>
      }
    >
      <span className="eyebrow">League</span>
      {detail ? (
        <KeyValues
          items={[
            ['Universe', universeLine(s)],
            ['Schools', members.length],
            promotion ? ['Tiers', shownConferences ?? '—'] : ['Conferences', conferenceCount],
            ['Field', rules.field],
            ['Season', `${seasonLength(rules.holiday_events)} games`],
            ['Coach firing', onOff(rules.coach_firing)],
            ['Promotion', promotion ? `${rules.promotion} up, ${rules.promotion} down` : 'Off'],
            ['Conference invites', onOff(rules.conference_invites && !promotion)],
          ]}
        />
      ) : entry?.error ? (
        <p className="bad">{entry.error}</p>
      ) : (
        <Skeleton rows={5} />
      )}
      {problems.length > 0 && (
        <ul className="setup-problems">
          {problems.map((p) => (
            <li key={p}>{p}</li>
          ))}
        </ul>
      )}
    </DetailPane>
  );

  const editing = dialog?.kind === 'edit' && detail ? detail.programs.find((p) => p.school === dialog.key) : undefined;

  return (
    <div className="frame solo league-setup">
      <FrameBody detail={pane}>
        <main className="page">
          <PageHeader eyebrow="New Game" title="League Setup">
            <SegmentedControl<SetupTab>
              label="Setup"
              value={tab}
              onChange={(t) => dispatch({ type: 'tab', tab: t })}
              options={[
                { value: 'universe', label: 'Universe' },
                { value: 'rules', label: 'Rules' },
                { value: 'conferences', label: 'Conferences' },
              ]}
            />
            <Button variant="quiet" onClick={onBack}>
              <Icon name="exit" /> Main Menu
            </Button>
          </PageHeader>
          {tab === 'universe' && (
            <>
              <div className="toolbar">
                <Button size="sm" onClick={() => setDialog({ kind: 'import' })}>
                  <Icon name="forward" /> Import
                </Button>
                <Button size="sm" onClick={() => setDialog({ kind: 'build' })}>
                  Build Your Own
                </Button>
                <Button
                  size="sm"
                  variant="quiet"
                  onClick={() => {
                    dispatch({ type: 'filesError', error: null });
                    commandClient
                      .showUniverseFiles(entry && !entry.builtin ? entry.id : 'builtin')
                      .catch((e: unknown) => dispatch({ type: 'filesError', error: folderError(e) }));
                  }}
                >
                  Show Files
                </Button>
                {entry && !entry.builtin && (
                  <ConfirmButton
                    key={entry.id}
                    size="sm"
                    variant="quiet"
                    confirmVariant="danger"
                    confirm={`Delete ${entry.name}`}
                    onConfirm={() => removeUniverse(entry)}
                  >
                    <Icon name="trash" /> Delete
                  </ConfirmButton>
                )}
                <span className="toolbar-end faint">{entries ? counted(entries.length, 'universe', 'universes') : ''}</span>
              </div>
              <ErrorLine error={s.filesError} />
              {entries ? (
                <DataTable
                  className="setup-universes"
                  rows={entries}
                  rowKey={(u) => u.id}
                  columns={universeColumns}
                  selectedKey={selectedId}
                  onSelect={(u) => dispatch({ type: 'choose', id: u.id })}
                />
              ) : (
                <Skeleton rows={3} />
              )}
            </>
          )}
          {tab === 'rules' && (
            <div className="page-scroll">
              <RulesForm rules={rules} onChange={(r) => dispatch({ type: 'rules', rules: r })} programs={members.length} conferences={shownConferences ?? conferenceCount} />
            </div>
          )}
          {tab === 'conferences' &&
            (!detail ? (
              <Skeleton />
            ) : (
              <>
                <div className="toolbar">
                  {(isRealigned || isEdited) && (
                    <>
                      <Button size="sm" disabled={problems.length > 0} onClick={() => setDialog({ kind: 'save' })}>
                        Save as Universe
                      </Button>
                      <Button size="sm" variant="quiet" onClick={() => dispatch({ type: 'reset' })}>
                        <Icon name="reset" /> Reset
                      </Button>
                    </>
                  )}
                  <span className="toolbar-end faint">
                    {promotion
                      ? `Sorted by prestige · ${shownConferences === null ? '— tiers' : counted(shownConferences, 'tier', 'tiers')}`
                      : counted(conferenceCount, 'conference', 'conferences')}
                  </span>
                </div>
                <div className="page-scroll">
                  {!promotion ? (
                    <RealignEditor
                      conferences={conferences}
                      members={members}
                      onChange={(cs, ms) => dispatch({ type: 'realign', conferences: cs, members: ms })}
                      onEdit={(key) => setDialog({ kind: 'edit', key })}
                    />
                  ) : tierCopies ? (
                    <RealignEditor
                      locked
                      fixedNames
                      conferences={tierCopies.conferences}
                      members={tierCopies.members}
                      onEdit={(key) => setDialog({ kind: 'edit', key })}
                    />
                  ) : (
                    <Skeleton />
                  )}
                </div>
              </>
            ))}
        </main>
      </FrameBody>
      {dialog?.kind === 'import' && (
        <ImportUniverseDialog
          onClose={() => setDialog(null)}
          onImported={(e) => {
            setDialog(null);
            toast({ title: 'Universe imported', body: `${e.name} · ${e.programs} schools` });
            reload(e.id);
          }}
        />
      )}
      {dialog?.kind === 'build' && (
        <BuildUniverseDialog
          onClose={() => setDialog(null)}
          onSampleAdded={(e) => {
            toast({ title: 'Sample added', body: `${e.name} · ${e.programs} schools` });
            reload(e.id);
          }}
          onImport={() => setDialog({ kind: 'import' })}
        />
      )}
      {dialog?.kind === 'save' && detail && (
        <SaveUniverseDialog
          initialName={`${detail.name} ${isEdited ? 'Edited' : 'Realigned'}`}
          save={(name) => commandClient.saveUniverse(universeAsSaved(detail, conferences, members, edits, name))}
          onClose={() => setDialog(null)}
          onSaved={(e, name) => {
            setDialog(null);
            toast({ title: 'Universe saved', body: name });
            reload(e.id);
          }}
        />
      )}
      {dialog?.kind === 'edit' && editing && (
        <ProgramEditDialog
          program={edits.get(dialog.key) ?? editing}
          loaded={editing}
          otherSchools={members.filter((m) => m.key !== dialog.key).map((m) => m.school)}
          onSave={(p) => dispatch({ type: 'saveEdit', key: dialog.key, program: p })}
          onClose={() => setDialog(null)}
        />
      )}
    </div>
  );
}
