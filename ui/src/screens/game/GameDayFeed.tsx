// The feed under the court: play-by-play, the live box, team figures or the shot chart.
import { useState } from 'react';

import type { GameDayView, Play } from '../../api/game_day.ts';
import { SchoolDot, Section, SegmentedControl, Toggle } from '../../kit/index.ts';
import { BoxTable } from './BoxTable.tsx';
import { sumBoxLines } from './box-score-model.ts';
import { liveBoxRows } from './game-day-feed.ts';
import { listedPlays } from './play-feed.ts';
import { PlayNarration } from './PlayNarration.tsx';
import { ShotChart } from './ShotChart.tsx';
import { TeamComparison } from './TeamFigures.tsx';

type FeedView = 'plays' | 'box' | 'team' | 'shots';

const LABELS: Readonly<Record<FeedView, string>> = { plays: 'Play-by-play', box: 'Box score', team: 'Team stats', shots: 'Shot chart' };
const VIEWS: readonly { value: FeedView; label: string }[] = [
  { value: 'plays', label: 'Plays' },
  { value: 'box', label: 'Box' },
  { value: 'team', label: 'Team' },
  { value: 'shots', label: 'Shots' },
];

export function GameDayFeed({ view, plays }: { view: GameDayView; plays: readonly Play[] }) {
  const [shown, setShown] = useState<FeedView>('plays');
  const [side, setSide] = useState<0 | 1>(view.user_side === 1 ? 1 : 0);
  const [scoring, setScoring] = useState(false);
  const count = shown === 'plays' ? listedPlays(plays, scoring).length : undefined;

  const actions = (
    <>
      {(shown === 'box' || shown === 'shots') && (
        <SegmentedControl
          label="Team"
          size="sm"
          options={view.teams.map((t, i) => ({ value: i === 1 ? (1 as const) : (0 as const), label: t.school, lead: <SchoolDot id={t.program_id} /> }))}
          value={side}
          onChange={setSide}
        />
      )}
      {shown === 'plays' && (
        <Toggle checked={scoring} onChange={setScoring}>
          Scoring
        </Toggle>
      )}
      <SegmentedControl label="View" size="sm" options={VIEWS} value={shown} onChange={setShown} />
    </>
  );

  return (
    <Section label={LABELS[shown]} count={count} actions={actions}>
      {shown === 'plays' && <PlayNarration view={view} plays={plays} scoringOnly={scoring} />}
      {shown === 'box' && <LiveBox view={view} side={side} />}
      {shown === 'team' && <TeamComparison view={view} plays={plays} />}
      {shown === 'shots' && <ShotChart view={view} side={side} plays={plays} />}
    </Section>
  );
}

function LiveBox({ view, side }: { view: GameDayView; side: number }) {
  const lines = view.state.teams[side]!.lines;
  const rows = liveBoxRows(lines, view.players);
  return <BoxTable lines={rows} totals={sumBoxLines(rows)} />;
}
