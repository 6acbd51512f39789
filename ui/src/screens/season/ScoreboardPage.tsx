// Every game of one week across the league as score cards, filtered by day, conference and team,
// with the box score of a chosen final beside them.
import { useMemo, useState } from 'react';

import { commandClient, type ConferenceStandings, type NationalGame, type Weekday } from '../../api/index.ts';
import {
  ConferenceLink,
  DetailPane,
  EmptyState,
  Loaded,
  PageHeader,
  SearchInput,
  SegmentedControl,
  Select,
  useViewData,
  type SelectOption,
} from '../../kit/index.ts';
import { viewWeek } from '../../shell/navigation.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { BoxScorePanel } from '../game/BoxScorePanel.tsx';
import { ScoreCard } from './ScoreCard.tsx';
import { ALL, countText, dayChoices, filterGames, paneGame, WEEK_OPTIONS } from './scoreboard-model.ts';

interface WeekBoard {
  games: NationalGame[];
  conferences: ConferenceStandings[];
}

type ConferenceChoice = typeof ALL | number;

export function ScoreboardPage({ eyebrow, actions, version, programId, game, roster }: ViewProps) {
  const [week, setWeek] = useState(() => viewWeek(game));
  const [day, setDay] = useState<typeof ALL | Weekday>(ALL);
  // Unset until the user picks one: his own conference.
  const [conference, setConference] = useState<ConferenceChoice | null>(null);
  const [search, setSearch] = useState('');
  const [chosen, setChosen] = useState<number | null>(null);

  const board = useViewData(
    () =>
      Promise.all([commandClient.nationalGames(week), commandClient.standings()]).then(
        ([games, conferences]): WeekBoard => ({ games, conferences }),
      ),
    [week, version],
  );

  const chooseWeek = (w: number) => {
    setWeek(w);
    setDay(ALL);
  };

  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Scoreboard">
        <Select label="Week" options={WEEK_OPTIONS} value={week} onChange={chooseWeek} width={130} />
        {actions}
      </PageHeader>
      <Loaded state={board}>
        {(data) => (
          <Board
            data={data}
            userId={programId}
            userConference={roster?.program.conference ?? null}
            version={version}
            day={day}
            onDay={setDay}
            conference={conference}
            onConference={setConference}
            search={search}
            onSearch={setSearch}
            chosen={chosen}
            onChoose={setChosen}
          />
        )}
      </Loaded>
    </>
  );
}

interface BoardProps {
  data: WeekBoard;
  userId: number;
  userConference: string | null;
  version: number;
  day: typeof ALL | Weekday;
  onDay: (day: typeof ALL | Weekday) => void;
  conference: ConferenceChoice | null;
  onConference: (c: ConferenceChoice) => void;
  search: string;
  onSearch: (s: string) => void;
  chosen: number | null;
  onChoose: (id: number) => void;
}

function Board({ data, userId, userConference, version, day, onDay, conference, onConference, search, onSearch, chosen, onChoose }: BoardProps) {
  const { games, conferences } = data;
  const conferenceOf = useMemo(() => {
    const map = new Map<number, number>();
    for (const c of conferences) for (const r of c.rows) map.set(r.program_id, c.conference_id);
    return map;
  }, [conferences]);
  const mine = conferenceOf.get(userId) ?? conferences.find((c) => c.abbrev === userConference)?.conference_id;
  const picked: ConferenceChoice = conference ?? mine ?? ALL;
  const pickedConference = picked === ALL ? undefined : conferences.find((c) => c.conference_id === picked);

  const conferenceOptions: Array<SelectOption<ConferenceChoice>> = [
    { value: ALL, label: 'All conferences' },
    ...[...conferences]
      .sort((a, b) => a.name.localeCompare(b.name))
      .map((c) => ({ value: c.conference_id, label: c.name, sub: c.conference_id === mine ? 'Yours' : undefined })),
  ];
  const days = dayChoices(games);
  // A day the week no longer has shows every day.
  const shownDay = days.includes(day) ? day : ALL;
  const shown = filterGames(games, { day: shownDay, conference: pickedConference?.conference_id ?? null, search }, conferenceOf);
  const pane = paneGame(shown, chosen, userId);

  return (
    <>
      <div className="toolbar scoreboard-toolbar">
        <SegmentedControl
          label="Day"
          size="sm"
          options={days.map((d) => ({ value: d, label: d === ALL ? 'All' : d }))}
          value={shownDay}
          onChange={onDay}
        />
        <Select label="Conference" width={260} value={pickedConference?.conference_id ?? ALL} options={conferenceOptions} onChange={onConference} />
        <SearchInput value={search} onChange={onSearch} placeholder="Find a team" width={200} />
        {pickedConference && <ConferenceLink conference={pickedConference.abbrev}>Conference page</ConferenceLink>}
        <span className="toolbar-end muted num">{countText(shown.length)}</span>
      </div>
      <div className="view-split scoreboard-layout">
        <div className="scoreboard-cards">
          {shown.length === 0 ? (
            <EmptyState title="No games match" />
          ) : (
            shown.map((g) => <ScoreCard key={g.id} game={g} userId={userId} selected={g.id === pane?.id} onSelect={(s) => onChoose(s.id)} />)
          )}
        </div>
        {pane ? (
          <BoxScorePanel gameId={pane.id} version={version} programId={userId} />
        ) : (
          <DetailPane>
            <EmptyState title="No results in view" />
          </DetailPane>
        )}
      </div>
    </>
  );
}
