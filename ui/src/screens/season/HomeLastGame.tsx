// The user's latest games: the last one with its line score and standouts, the recent results,
// and the program's season leaders.
import { commandClient, type BoxScoreLine, type LeaderBoard, type RosterView, type ScheduleGame } from '../../api/index.ts';
import { Button, formatPct, Loaded, RosterPortrait, Section, useViewData } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { LineScore } from '../game/LineScore.tsx';
import { boxLineText, gameLabel, standouts, won } from './home-model.ts';

function Standout({ label, line, roster }: { label: string; line: BoxScoreLine; roster: RosterView | undefined }) {
  return (
    <div className="stat home-standout" data-tile={label}>
      <span className="label">{label}</span>
      <span className="standout-body">
        {roster && <RosterPortrait roster={roster} id={line.player_id} size={44} />}
        <span className="standout-text">
          <PlayerLink id={line.player_id}>{line.name}</PlayerLink>
          <span className="faint num">{boxLineText(line)}</span>
        </span>
      </span>
    </div>
  );
}

export function LastGame({
  game,
  programId,
  roster,
  version,
  onBox,
}: {
  game: ScheduleGame;
  programId: number;
  roster: RosterView | undefined;
  version: number;
  onBox: (id: number) => void;
}) {
  const box = useViewData(() => commandClient.boxScore(game.id), [game.id, version]);
  const data = box.error === undefined && box.data?.id === game.id ? box.data : undefined;
  const ours = data?.teams.find((t) => t.program_id === programId);
  const { star, defense } = standouts(ours?.players.filter((l) => l.sec > 0) ?? []);
  return (
    <Section
      label={`Last game · ${gameLabel(game)} · Final`}
      actions={
        <Button size="sm" onClick={() => onBox(game.id)}>
          Box score
        </Button>
      }
    >
      {/* A failed box leaves the section without its line score. */}
      <Loaded state={{ data, error: box.error }} rows={3} laterError="instead" failed={() => null}>
        {(data) => (
          <div className="last-game">
            <LineScore box={data} />
            <div className="standouts">
              {star && <Standout label="Star" line={star} roster={roster} />}
              {defense && <Standout label="Defense" line={defense} roster={roster} />}
            </div>
          </div>
        )}
      </Loaded>
    </Section>
  );
}

export function RecentGames({ games, open, onBox }: { games: readonly ScheduleGame[]; open: number | null; onBox: (id: number) => void }) {
  return (
    <Section label="Recent">
      <div className="recent">
        {games.map((g) => {
          const w = won(g);
          return (
            <button
              key={g.id}
              type="button"
              className={w ? 'recent-game win' : 'recent-game loss'}
              aria-pressed={open === g.id}
              onClick={() => onBox(g.id)}
            >
              <span className="faint">{gameLabel(g)}</span>
              <span className="recent-opp">
                {g.home ? 'vs' : 'at'} {g.opponent}
              </span>
              <b className="num">
                {w ? 'W' : 'L'} {g.points_for}-{g.points_against}
              </b>
            </button>
          );
        })}
      </div>
    </Section>
  );
}

const LEADER_STATS = ['PPG', 'RPG', 'APG', '3P%', 'SPG', 'BPG'] as const;

function boardValue(board: LeaderBoard, value: number | null): string {
  if (value === null) return '—';
  if (board.format === 'count') return String(Math.round(value));
  if (board.format === 'avg') return formatPct(value);
  return value.toFixed(1);
}

export function TeamLeaders({ boards, roster }: { boards: readonly LeaderBoard[]; roster: RosterView | undefined }) {
  const shown = LEADER_STATS.flatMap((stat) => {
    const board = boards.find((b) => b.stat === stat);
    const top = board?.rows[0];
    return board && top ? [{ board, top }] : [];
  });
  if (shown.length === 0) return null;
  return (
    <Section label="Team leaders">
      <div className="leaders">
        {shown.map(({ board, top }) => (
          <div key={board.stat} className="stat leader-tile" title={board.title}>
            {roster && <RosterPortrait roster={roster} id={top.player_id} size={40} />}
            <span className="leader-text">
              <span className="label">{board.stat}</span>
              <span className="value num">{boardValue(board, top.value)}</span>
              <PlayerLink id={top.player_id}>{top.name}</PlayerLink>
            </span>
          </div>
        ))}
      </div>
    </Section>
  );
}
