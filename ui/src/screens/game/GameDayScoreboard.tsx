// The scoreboard: one block per side in its school's colours around the clock.
import type { GameDayView } from '../../api/game_day.ts';
import { ProgramLink, useSchool } from '../../kit/index.ts';
import type { Board } from './court-board.ts';
import { bonusText, homeWinChance, winPercent } from './game-day-model.ts';
import { clockText, periodName } from './game-time.ts';

export interface ScoreboardProps {
  view: GameDayView;
  board: Board;
  // Plays on the board: the win chance is read at this index.
  shown: number;
  crunch: boolean;
  run: string | null;
}

export function GameDayScoreboard({ view, board, shown, crunch, run }: ScoreboardProps) {
  const s = view.state;
  const home = homeWinChance(s.win, shown);
  const chance = [1 - home, home];
  return (
    <div className={crunch ? 'gd-score gd-scoreboard crunch' : 'gd-score gd-scoreboard'} role="group" aria-label="Scoreboard">
      <ScoreSide
        view={view}
        side={0}
        points={board.score[0]}
        ball={!s.over && board.ball === 0}
        win={view.started ? winPercent(chance[0]!, s.over) : null}
      />
      <div className="gd-clock-block">
        {s.over ? (
          <span className="gd-clock num">FINAL</span>
        ) : (
          <>
            <span className="gd-clock num">{clockText(board.clock)}</span>
            <span className="gd-period">{periodName(board.period)}</span>
          </>
        )}
        {crunch && <span className="gd-crunch">Crunch</span>}
        {run !== null && !s.over && <span className="gd-run">{run}</span>}
      </div>
      <ScoreSide
        view={view}
        side={1}
        points={board.score[1]}
        ball={!s.over && board.ball === 1}
        win={view.started ? winPercent(chance[1]!, s.over) : null}
      />
    </div>
  );
}

function ScoreSide({ view, side, points, ball, win }: { view: GameDayView; side: number; points: number; ball: boolean; win: number | null }) {
  const team = view.teams[side]!;
  const live = view.state.teams[side]!;
  const other = view.state.teams[1 - side]!;
  const school = useSchool(team.program_id);
  const where = side === 0 ? 'Away' : view.neutral ? 'Neutral' : 'Home';
  const bonus = bonusText(other.team_fouls);
  return (
    <div
      className={`gd-team school-band ${side === 0 ? 'away' : 'home'}`}
      style={school?.vars}
      data-side={side}
    >
      <div className="gd-team-id">
        <span className="eyebrow">
          {where} · {team.w}-{team.l}
        </span>
        <span className="gd-team-name">
          <ProgramLink id={team.program_id} bare>
            {team.school}
          </ProgramLink>
        </span>
        <span className="nickname">{team.nickname}</span>
      </div>
      <span className="points num" aria-label={`${team.school} ${points}`}>
        {points}
      </span>
      <div className="gd-team-facts">
        {ball && <span className="gd-ball">Ball</span>}
        <span>Fouls {live.team_fouls}</span>
        {bonus && <span className="gd-bonus">{bonus}</span>}
        <span>Timeouts {live.timeouts}</span>
        {win !== null && <span className="num">Win {win}%</span>}
      </div>
    </div>
  );
}
