// The preseason schedule: the non-conference slate, where the user trades an opponent for another
// program that plays a non-conference game the same week, beside the plain schedule of games.
import { useState } from 'react';

import { commandClient, type SlateGame, type SwapOption, type SwapProgram } from '../../api/index.ts';
import {
  Button,
  DataTable,
  DetailPane,
  EmptyState,
  ErrorLine,
  Loaded,
  PageHeader,
  ProgramLink,
  Rating,
  SchoolDot,
  SearchInput,
  Section,
  SegmentedControl,
  Skeleton,
  useAction,
  useToast,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { PollBadge } from './PollBadge.tsx';
import { SchedulePage } from './SchedulePage.tsx';
import { matchingOptions, selectedGame, slateSummary, swappable, swapToast } from './swap-model.ts';

type ScheduleView = 'opponents' | 'games';

export function ScheduleSwapsPage(props: ViewProps) {
  const [view, setView] = useState<ScheduleView>('opponents');
  const toggle = (
    <SegmentedControl<ScheduleView>
      label="Schedule view"
      size="sm"
      value={view}
      onChange={setView}
      options={[
        { value: 'opponents', label: 'Opponents' },
        { value: 'games', label: 'Games' },
      ]}
    />
  );
  const actions = (
    <>
      {toggle}
      {props.actions}
    </>
  );
  if (view === 'games') return <SchedulePage {...props} actions={actions} />;
  return <SlateEditor {...props} actions={actions} />;
}

const miles = (m: number | null) => (m === null ? '—' : `${Math.round(m)}`);
const power = (p: number | null) => <Rating value={p === null ? null : Math.round(p)} />;

function SlateEditor({ eyebrow, actions, version }: ViewProps) {
  const loaded = useViewData(commandClient.swapSlate, [version]);
  // The answer of a swap replaces the loaded slate until the next load.
  const [swapped, setSwapped] = useState<{ of: unknown; slate: SlateGame[] } | null>(null);
  const [chosen, setChosen] = useState<number | null>(null);
  const slate = swapped && swapped.of === loaded.data ? swapped.slate : loaded.data;
  const game = slate ? selectedGame(slate, chosen) : null;

  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Schedule">
        {actions}
      </PageHeader>
      <Loaded state={{ data: slate, error: loaded.error }}>
        {(shown) => (
          <div className="view-split swaps-layout">
            <div className="swaps-main">
              <Summary slate={shown} />
              <SlateTable slate={shown} selected={game?.game_id ?? null} onSelect={(g) => setChosen(g.game_id)} />
            </div>
            {game ? (
              <SwapPanel
                key={game.game_id}
                game={game}
                version={version}
                onSwapped={(next) => setSwapped({ of: loaded.data, slate: next })}
              />
            ) : (
              <DetailPane>
                <EmptyState title="No non-conference games" />
              </DetailPane>
            )}
          </div>
        )}
      </Loaded>
    </>
  );
}

function Summary({ slate }: { slate: readonly SlateGame[] }) {
  const s = slateSummary(slate);
  const items: Array<[string, string]> = [
    ['Non-conf', `${s.games} games`],
    ['Opp Pwr', s.power],
    ['vs Top 25', String(s.top25)],
    ['Home', String(s.home)],
  ];
  return (
    <div className="swaps-summary" role="group" aria-label="Non-conference schedule">
      {items.map(([label, value]) => (
        <span key={label} className="swaps-figure" data-figure={label}>
          <span className="swaps-label">{label}</span> <b className="num">{value}</b>
        </span>
      ))}
    </div>
  );
}

function Opponent({ home, team }: { home: boolean; team: SwapProgram }) {
  return (
    <span className="swaps-opp">
      <span className="faint">{home ? 'vs' : 'at'}</span>
      <PollBadge rank={team.rank} />
      <ProgramLink id={team.program_id}>{team.school}</ProgramLink>
    </span>
  );
}

function SlateTable({ slate, selected, onSelect }: { slate: readonly SlateGame[]; selected: number | null; onSelect: (g: SlateGame) => void }) {
  const columns: Column<SlateGame>[] = [
    { key: 'wk', label: 'Wk', title: 'Week', width: 40, render: (g) => <span className="num">{g.week}</span> },
    { key: 'day', label: 'Day', width: 50, render: (g) => g.weekday },
    {
      key: 'opp',
      label: 'Opponent',
      render: (g) => (
        <span className="swaps-opp">
          <Opponent home={g.home} team={g.opponent} />
          {g.conference && <span className="swaps-mark">Conf</span>}
          {g.neutral && <span className="swaps-mark">Neutral</span>}
        </span>
      ),
    },
    { key: 'conf', label: 'Conference', title: "Opponent's conference", hide: 2, render: (g) => g.opponent.conference },
    { key: 'pwr', label: 'Pwr', title: "Opponent's power", align: 'right', render: (g) => power(g.opponent.power) },
    { key: 'mi', label: 'Mi', title: 'Miles away', align: 'right', render: (g) => <span className="num">{miles(g.opponent.miles)}</span> },
  ];
  return (
    <DataTable
      className="swaps-slate"
      compact
      columns={columns}
      rows={slate}
      rowKey={(g) => g.game_id}
      selectedKey={selected}
      onSelect={(g) => {
        if (swappable(g)) onSelect(g);
      }}
      arrowSkip={(g) => !swappable(g)}
      rowClass={(g) => (swappable(g) ? undefined : 'swaps-locked')}
    />
  );
}

function SwapPanel({ game, version, onSwapped }: { game: SlateGame; version: number; onSwapped: (slate: SlateGame[]) => void }) {
  const current = game.opponent;
  const options = useViewData(() => commandClient.swapOptions(game.game_id), [game.game_id, current.program_id, version]);
  const [search, setSearch] = useState('');
  const [picked, setPicked] = useState<number | null>(null);
  const action = useAction();
  const toast = useToast();
  const list = options.data ? matchingOptions(options.data.options, search) : [];
  const option = options.data?.options.find((o) => o.program_id === picked) ?? null;

  const play = async (o: SwapOption) => {
    const next = await action.run(() => commandClient.swapOpponent(game.game_id, o.program_id));
    if (!next) return;
    toast(swapToast(game.home, current.school, o));
    setPicked(null);
    onSwapped(next);
  };

  const columns: Column<SwapOption>[] = [
    {
      key: 'team',
      label: 'Team',
      render: (o) => (
        <span className="swaps-option">
          <span className="swaps-opp">
            <PollBadge rank={o.rank} />
            <SchoolDot id={o.program_id} />
            {o.school}
          </span>
          <span className="faint swaps-sub">
            {o.conference} · plays {o.opponent}
          </span>
        </span>
      ),
    },
    { key: 'pwr', label: 'Pwr', title: 'Power', align: 'right', render: (o) => power(o.power) },
    { key: 'mi', label: 'Mi', title: 'Miles away', align: 'right', render: (o) => <span className="num">{miles(o.miles)}</span> },
  ];

  const foot = option ? (
    <div className="swaps-foot">
      <span>
        {current.school} plays {option.opponent}
      </span>
      <Button variant="primary" busy={action.busy} onClick={() => void play(option)}>
        Play {option.school}
      </Button>
    </div>
  ) : undefined;

  return (
    <DetailPane foot={foot}>
      <div className="swaps-panel">
        <ErrorLine error={action.error ?? options.error} />
        <Section label={`Week ${game.week} · ${game.weekday}`}>
          <div className="swaps-current">
            <Opponent home={game.home} team={current} />
            <span className="faint">{current.conference}</span>
            <span className="swaps-current-figures">
              {power(current.power)} <span className="num">{miles(current.miles)} mi</span>
            </span>
          </div>
        </Section>
        <Section label="Swap for" count={options.data?.options.length}>
          <SearchInput value={search} onChange={setSearch} placeholder="Team or conference" />
          {!options.data ? (
            options.error === undefined && <Skeleton rows={4} />
          ) : list.length === 0 ? (
            <p className="faint">No matches</p>
          ) : (
            <DataTable
              className="swaps-options"
              compact
              columns={columns}
              rows={list}
              rowKey={(o) => o.program_id}
              selectedKey={picked}
              onSelect={(o) => setPicked(o.program_id)}
            />
          )}
        </Section>
      </div>
    </DetailPane>
  );
}
