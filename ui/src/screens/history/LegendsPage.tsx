// The legends of a scope: the nation's, a conference's or a program's four carved faces, the
// players next in line and the log of carvings; on the user's own school's mountain he picks,
// replaces and resets faces himself.
import { useState } from 'react';

import type { LegendRecord, MountainScope, MountainView } from '../../api/legends.ts';
import { commandClient, type RecordsMeta } from '../../api/index.ts';
import {
  ConferenceLink,
  DataTable,
  EmptyState,
  ErrorLine,
  Loaded,
  LoadFailed,
  PositionTag,
  ProgramLink,
  Section,
  SegmentedControl,
  Select,
  useAction,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { MountainSection } from './LegendCards.tsx';
import { candidateSummary, careerYears, LEGACY_TIP, legacyPoints } from './legend-texts.ts';
import { PickFaceDialog } from './PickFaceDialog.tsx';

export interface LegendsPageProps {
  meta: Pick<RecordsMeta, 'programs' | 'conferences'>;
  programId: number;
  confId: number | null;
  version: number;
}

type ScopeKind = MountainScope['kind'];

const NEXT_COLUMNS: Column<LegendRecord & { order: number }>[] = [
  { key: 'order', label: '#', width: 36, render: (r) => <span className="num faint">{r.order}</span> },
  {
    key: 'player',
    label: 'Player',
    render: (r) => (
      <span className="pick-player">
        <strong>
          <PlayerLink id={r.player_id}>{r.name}</PlayerLink>
        </strong>
        <span className="muted">{candidateSummary(r)}</span>
      </span>
    ),
  },
  { key: 'pos', label: 'Pos', render: (r) => <PositionTag pos={r.position} quiet /> },
  {
    key: 'school',
    label: 'School',
    hide: 1,
    render: (r) => <ProgramLink id={r.program_id}>{r.school}</ProgramLink>,
  },
  { key: 'years', label: 'Years', render: (r) => <span className="num">{careerYears(r.first, r.last)}</span> },
  { key: 'legacy', label: 'Legacy', title: LEGACY_TIP, align: 'right', render: (r) => <strong className="num">{legacyPoints(r.score)}</strong> },
];

export function LegendsPage({ meta, programId, confId, version }: LegendsPageProps) {
  const [kind, setKind] = useState<ScopeKind>('national');
  const [program, setProgram] = useState(programId);
  const [conference, setConference] = useState<number | null>(
    confId !== null && meta.conferences.some((c) => c.id === confId) ? confId : (meta.conferences[0]?.id ?? null),
  );
  const [reloads, setReloads] = useState(0);
  const [dialog, setDialog] = useState<{ replacing: LegendRecord | null } | null>(null);
  const edit = useAction();

  const scope: MountainScope =
    kind === 'program' ? { kind: 'program', id: program } : kind === 'conference' && conference !== null ? { kind: 'conference', id: conference } : { kind: 'national' };
  const scopeText = JSON.stringify(scope);
  const mountain = useViewData(() => commandClient.rushmore(scope), [scopeText, version, reloads]);
  const reload = () => setReloads((n) => n + 1);

  const chosenConference = meta.conferences.find((c) => c.id === conference);
  const school = meta.programs.find((p) => p.id === program)?.school;
  const title = scope.kind === 'national' ? 'National' : scope.kind === 'conference' ? (chosenConference?.name ?? 'Conference') : (school ?? 'Program');

  const toolbar = (
    <div className="lb-toolbar">
      <SegmentedControl
        label="Mountain"
        options={[
          { value: 'national', label: 'National' },
          { value: 'conference', label: 'Conference' },
          { value: 'program', label: 'Program' },
        ]}
        value={kind}
        onChange={setKind}
      />
      {kind === 'program' && (
        <Select
          label="Program"
          width={240}
          search
          value={program}
          options={[...meta.programs]
            .sort((a, b) => a.school.localeCompare(b.school))
            .map((p) => ({ value: p.id, label: p.school, sub: p.id === programId ? 'Yours' : undefined }))}
          onChange={setProgram}
        />
      )}
      {kind === 'conference' && (
        <>
          <Select
            label="Conference"
            width={260}
            value={conference}
            options={meta.conferences.map((c) => ({ value: c.id, label: c.name, sub: c.id === confId ? 'Yours' : undefined }))}
            onChange={setConference}
          />
          {chosenConference && (
            <ConferenceLink conference={chosenConference.abbrev} conferenceId={chosenConference.id}>
              Conference page
            </ConferenceLink>
          )}
        </>
      )}
    </div>
  );

  const editing = (view: MountainView) =>
    view.editable
      ? {
          busy: edit.busy,
          onPick: () => setDialog({ replacing: null }),
          onReplace: (face: LegendRecord) => setDialog({ replacing: face }),
          onReset: (face: LegendRecord) => {
            void edit.run(() => commandClient.rushmoreUnpick(face.player_id)).then(reload);
          },
        }
      : undefined;
  const pick = async (candidate: LegendRecord) => {
    // The dialog shows a refusal itself, so this call is not the page's action.
    await commandClient.rushmorePick(candidate.player_id, dialog?.replacing?.player_id ?? null);
    setDialog(null);
    reload();
  };

  return (
    <div className="legends-page">
      {toolbar}
      <Loaded state={mountain} laterError="none" failed={(error) => <LoadFailed error={error} retry={reload} />}>
        {(view) => (
          <>
            <ErrorLine error={mountain.error ?? edit.error} />
            <MountainSection faces={view.faces} title={title} showSchool={scope.kind !== 'program'} edit={editing(view)} />
            {view.faces.length === 0 && view.seasons < 2 && (
              <p className="muted legends-note">Faces are carved from finished careers. The first arrive after two seasons.</p>
            )}
            <NextInLine view={view} />
            <Carvings view={view} />
            {dialog && view.editable && <PickFaceDialog faces={view.faces} replacing={dialog.replacing} onPick={pick} onClose={() => setDialog(null)} />}
          </>
        )}
      </Loaded>
    </div>
  );
}

function NextInLine({ view }: { view: MountainView }) {
  const rows = view.next.map((r, i) => ({ ...r, order: i + 1 }));
  return (
    <Section label="Next in line" count={rows.length}>
      {rows.length === 0 ? (
        <EmptyState title="Nobody else has met the bar" />
      ) : (
        <DataTable className="legends-next" compact columns={NEXT_COLUMNS} rows={rows} rowKey={(r) => r.player_id} />
      )}
    </Section>
  );
}

function Carvings({ view }: { view: MountainView }) {
  return (
    <Section label="Carvings" count={view.events.length}>
      {view.events.length === 0 ? (
        <EmptyState title="Nothing carved yet" />
      ) : (
        <ul className="legends-events">
          {view.events.map((e, i) => (
            <li key={`${e.year}-${e.player_id}-${i}`}>
              <span className="num legends-event-year">{e.year}</span>
              <span>
                <PlayerLink id={e.player_id}>{e.name}</PlayerLink>
                {e.school && ` · ${e.school}`}
                {e.replaced_id !== null && (
                  <>
                    {' replaces '}
                    <PlayerLink id={e.replaced_id}>{e.replaced ?? ''}</PlayerLink>
                  </>
                )}
              </span>
              {e.picked_by !== null && <span className="legends-event-pick">{`Coach's pick \u00b7 ${e.picked_by}`}</span>}
            </li>
          ))}
        </ul>
      )}
    </Section>
  );
}
