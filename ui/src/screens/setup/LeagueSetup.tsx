// A new game: the universe chosen from the library, the league rules, the conferences realigned
// and schools edited, and the save named and started.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';

import {
  commandClient,
  defaultRules,
  type GameState,
  type Rules,
  type TieredUniverse,
  type Universe,
  type UniverseEntry,
  type UniverseProgram,
} from '../../api/index.ts';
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
  type Column,
} from '../../kit/index.ts';
import { folderError } from '../../settings/folder-error.ts';
import { useStartFocus } from '../focus.ts';
import { ProgramEditDialog } from './ProgramEditDialog.tsx';
import { RealignEditor } from './RealignEditor.tsx';
import { RulesForm } from './RulesForm.tsx';
import { BuildUniverseDialog, ImportUniverseDialog, SaveUniverseDialog } from './UniverseDialogs.tsx';
import {
  conferenceProblems,
  differsFromLoaded,
  FIELD_PROBLEM,
  fittingField,
  isRealigned,
  MIN_FIELD_SCHOOLS,
  universeAsSaved,
  workingCopies,
  type Member,
  type WorkConference,
} from './universe-model.ts';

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

type Tab = 'universe' | 'rules' | 'conferences';
type Dialog = { kind: 'import' } | { kind: 'build' } | { kind: 'save' } | { kind: 'edit'; key: string } | null;

const onOff = (on: boolean) => (on ? 'On' : 'Off');
const counted = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

function Setup({ onCreated, onBack }: LeagueSetupProps) {
  const toast = useToast();
  const [entries, setEntries] = useState<UniverseEntry[] | null>(null);
  const [listVersion, setListVersion] = useState(0);
  const [selectedId, setSelectedId] = useState('builtin');
  const [detail, setDetail] = useState<Universe | null>(null);
  const [conferences, setConferences] = useState<WorkConference[]>([]);
  const [members, setMembers] = useState<Member[]>([]);
  const [edits, setEdits] = useState<ReadonlyMap<string, UniverseProgram>>(new Map());
  const [rules, setRules] = useState<Rules>({ ...defaultRules });
  const [tab, setTab] = useState<Tab>('universe');
  const [saveName, setSaveName] = useState('');
  const [error, setError] = useState<unknown>(null);
  // Show Files tells its failure beside its button, where the user looks for the folder.
  const [filesError, setFilesError] = useState<unknown>(null);
  const [busy, setBusy] = useState(false);
  const [tier, setTier] = useState<{ key: string; answer: TieredUniverse } | null>(null);
  const [dialog, setDialog] = useState<Dialog>(null);
  const nameField = useStartFocus<HTMLInputElement>();

  // Every round and award name on this screen follows the chosen universe.
  setNaming(detail?.naming ?? null);

  const reload = useCallback((select?: string) => {
    commandClient.listUniverses().then(
      (list) => {
        setEntries(list);
        setSelectedId((current) => {
          const want = select ?? current;
          return list.some((e) => e.id === want) ? want : 'builtin';
        });
        setListVersion((v) => v + 1);
      },
      (e: unknown) => setError(e),
    );
  }, []);

  useEffect(() => reload(), [reload]);

  const entry = entries?.find((e) => e.id === selectedId) ?? null;

  // A new selection or a reloaded list reads the universe afresh and drops every change.
  useEffect(() => {
    setDetail(null);
    if (!entry || entry.error !== null) return;
    let live = true;
    commandClient.universeDetail(entry.id).then(
      (d) => {
        if (!live) return;
        const copies = workingCopies(d);
        setDetail(d);
        setConferences(copies.conferences);
        setMembers(copies.members);
        setEdits(new Map());
        setRules((r) => ({ ...r, field: fittingField(r.field, d.programs.length) }));
      },
      (e: unknown) => live && setError(e),
    );
    return () => {
      live = false;
    };
    // The chosen id, the list's reload and whether the entry reads stand for the entry itself.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [selectedId, listVersion, entry?.error]);

  const realigned = detail !== null && isRealigned(detail, conferences, members);
  const edited = edits.size > 0;
  const changed = realigned || edited;
  const promotion = rules.promotion > 0;

  // A universe edited in a spreadsheet is picked up when the window comes back, unless the
  // screen holds changes of its own.
  const changedRef = useRef(changed);
  changedRef.current = changed;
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

  useEffect(() => {
    if (!promotion || !saved) return;
    let live = true;
    commandClient.tierUniverse(saved).then(
      (answer) => live && setTier({ key: savedKey, answer }),
      (e: unknown) => live && setError(e),
    );
    return () => {
      live = false;
    };
    // The text of the saved form stands for it: a new object with the same content asks nothing.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [promotion, savedKey]);

  const tierView = promotion && tier && tier.key === savedKey && detail ? tier.answer : null;
  const tierCopies = useMemo(() => {
    if (!tierView || !detail) return null;
    const confs = tierView.conferences.map((c) => ({ key: c.abbrev, abbrev: c.abbrev, name: c.name }));
    const placed = members.map((m) => {
      const at = detail.programs.findIndex((p) => p.school === m.key);
      return { ...m, conference: tierView.programs[at]?.conference ?? m.conference };
    });
    return { conferences: confs, members: placed };
  }, [tierView, detail, members]);

  const problems = detail
    ? [...(promotion ? [] : conferenceProblems(conferences, members)), ...(members.length < MIN_FIELD_SCHOOLS ? [FIELD_PROBLEM] : [])]
    : [];
  const conferenceCount = new Set(members.map((m) => m.conference)).size;
  const shownConferences = promotion ? (tierView?.conferences.length ?? null) : conferenceCount;
  const canStart = detail !== null && saveName.trim() !== '' && problems.length === 0 && (!promotion || tierView !== null);

  const start = () => {
    if (!canStart || !saved || busy) return;
    setBusy(true);
    setError(null);
    commandClient.createSave(saveName.trim(), saved, rules).then(onCreated, (e: unknown) => {
      setBusy(false);
      setError(e);
    });
  };

  const resetCopies = () => {
    if (!detail) return;
    const copies = workingCopies(detail);
    setConferences(copies.conferences);
    setMembers(copies.members);
    setEdits(new Map());
  };

  const saveEdit = (key: string, program: UniverseProgram) => {
    const loaded = detail?.programs.find((p) => p.school === key);
    if (!loaded) return;
    const next = new Map(edits);
    if (differsFromLoaded(program, loaded)) next.set(key, program);
    else next.delete(key);
    setEdits(next);
    setMembers((ms) =>
      ms.map((m) =>
        m.key === key
          ? { ...m, school: program.school, nickname: program.nickname, prestige: program.prestige, primary: program.primary, secondary: program.secondary }
          : m,
      ),
    );
    setDialog(null);
  };

  const removeUniverse = (e: UniverseEntry) => {
    setError(null);
    commandClient.deleteUniverse(e.id).then(
      () => {
        toast({ title: 'Universe deleted', body: e.name });
        reload();
      },
      (err: unknown) => setError(err),
    );
  };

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

  const universeLine = detail ? (edited ? `${detail.name} · edited` : realigned ? `${detail.name} · realigned` : detail.name) : '';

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
            <input ref={nameField} className="input" value={saveName} onChange={(e) => setSaveName(e.target.value)} />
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
            ['Universe', universeLine],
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
            <SegmentedControl<Tab>
              label="Setup"
              value={tab}
              onChange={setTab}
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
                    setFilesError(null);
                    commandClient
                      .showUniverseFiles(entry && !entry.builtin ? entry.id : 'builtin')
                      .catch((e: unknown) => setFilesError(folderError(e)));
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
              <ErrorLine error={filesError} />
              {entries ? (
                <DataTable
                  className="setup-universes"
                  rows={entries}
                  rowKey={(u) => u.id}
                  columns={universeColumns}
                  selectedKey={selectedId}
                  onSelect={(u) => {
                    setError(null);
                    setSelectedId(u.id);
                  }}
                />
              ) : (
                <Skeleton rows={3} />
              )}
            </>
          )}
          {tab === 'rules' && (
            <div className="page-scroll">
              <RulesForm rules={rules} onChange={setRules} programs={members.length} conferences={shownConferences ?? conferenceCount} />
            </div>
          )}
          {tab === 'conferences' &&
            (!detail ? (
              <Skeleton />
            ) : (
              <>
                <div className="toolbar">
                  {changed && (
                    <>
                      <Button size="sm" disabled={problems.length > 0} onClick={() => setDialog({ kind: 'save' })}>
                        Save as Universe
                      </Button>
                      <Button size="sm" variant="quiet" onClick={resetCopies}>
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
                      onChange={(cs, ms) => {
                        setConferences(cs);
                        setMembers(ms);
                      }}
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
          initialName={`${detail.name} ${edited ? 'Edited' : 'Realigned'}`}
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
          onSave={(p) => saveEdit(dialog.key, p)}
          onClose={() => setDialog(null)}
        />
      )}
    </div>
  );
}
