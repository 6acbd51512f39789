// The drawn court: ten players in their schools' colours, the ball, and the play staged frame by
// frame over the given duration.
//
// Props (for the Game Day view):
//   view      the current GameDayView (names, guarding, defences)
//   board     the board to show (after the staged play, or of the view)
//   play      the play being staged, or null for the board at rest
//   duration  milliseconds the play is staged for; 0 shows its last frame at once
//   selected  the selected player's id, or null
//   onPick    called with a player's id when the user clicks him or presses Enter or Space on him
import { useEffect, useMemo, useState, type CSSProperties, type KeyboardEvent } from 'react';

import type { GameDayView, Play } from '../../api/game_day.ts';
import { useSchool } from '../../kit/index.ts';
import type { Board } from './court-board.ts';
import { stagePlay, type Frame } from './court-frames.ts';
import { COURT_END_MARKS } from './court-lines.ts';
import { attacksLeft, FLOOR_H, FLOOR_W, frameTimes, hoopOnFloor, labelSpot, toFloor, type Pt } from './court-spots.ts';
import { lastName, playerName } from './narration.ts';

export interface CourtViewProps {
  view: GameDayView;
  board: Board;
  play: Play | null;
  duration: number;
  selected: number | null;
  onPick: (playerId: number) => void;
}

// Steps through the frames on timers; a new play or duration starts again at the first frame.
function useFrameIndex(count: number, duration: number, play: Play | null): { index: number; step: number } {
  const times = frameTimes(count, duration);
  const staged = times.delays.length > 1;
  const [at, setAt] = useState<{ play: Play | null; duration: number; index: number }>({ play, duration, index: 0 });
  useEffect(() => {
    const delays = frameTimes(count, duration).delays;
    if (delays.length <= 1) return;
    const timers = delays.slice(1).map((delay, k) => setTimeout(() => setAt({ play, duration, index: k + 1 }), delay));
    return () => timers.forEach(clearTimeout);
  }, [count, duration, play]);
  if (!staged) return { index: count - 1, step: 0 };
  const index = at.play === play && at.duration === duration ? at.index : 0;
  return { index: Math.min(index, count - 1), step: times.transition };
}

export function CourtView({ view, board, play, duration, selected, onPick }: CourtViewProps) {
  const staging = useMemo(() => stagePlay(view, board, play), [view, board, play]);
  const { index, step } = useFrameIndex(staging.frames.length, duration, play);
  const frame = staging.frames[index]!;
  const left = attacksLeft(board.period, staging.offence);
  const floor = (p: Pt) => toFloor(p, left);
  const ball = floor(frame.ball);
  const school = view.teams[board.ball === 1 ? 1 : 0].school;
  return (
    <svg
      className="basketball-court game-court"
      viewBox={`0 0 ${FLOOR_W} ${FLOOR_H}`}
      role="group"
      aria-label={`Basketball court. ${school} with the ball.`}
      style={{ '--step': `${Math.round(step)}ms` } as CSSProperties}
    >
      <CourtFloor />
      {frame.flight && <FlightLine frame={frame} floor={floor} />}
      {([0, 1] as const).map((side) => (
        <Side
          key={side}
          view={view}
          board={board}
          side={side}
          spots={frame.players[side]}
          offence={side === staging.offence}
          hoop={hoopOnFloor(left)}
          floor={floor}
          active={staging.active}
          selected={selected}
          onPick={onPick}
        />
      ))}
      <circle className="court-ball tx-court-player" r="7" cx="0" cy="0" style={{ transform: `translate(${ball[0]}px, ${ball[1]}px)` }} />
      {frame.mark && (
        <text
          className={frame.mark.good ? 'court-mark good' : 'court-mark'}
          x={floor(frame.mark.at)[0]}
          y={floor(frame.mark.at)[1]}
          textAnchor={left ? 'start' : 'end'}
          dominantBaseline="middle"
        >
          {frame.mark.text}
        </text>
      )}
    </svg>
  );
}

function FlightLine({ frame, floor }: { frame: Frame; floor: (p: Pt) => Pt }) {
  const [from, to] = frame.flight!;
  const a = floor(from);
  const b = floor(to);
  return <line className="court-flight" x1={a[0]} y1={a[1]} x2={b[0]} y2={b[1]} />;
}

function Side(props: {
  view: GameDayView;
  board: Board;
  side: 0 | 1;
  spots: readonly Pt[];
  offence: boolean;
  hoop: Pt;
  floor: (p: Pt) => Pt;
  active: number | null;
  selected: number | null;
  onPick: (id: number) => void;
}) {
  const { view, board, side, spots, offence, hoop, floor, active, selected, onPick } = props;
  const school = useSchool(view.teams[side].program_id);
  return (
    <g className={side === 0 ? 'court-side away' : 'court-side home'} style={school?.vars as CSSProperties | undefined}>
      {board.court[side].map((entry, k) => {
        const at = floor(spots[k] ?? [25, 25]);
        const label = labelSpot(at, hoop, offence);
        const classes = ['court-player', 'tx-court-player'];
        if (entry.id === active) classes.push('court-active');
        if (entry.id === selected) classes.push('selected');
        const pick = (e: KeyboardEvent) => {
          if (e.key === 'Enter' || e.key === ' ') {
            e.preventDefault();
            onPick(entry.id);
          }
        };
        return (
          <g key={entry.id}>
            <g
              className={classes.join(' ')}
              style={{ transform: `translate(${at[0]}px, ${at[1]}px)` }}
              role="button"
              tabIndex={0}
              aria-label={playerName(view.players, entry.id)}
              aria-pressed={entry.id === selected}
              onClick={() => onPick(entry.id)}
              onKeyDown={pick}
            >
              <title>{playerName(view.players, entry.id)}</title>
              <circle r="15" />
              <text textAnchor="middle" dominantBaseline="central">
                {entry.slot}
              </text>
            </g>
            <text
              className="court-name tx-court-player"
              textAnchor="middle"
              dominantBaseline="middle"
              x="0"
              y="0"
              style={{ transform: `translate(${label[0]}px, ${label[1]}px)` }}
            >
              {lastName(view.players, entry.id)}
            </text>
          </g>
        );
      })}
    </g>
  );
}

function CourtFloor() {
  return (
    <g className="court-floor">
      <rect className="court-surface" x="0" y="0" width={FLOOR_W} height={FLOOR_H} />
      <g className="court-lines">
        <rect x="1" y="1" width={FLOOR_W - 2} height={FLOOR_H - 2} />
        <line x1={FLOOR_W / 2} y1="0" x2={FLOOR_W / 2} y2={FLOOR_H} />
        <circle cx={FLOOR_W / 2} cy={FLOOR_H / 2} r="60" />
        {[true, false].map((leftEnd) => (
          <g key={String(leftEnd)} transform={leftEnd ? undefined : `rotate(180 ${FLOOR_W / 2} ${FLOOR_H / 2})`}>
            {COURT_END_MARKS.map((m, k) =>
              m.kind === 'path' ? <path key={k} d={m.d} /> : <rect key={k} className="court-board" x={m.x} y={m.y} width={m.w} height={m.h} />,
            )}
          </g>
        ))}
      </g>
      <text className="court-wordmark" x={FLOOR_W / 2} y={FLOOR_H / 2} textAnchor="middle" dominantBaseline="central">
        QUILLABEND
      </text>
    </g>
  );
}
