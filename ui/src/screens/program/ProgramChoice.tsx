// Before the first season: every program of the league, one looked at closely, and the head
// coach named, his skill points split, and the job taken.
import { useMemo, useState } from 'react';

import { commandClient, type GameState, type ProgramCard, type SkillSplit as Split } from '../../api/index.ts';
import {
  Button,
  DataTable,
  DetailPane,
  displayRating,
  EmptyState,
  ErrorLine,
  Field,
  FrameBody,
  Icon,
  Loaded,
  KeyValues,
  LevelBar,
  Money,
  PageHeader,
  Pips,
  PositionTag,
  Rating,
  SchoolSwatch,
  SearchInput,
  Section,
  SegmentedControl,
  Select,
  Skeleton,
  StatTile,
  TileGrid,
  formatMoney,
  useTeamColors,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import { conferenceCounts, filterPrograms, PRESTIGE_BANDS, programCount, type PrestigeBand } from './program-filters.ts';
import { SKILL_FLOOR, SKILL_MAX, SkillSplit, SPLIT_TOTAL } from './SkillSplit.tsx';

export interface ProgramChoiceProps {
  game: GameState;
  onChosen: (state: GameState) => void;
  onExit: () => void;
}

const columns: Column<ProgramCard>[] = [
  {
    key: 'program',
    label: 'Program',
    sort: (p) => p.school,
    render: (p) => (
      <span className="cell-school">
        <SchoolSwatch colors={p.colors} />
        <span className="cell-stack">
          <span>
            <b>{p.school}</b> <span className="muted">{p.nickname}</span>
          </span>
          <span className="faint">
            {p.city}, {p.state}
          </span>
        </span>
      </span>
    ),
  },
  { key: 'conference', label: 'Conference', sort: (p) => p.conference, render: (p) => <span className="muted">{p.conference}</span> },
  { key: 'prestige', label: 'Prestige', sort: (p) => p.prestige, width: 160, render: (p) => <LevelBar value={p.prestige} /> },
  { key: 'ovr', label: 'Team OVR', sort: (p) => p.team_ovr, align: 'center', render: (p) => <Rating value={p.team_ovr} /> },
];

export function ProgramChoice({ game, onChosen, onExit }: ProgramChoiceProps) {
  const [conference, setConference] = useState('');
  const [band, setBand] = useState<PrestigeBand>('all');
  const [query, setQuery] = useState('');
  const [chosenId, setChosenId] = useState<number | null>(null);
  const [first, setFirst] = useState('');
  const [last, setLast] = useState('');
  const [split, setSplit] = useState<Split>([34, 33, 33]);
  const [takeError, setTakeError] = useState<unknown>(null);
  const [busy, setBusy] = useState(false);

  const list = useViewData(commandClient.listPrograms, []);
  const programs = list.data ?? null;
  // The most prestigious program is looked at first.
  const selectedId = chosenId ?? programs?.reduce<ProgramCard | null>((top, p) => (top === null || p.prestige > top.prestige ? p : top), null)?.id ?? null;
  const selected = programs?.find((p) => p.id === selectedId) ?? null;
  useTeamColors(selected?.colors);

  // Only the preview of the program still selected is shown.
  const read = useViewData(
    selectedId !== null ? () => commandClient.programPreview(selectedId).then((p) => ({ id: selectedId, preview: p })) : null,
    [selectedId],
  );
  const preview = read.data?.id === selectedId ? read.data.preview : null;
  const error = takeError ?? list.error ?? read.error ?? null;

  const inConference = useMemo(() => filterPrograms(programs ?? [], conference, 'all', ''), [programs, conference]);
  const shown = useMemo(() => filterPrograms(programs ?? [], conference, band, query), [programs, conference, band, query]);
  const conferenceOptions = useMemo(
    () => [
      { value: '', label: 'All conferences', sub: String(programs?.length ?? 0) },
      ...conferenceCounts(programs ?? []).map(([abbrev, n]) => ({ value: abbrev, label: abbrev, sub: String(n) })),
    ],
    [programs],
  );

  const remainder = SPLIT_TOTAL - split[0] - split[1] - split[2];
  const canTake = selected !== null && first.trim() !== '' && last.trim() !== '' && remainder === 0 && !busy;

  const take = () => {
    if (!canTake || !selected) return;
    setTakeError(null);
    setBusy(true);
    commandClient.chooseProgram(selected.id, first, last, split).then(onChosen, (e: unknown) => {
      setTakeError(e);
      setBusy(false);
    });
  };

  const pane = (
    <DetailPane>
      {!selected ? (
        <EmptyState title="Pick a program" />
      ) : (
        <form
          className="program-take"
          onSubmit={(e) => {
            e.preventDefault();
            take();
          }}
        >
          <div className="program-hero school-band">
            <span className="program-conf">{selected.conference}</span>
            <span className="program-school">{selected.school}</span>
            <span className="nickname">{selected.nickname}</span>
          </div>
          <TileGrid columns={2}>
            <StatTile label="Prestige" value={selected.prestige} numeric />
            <StatTile label="Team OVR" value={displayRating(selected.team_ovr)} rating={selected.team_ovr} numeric />
          </TileGrid>
          <KeyValues
            items={[
              ['Location', `${selected.city}, ${selected.state}`],
              ...(preview
                ? ([
                    ['Reserves', <Money value={preview.reserves} />],
                    ['Boosters', `${preview.boosters} · up to ${formatMoney(preview.booster_capacity)} a year`],
                  ] as const)
                : []),
            ]}
          />
          {preview ? (
            <>
              <Section label="Facilities">
                <ul className="facility-list">
                  {preview.facilities.map((f) => (
                    <li key={f.label}>
                      <span>{f.label}</span>
                      <Pips value={f.level} label={f.label} />
                    </li>
                  ))}
                </ul>
              </Section>
              <Section label="Best players">
                <ul className="best-players">
                  {preview.best.map((p) => (
                    <li key={p.id}>
                      <PositionTag pos={p.position} quiet />
                      <span>
                        {p.first_name} {p.last_name} <span className="faint">{p.class}</span>
                      </span>
                      <Rating value={p.ovr} />
                    </li>
                  ))}
                </ul>
              </Section>
              <Section label="Assistants">
                <table className="dt compact assistants">
                  <thead>
                    <tr>
                      <th />
                      <th className="al-right" title="Recruiting">
                        Rec
                      </th>
                      <th className="al-right" title="Scouting">
                        Sco
                      </th>
                      <th className="al-right" title="Development">
                        Dev
                      </th>
                    </tr>
                  </thead>
                  <tbody>
                    {preview.assistants.map((a) => (
                      <tr key={a.id}>
                        <td>{a.name}</td>
                        <td className="al-right num">{a.recruiting}</td>
                        <td className="al-right num">{a.scouting}</td>
                        <td className="al-right num">{a.development}</td>
                      </tr>
                    ))}
                  </tbody>
                </table>
              </Section>
            </>
          ) : (
            <Skeleton rows={5} />
          )}
          <Section
            label="Your ratings"
            actions={
              remainder >= 0 ? (
                <span className={remainder === 0 ? 'faint' : undefined}>{remainder} to place</span>
              ) : (
                <span className="bad">{-remainder} over</span>
              )
            }
          >
            <SkillSplit values={split} floor={SKILL_FLOOR} max={SKILL_MAX} onChange={setSplit} />
          </Section>
          <div className="program-take-foot">
            <Field label="First name">
              <input className="input" value={first} onChange={(e) => setFirst(e.target.value)} />
            </Field>
            <Field label="Last name">
              <input className="input" value={last} onChange={(e) => setLast(e.target.value)} />
            </Field>
            <Button type="submit" variant="primary" size="lg" busy={busy} disabled={!canTake}>
              Take Over {selected.school}
            </Button>
            <ErrorLine error={error} />
          </div>
        </form>
      )}
    </DetailPane>
  );

  return (
    <div className="frame solo program-choice">
      <FrameBody detail={pane}>
        <main className="page">
          <PageHeader eyebrow={game.name} title="Choose a Program">
            <Button variant="quiet" onClick={onExit}>
              <Icon name="exit" /> Main Menu
            </Button>
          </PageHeader>
          <div className="toolbar">
            <SearchInput value={query} onChange={setQuery} placeholder="Search schools" width={220} />
            <Select label="Conference" width={200} value={conference} options={conferenceOptions} onChange={setConference} />
            <SegmentedControl<PrestigeBand>
              label="Prestige"
              value={band}
              onChange={setBand}
              options={PRESTIGE_BANDS.map((b) => ({
                value: b.value,
                label: b.label,
                title: b.title,
                count: inConference.filter((p) => b.holds(p.prestige)).length,
              }))}
            />
            <span className="toolbar-end faint">{programCount(shown.length)}</span>
          </div>
          <Loaded state={list}>
            {() =>
              shown.length === 0 ? (
                <EmptyState title="No programs match" />
              ) : (
                <DataTable
                  rows={shown}
                  rowKey={(p) => p.id}
                  columns={columns}
                  defaultSort={{ key: 'prestige', desc: true }}
                  selectedKey={selectedId}
                  onSelect={(p) => setChosenId(p.id)}
                />
              )
            }
          </Loaded>
        </main>
      </FrameBody>
    </div>
  );
}
