// The board: what the scoreboard and the court show after a play, rebuilt from the plays alone.
import type { GameDayView, Play } from '../../api/game_day.ts';
import type { Position } from '../../api/index.ts';

export interface CourtSpot {
  id: number;
  slot: Position;
}

export interface Board {
  period: number;
  clock: number;
  ball: number;
  score: [number, number];
  court: [CourtSpot[], CourtSpot[]];
}

export interface StagingStep {
  board: Board;
  play: Play;
  index: number;
  plays: Play[];
}

const copyCourt = (court: readonly CourtSpot[]): CourtSpot[] => court.map((c) => ({ id: c.id, slot: c.slot }));

export function boardOfView(view: GameDayView): Board {
  const s = view.state;
  return {
    period: s.period,
    clock: s.clock,
    ball: s.ball,
    score: [s.teams[0].points, s.teams[1].points],
    court: [copyCourt(s.teams[0].court), copyCourt(s.teams[1].court)],
  };
}

function ballAfter(board: Board, play: Play): number {
  switch (play.kind) {
    case 'jump':
    case 'rebound':
      return play.team;
    case 'shot':
    case 'free_throw':
      return play.made ? 1 - play.team : play.team;
    case 'turnover':
      return 1 - play.team;
    default:
      return board.ball;
  }
}

export function boardAfterPlay(board: Board, play: Play): Board {
  const court: [CourtSpot[], CourtSpot[]] = [copyCourt(board.court[0]), copyCourt(board.court[1])];
  if (play.kind === 'sub' && play.player !== null && play.other !== null) {
    // The incoming player takes the outgoing player's slot.
    for (const side of court) {
      const entry = side.find((c) => c.id === play.other);
      if (entry) {
        entry.id = play.player;
        break;
      }
    }
  }
  return {
    period: play.period,
    clock: play.clock ?? board.clock,
    ball: ballAfter(board, play),
    score: [play.score[0], play.score[1]],
    court,
  };
}

// The plays the new view has beyond the previous one, each with the board after it.
export function stagingSteps(previous: GameDayView, next: GameDayView): StagingStep[] {
  const from = previous.state.plays.length;
  const plays = next.state.plays;
  const steps: StagingStep[] = [];
  let board = boardOfView(previous);
  for (let i = from; i < plays.length; i++) {
    const play = plays[i]!;
    board = boardAfterPlay(board, play);
    steps.push({ board, play, index: i, plays: plays.slice(0, i + 1) });
  }
  return steps;
}
