// Every component of the kit with live state that the browser tests read from the page.
import { useCallback, useState, type ReactNode } from 'react';

import {
  Button,
  ConfirmButton,
  ContributionBar,
  CycleTracker,
  DataTable,
  Delta,
  DetailPane,
  EmptyState,
  ErrorLine,
  Field,
  Frame,
  FrameBody,
  GradeBadge,
  Icon,
  ICONS,
  InfoTip,
  KeyValues,
  LevelBar,
  Meter,
  MiniBar,
  Modal,
  Money,
  OvrChart,
  Page,
  PageHeader,
  PHASES,
  Pips,
  PlayerHoverCard,
  Portrait,
  PositionTag,
  Rating,
  RATING_SHORT_LABELS,
  RatingTiles,
  SchoolScope,
  SchoolsProvider,
  SchoolSwatch,
  SearchInput,
  Section,
  SegmentedControl,
  Select,
  setReducedMotion,
  Sidebar,
  Skeleton,
  Slider,
  SplitButton,
  StackedBarChart,
  Stars,
  StatTile,
  Stepper,
  TeamBlock,
  TileGrid,
  Toggle,
  ToastHost,
  TrendChart,
  LoadFailed,
  useViewData,
  useTeamColors,
  useToast,
  WaterfallChart,
  faceFromSeed,
  portraitSeed,
  chestMark,
  formatMoney,
  type Column,
  type IconName,
  type MiniProfileRecord,
} from '../src/kit/index.ts';
import { GROUPED, OPTIONS_12, OPTIONS_13, PROFILE, SCHOOLS, TABLE_ROWS, type TableRow } from './fixtures.ts';

function Out({ id, children }: { id: string; children: ReactNode }) {
  return (
    <output id={id} className="num faint">
      {children}
    </output>
  );
}

const COLUMNS: Column<TableRow>[] = [
  { key: 'name', label: 'Name', render: (r) => r.name, sort: (r) => r.name, group: 'Player' },
  { key: 'pos', label: 'Pos', render: (r) => <span className="tag">{r.pos}</span>, group: 'Player' },
  { key: 'ovr', label: 'OVR', render: (r) => <Rating value={r.ovr} />, sort: (r) => r.ovr, align: 'right' },
  { key: 'pts', label: 'PTS', sub: 'per game', render: (r) => r.pts.toFixed(1), sort: (r) => r.pts, align: 'right', group: 'Scoring' },
  { key: 'town', label: 'Hometown', render: (r) => r.town, sort: (r) => r.town, hide: 1 },
  { key: 'id', label: 'Id', render: (r) => r.id, hide: 2, align: 'right' },
];

function Controls() {
  const [segment, setSegment] = useState('week');
  const [on, setOn] = useState(false);
  const [query, setQuery] = useState('');
  const [year, setYear] = useState(2026);
  const [pick12, setPick12] = useState<number | null>(3);
  const [pick13, setPick13] = useState<number | null>(null);
  const [group, setGroup] = useState('s1');
  const [confirmed, setConfirmed] = useState(0);
  const [split, setSplit] = useState('none');
  return (
    <Section label="Controls">
      <div className="toolbar" data-kit="buttons">
        <Button>Default</Button>
        <Button variant="primary">Primary</Button>
        <Button variant="quiet">Quiet</Button>
        <Button variant="danger">Danger</Button>
        <Button variant="team">Team</Button>
        <Button size="sm">Small</Button>
        <Button size="lg" variant="primary">
          Large
        </Button>
        <Button busy>Saving</Button>
        <Button disabled>Disabled</Button>
      </div>
      <div className="toolbar" data-kit="confirm">
        <ConfirmButton confirm="Skip to the end" onConfirm={() => setConfirmed((n) => n + 1)}>
          Sim to end
        </ConfirmButton>
        <Out id="confirmed">{confirmed}</Out>
        <SplitButton
          label="More sim options"
          onClick={() => setSplit('main')}
          onPick={(v: string) => setSplit(v)}
          options={[
            { value: 'week', label: 'Sim week' },
            { value: 'phase', label: 'Sim phase' },
          ]}
          variant="primary"
        >
          Sim day
        </SplitButton>
        <Out id="split">{split}</Out>
      </div>
      <div className="toolbar">
        <SegmentedControl
          label="Span"
          value={segment}
          onChange={setSegment}
          options={[
            { value: 'week', label: 'Week' },
            { value: 'season', label: 'Season', count: 31 },
            { value: 'career', label: 'Career' },
          ]}
        />
        <SegmentedControl label="Size" size="sm" value="a" onChange={() => {}} options={[{ value: 'a', label: 'A' }, { value: 'b', label: 'B' }]} />
        <Toggle checked={on} onChange={setOn}>
          {on ? 'On' : 'Off'}
        </Toggle>
        <SearchInput value={query} onChange={setQuery} placeholder="Search players" />
        <Stepper label="Season" items={[2024, 2025, 2026]} value={year} onChange={setYear} />
        <InfoTip label="How promotion works" title="Promotion">
          <p>The top two of each tier move up; the bottom two move down.</p>
        </InfoTip>
      </div>
      <div className="toolbar" data-kit="selects">
        <Field label="Twelve">
          <Select label="Twelve options" value={pick12} options={OPTIONS_12} onChange={setPick12} />
        </Field>
        <Out id="pick12">{String(pick12)}</Out>
        <Field label="Thirteen">
          <Select label="Thirteen options" value={pick13} options={OPTIONS_13} onChange={setPick13} placeholder="Choose one" />
        </Field>
        <Out id="pick13">{String(pick13)}</Out>
        <Field label="Grouped">
          <Select label="Schools" value={group} options={GROUPED} onChange={setGroup} search />
        </Field>
        <Out id="group">{group}</Out>
      </div>
    </Section>
  );
}

function Sliders() {
  const [value, setValue] = useState(10);
  const [changes, setChanges] = useState(0);
  return (
    <Section label="Slider">
      <div data-kit="slider" style={{ maxWidth: 420 }}>
        <Slider
          label="Development"
          value={value}
          min={0}
          max={20}
          step={1}
          saved={10}
          format={(v) => `${v}%`}
          marks={[
            { at: 0, label: '0%' },
            { at: 10, label: '10%' },
            { at: 20, label: '20%' },
          ]}
          onChange={(v) => {
            setValue(v);
            setChanges((n) => n + 1);
          }}
          sub="Share of the budget for player growth"
        />
        <Out id="slider-value">{value}</Out> <Out id="slider-changes">{changes}</Out>
      </div>
      <div style={{ maxWidth: 420 }}>
        <Slider label="Locked" value={5} min={0} max={10} step={1} onChange={() => {}} disabled />
      </div>
    </Section>
  );
}

function Table() {
  const [selected, setSelected] = useState<number | null>(null);
  const [sort, setSort] = useState('');
  return (
    <Section label="Data table" count={TABLE_ROWS.length} actions={<Out id="dt-sort">{sort}</Out>}>
      <div data-kit="table">
        <DataTable
          columns={COLUMNS}
          rows={TABLE_ROWS}
          rowKey={(r) => r.id}
          selectedKey={selected}
          onSelect={(r) => setSelected(r.id)}
          onSortChange={(s) => setSort(`${s.key} ${s.desc ? 'desc' : 'asc'}`)}
          arrowSkip={(r) => r.hidden === true}
          focusOnSelect
        />
      </div>
      <Out id="dt-selected">{String(selected)}</Out>
    </Section>
  );
}

function Dialogs() {
  const [open, setOpen] = useState(false);
  const [inner, setInner] = useState(false);
  const [pick, setPick] = useState<number | null>(null);
  return (
    <Section label="Dialogs">
      <div className="toolbar">
        <Button id="open-modal" onClick={() => setOpen(true)}>
          Open dialog
        </Button>
        <Out id="modal-open">{open ? 'open' : 'closed'}</Out>
      </div>
      {open && (
        <Modal label="Kit dialog" onClose={() => setOpen(false)} className="kit-modal" style={{ maxWidth: 520 }}>
          <h2 className="title">Kit dialog</h2>
          <input className="input" id="modal-first" aria-label="First field" />
          <Select label="Dialog list" value={pick} options={OPTIONS_13} onChange={setPick} />
          <Button id="open-inner" onClick={() => setInner(true)}>
            Open inner dialog
          </Button>
          <Button id="modal-last" variant="primary" onClick={() => setOpen(false)}>
            Done
          </Button>
          {inner && (
            <Modal label="Inner dialog" onClose={() => setInner(false)}>
              <p>Inner</p>
              <Button id="inner-ok" onClick={() => setInner(false)}>
                OK
              </Button>
            </Modal>
          )}
        </Modal>
      )}
    </Section>
  );
}

function Toasting() {
  const toast = useToast();
  const [n, setN] = useState(0);
  return (
    <Section label="Toasts">
      <div className="toolbar">
        <Button
          id="toast"
          onClick={() => {
            const next = n + 1;
            setN(next);
            toast({ title: `Toast ${next}`, body: 'Something happened', tone: next % 2 ? 'good' : 'bad' });
          }}
        >
          Show toast
        </Button>
        <Button id="toast-hold" onClick={() => toast({ title: 'Held toast', hold: true })}>
          Show held toast
        </Button>
      </div>
    </Section>
  );
}

function Players() {
  const [opened, setOpened] = useState(0);
  const load = useCallback(
    (id: number) => new Promise<MiniProfileRecord>((done) => setTimeout(() => done({ ...PROFILE, id }), 50)),
    [],
  );
  const fail = useCallback((_id: number) => Promise.reject(new Error('no such player')), []);
  return (
    <Section label="Players">
      <div className="toolbar" data-kit="hover">
        <PlayerHoverCard id={PROFILE.id} load={load} onOpen={() => setOpened((k) => k + 1)}>
          Darnell Okafor
        </PlayerHoverCard>
        <PlayerHoverCard id={99} load={fail}>
          Missing Player
        </PlayerHoverCard>
        <PlayerHoverCard id={5}>No previews</PlayerHoverCard>
        <Out id="hover-opened">{opened}</Out>
      </div>
      <div className="toolbar">
        {SCHOOLS.map((s, i) => (
          <Portrait
            key={s.id}
            face={faceFromSeed(portraitSeed({ ...PROFILE, id: 100 + i, first_name: `Kit${i}` }))}
            colors={s.colors}
            mark={chestMark(s.school)}
            year={i}
            size={96}
            backdrop
            title={`Kit ${i} portrait`}
          />
        ))}
        <Portrait face={faceFromSeed('small')} size={48} backdrop />
        <Portrait face={faceFromSeed('head')} size={72} crop="head" />
      </div>
    </Section>
  );
}

function Display() {
  return (
    <Section label="Ratings and tiles">
      <div className="toolbar" data-kit="ratings">
        {[80, 71, 61, 50, 40, 30, 20].map((v) => (
          <Rating key={v} value={v} />
        ))}
        <Rating value={[55, 62]} />
        <Rating value={[60, 63]} size="lg" />
        <Rating value={45} off />
        <Rating value={null} />
        <Rating value={77} raw />
        {['A+', 'B', 'C-', 'D'].map((g) => (
          <GradeBadge key={g} grade={g} />
        ))}
        <GradeBadge />
        <Stars count={3} />
        <PositionTag pos="PG" />
        <PositionTag pos="C" quiet />
        <SchoolSwatch colors={SCHOOLS[0].colors} />
        <SchoolSwatch colors={SCHOOLS[2].colors} size="sm" />
        <Delta value={3} />
        <Delta value={-250000} asMoney />
        <Delta value={2} invert />
        <Money value={1250000} />
      </div>
      <TileGrid columns={4}>
        <StatTile label="Record" value="21–10" sub="12–8 conf" />
        <StatTile label="NET" value="34" numeric tone="team" />
        <StatTile label="Overall" value="85" rating={66} numeric />
        <StatTile label="Budget" value={formatMoney(4_250_000)} numeric />
      </TileGrid>
      <RatingTiles labels={RATING_SHORT_LABELS.slice(0, 8)} values={PROFILE.ratings!.slice(0, 8)} />
      <div style={{ display: 'grid', gridTemplateColumns: '1fr 1fr', gap: 16 }}>
        <Meter label="Scholarships" value={11} max={13} ticks />
        <Meter label="Over budget" value={14} max={13} />
        <span>
          <LevelBar value={62} /> <Pips value={2} next={3} label="Arena" /> <MiniBar value={70} tone="good" />
        </span>
        <span>
          <ContributionBar value={2.34} scale={5} /> <ContributionBar value={-1.5} scale={5} caption="defense" />
        </span>
      </div>
      <KeyValues
        items={[
          ['Conference', 'Lakeshore'],
          ['Arena', '8,400 seats'],
        ]}
      />
      <SchoolScope colors={SCHOOLS[1].colors}>
        <div className="school-band" style={{ padding: 12 }}>
          <span className="eyebrow">Inside another school</span>
          <div className="title">Brennan College</div>
          <span className="nickname">Bears</span>
          <span className="tag" style={{ marginLeft: 8, background: 'var(--me-accent)' }}>
            You
          </span>
        </div>
      </SchoolScope>
      <div className="toolbar" data-kit="icons">
        {(Object.keys(ICONS) as IconName[]).map((n) => (
          <span key={n} title={n}>
            <Icon name={n} size={18} />
          </span>
        ))}
      </div>
      <div style={{ display: 'grid', gridTemplateColumns: '1fr 1fr', gap: 16 }}>
        <EmptyState title="No games yet">The schedule starts in November.</EmptyState>
        <Skeleton rows={3} />
      </div>
      <ErrorLine error="that player isn't on your roster" />
    </Section>
  );
}

function Charts() {
  return (
    <Section label="Charts">
      <div className="toolbar" data-kit="charts" style={{ alignItems: 'flex-start' }}>
        <OvrChart
          points={[
            { label: 'FR', value: 48 },
            { label: 'SO', value: 55 },
            { label: 'JR', value: 61 },
            { label: 'SR', value: 66 },
          ]}
        />
        <WaterfallChart
          steps={[
            { label: 'Base', value: 4.2 },
            { label: 'Coach', value: 1.5 },
            { label: 'Age', value: -0.8 },
          ]}
          total={{ label: 'Total', value: 4.9 }}
        />
      </div>
      <TrendChart
        name="NET rank"
        domain={[1, 100]}
        invert
        ticks={[1, 25, 50, 75, 100]}
        points={[2021, 2022, 2023, 2024, 2025, 2026].map((y, i) => ({
          label: String(y),
          value: i === 2 ? null : [40, 22, 0, 15, 9, 31][i]!,
          note: i === 4 ? 'Sweet 16' : undefined,
        }))}
      />
      <StackedBarChart
        name="Revenue"
        negativeName="Costs"
        series={[
          { name: 'Tickets', color: 'var(--series-1)' },
          { name: 'Boosters', color: 'var(--series-2)' },
          { name: 'University', color: 'var(--series-neutral)' },
        ]}
        negatives={[
          { name: 'Salaries', color: 'var(--cost-1)' },
          { name: 'Travel', color: 'var(--cost-4)' },
        ]}
        format={(v) => formatMoney(v)}
        ticks={[0, 4_000_000, 8_000_000]}
        points={[2023, 2024, 2025, 2026].map((y, i) => ({
          label: String(y),
          parts: [2_000_000 + i * 300_000, 1_500_000, 2_500_000],
          negatives: [3_000_000, 600_000 + i * 50_000],
        }))}
      />
    </Section>
  );
}

// Two keys whose answers arrive out of order, and a call that fails until it is retried.
function Loading() {
  const [key, setKey] = useState('none');
  const [tries, setTries] = useState(0);
  const slow = useCallback(
    (k: string) => () => new Promise<string>((done) => setTimeout(() => done(`answer ${k}`), k === 'a' ? 300 : 50)),
    [],
  );
  const { data } = useViewData(key === 'none' ? null : slow(key), [], { scope: key });
  const flaky = useViewData(() => {
    setTries((n) => n + 1);
    return tries === 0 ? Promise.reject('no save is open') : Promise.resolve('loaded');
  }, []);
  return (
    <Section label="Loading">
      <div className="toolbar" data-kit="loading">
        <Button id="key-a" size="sm" onClick={() => setKey('a')}>
          Key A
        </Button>
        <Button id="key-b" size="sm" onClick={() => setKey('b')}>
          Key B
        </Button>
        <Out id="loaded">{data ?? 'pending'}</Out>
      </div>
      <div data-kit="flaky">{flaky.data ? <Out id="flaky">{flaky.data}</Out> : <LoadFailed error={flaky.error} retry={flaky.reload} />}</div>
    </Section>
  );
}

function Motion() {
  return (
    <Section label="Motion">
      <div className="toolbar" data-kit="motion">
        <span className="spinner" id="spinner" />
        <span className="anim-stamp" style={{ fontSize: 28 }}>
          Banked
        </span>
        <span className="anim-delta-tag up" id="delta-tag" style={{ padding: '0 6px', borderRadius: 3 }}>
          +3
        </span>
        <Button id="motion-on" size="sm" onClick={() => setReducedMotion(true)}>
          Reduce motion
        </Button>
        <Button id="motion-off" size="sm" onClick={() => setReducedMotion(false)}>
          Full motion
        </Button>
      </div>
    </Section>
  );
}

export function KitPage() {
  const school = SCHOOLS[0];
  useTeamColors(school.colors);
  return (
    <ToastHost>
      <SchoolsProvider schools={SCHOOLS}>
        <Frame
          sidebar={
            <Sidebar>
              <TeamBlock conference={school.conference} school={school.school} nickname={school.nickname} />
              <div className="sidebar-rule" />
              <nav className="side-nav">
                <span className="side-nav-group">Season</span>
                <button type="button" className="side-nav-item" aria-current="page">
                  <Icon name="home" />
                  <span className="label">Home</span>
                </button>
                <button type="button" className="side-nav-item task">
                  <Icon name="recruit" />
                  <span className="label">Recruiting</span>
                </button>
                <button type="button" className="side-nav-item">
                  <Icon name="standings" />
                  <span className="label">Standings</span>
                  <span className="badge">3</span>
                </button>
              </nav>
              <div className="sidebar-foot">
                <CycleTracker phases={PHASES.map((p) => p.id)} current="recruiting" year={2026} />
              </div>
            </Sidebar>
          }
        >
          <FrameBody
            school={school.colors}
            detail={
              <DetailPane foot={<Button variant="primary">Advance</Button>}>
                <Section label="Detail">
                  <KeyValues items={[['Phase', 'Recruiting'], ['Week', '2 of 4']]} />
                </Section>
              </DetailPane>
            }
          >
            <Page>
              <PageHeader eyebrow="Component kit" title="Harlow State" school={school.colors} nickname="Herons">
                <span className="status-chip">Kit</span>
              </PageHeader>
              <div className="page-scroll">
                <Controls />
                <Sliders />
                <Table />
                <Dialogs />
                <Toasting />
                <Players />
                <Display />
                <Charts />
                <Loading />
                <Motion />
              </div>
            </Page>
          </FrameBody>
        </Frame>
      </SchoolsProvider>
    </ToastHost>
  );
}
