// The play-by-play feed: the latest 120 listed plays, newest first, made baskets in the scoring
// school's colours and period ends set apart.
//
// Props (for the Game Day view):
//   view         the current GameDayView (names and schools)
//   plays        the plays shown so far (the list up to the staged play while one is staged)
//   scoringOnly  list only made shots and made free throws
// `listedPlays(plays, scoringOnly).length` from play-feed.ts is the count for the section head.
import type { CSSProperties } from 'react';

import type { GameDayView, Play } from '../../api/game_day.ts';
import { EmptyState, useSchool } from '../../kit/index.ts';
import { feedRows, type FeedRow } from './play-feed.ts';

export interface PlayNarrationProps {
  view: GameDayView;
  plays: readonly Play[];
  scoringOnly: boolean;
}

export function PlayNarration({ view, plays, scoringOnly }: PlayNarrationProps) {
  const rows = feedRows(plays, scoringOnly, view.players, [view.teams[0].school, view.teams[1].school]);
  if (rows.length === 0) return <EmptyState title="No plays yet" />;
  return (
    <ol className="play-feed">
      {rows.map((row) => (
        <FeedLine key={row.index} row={row} programId={row.scorer === null ? null : view.teams[row.scorer === 1 ? 1 : 0].program_id} />
      ))}
    </ol>
  );
}

function FeedLine({ row, programId }: { row: FeedRow; programId: number | null }) {
  const school = useSchool(programId);
  const classes = ['play-line'];
  if (row.scorer !== null) classes.push('made');
  if (row.periodEnd) classes.push('period-end');
  return (
    <li className={classes.join(' ')} style={row.scorer !== null ? (school?.vars as CSSProperties | undefined) : undefined}>
      <span className="when num">{row.when}</span>
      <span className="text">
        {row.text}
        {row.leadChange && <span className="tag tag-quiet">Lead change</span>}
      </span>
      <span className="score num">{row.score}</span>
    </li>
  );
}
