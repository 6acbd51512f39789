// The week's games with a conference member on either side, as score cards, with the chosen
// final's box score in the pane.
import { useState } from 'react';

import { commandClient } from '../../api/index.ts';
import { DetailPane, EmptyState, ErrorRetry, Loaded, SegmentedControl, Select, useViewData } from '../../kit/index.ts';
import { BoxScorePanel } from '../game/BoxScorePanel.tsx';
import { ScoreCard } from './ScoreCard.tsx';
import { countText } from './conference-model.ts';
import { dayOptions, gamesInView, memberGames, paneFinal } from './conference-scoreboard.ts';
import { WEEK_OPTIONS } from './scoreboard-model.ts';

const ALL_DAYS = -1;

export interface ConferenceScoreboardProps {
  members: ReadonlySet<number>;
  startWeek: number;
  userProgram: number;
  version: number;
}

export function ConferenceScoreboard({ members, startWeek, userProgram, version }: ConferenceScoreboardProps) {
  const [week, setWeek] = useState(startWeek);
  const [day, setDay] = useState(ALL_DAYS);
  const [conferenceOnly, setConferenceOnly] = useState(false);
  const [chosen, setChosen] = useState<number | null>(null);
  const games = useViewData(() => commandClient.nationalGames(week), [week, version]);

  const mine = games.data ? memberGames(games.data, members) : [];
  const shown = gamesInView(mine, day === ALL_DAYS ? null : day, conferenceOnly);
  const final = paneFinal(shown, chosen, userProgram);

  const changeWeek = (w: number) => {
    setWeek(w);
    setDay(ALL_DAYS);
    setChosen(null);
  };

  return (
    <>
      <div className="program-main">
        <div className="conference-toolbar">
          <Select label="Week" options={WEEK_OPTIONS} value={week} onChange={changeWeek} width={130} />
          <Select label="Day" options={[{ value: ALL_DAYS, label: 'All days' }, ...dayOptions(mine)]} value={day} onChange={setDay} width={150} />
          <SegmentedControl
            label="Games"
            size="sm"
            options={[
              { value: 'all', label: 'All member games' },
              { value: 'conference', label: 'Conference games' },
            ]}
            value={conferenceOnly ? 'conference' : 'all'}
            onChange={(v) => setConferenceOnly(v === 'conference')}
          />
          <span className="muted num">{countText(shown.length, 'game', 'games')}</span>
        </div>
        <Loaded
          state={games}
          laterError="none"
          failed={(error) => <ErrorRetry className="stack-sm" error={error} retry={games.reload} label="Retry games" />}
        >
          {() =>
            shown.length === 0 ? (
              <EmptyState title="No games in view" />
            ) : (
              <div className="score-cards">
                {shown.map((g) => (
                  <ScoreCard key={g.id} game={g} userId={userProgram} selected={g.id === final?.id} onSelect={(picked) => setChosen(picked.id)} />
                ))}
              </div>
            )
          }
        </Loaded>
      </div>
      {final ? <BoxScorePanel gameId={final.id} programId={userProgram} version={version} /> : <PaneEmpty />}
    </>
  );
}

function PaneEmpty() {
  return (
    <DetailPane>
      <EmptyState title="No results in view" />
    </DetailPane>
  );
}
