// The user's five and his bench: arming a court player, then a switch or a substitution.
import type { GameDayView, LiveBoxLine } from '../../api/game_day.ts';
import { MiniBar, PositionTag, Section, Toggle } from '../../kit/index.ts';

export interface BenchProps {
  view: GameDayView;
  locked: boolean;
  armed: number | null;
  onCourtPick: (id: number) => void;
  onBenchPick: (id: number) => void;
  onAutoSubs: (on: boolean) => void;
}

export function GameDayBench({ view, locked, armed, onCourtPick, onBenchPick, onAutoSubs }: BenchProps) {
  const team = view.state.teams[view.user_side]!;
  const lines = new Map(team.lines.map((l) => [l.player_id, l]));
  const player = (id: number) => view.players[String(id)];
  return (
    <Section label="Your five">
      <div className="gd-roster" role="group" aria-label="Your five">
        {team.court.map((c) => (
          <button
            key={c.id}
            type="button"
            className={armed === c.id ? 'gd-man gd-armed' : 'gd-man'}
            aria-pressed={armed === c.id}
            disabled={locked}
            onClick={() => onCourtPick(c.id)}
          >
            <PositionTag pos={c.slot} />
            <ManFacts name={player(c.id)?.name ?? 'Player'} line={lines.get(c.id)} energy={c.energy} fouls={c.fouls} />
          </button>
        ))}
      </div>
      <span className="eyebrow gd-bench-label">{armed !== null ? `In for ${player(armed)?.last ?? 'Player'}` : 'Bench'}</span>
      <div className="gd-roster" role="group" aria-label="Bench">
        {team.bench.map((b) => (
          <button
            key={b.id}
            type="button"
            className="gd-man"
            disabled={locked || armed === null || b.out}
            onClick={() => onBenchPick(b.id)}
          >
            <PositionTag pos={player(b.id)?.listed ?? ''} quiet />
            <ManFacts name={player(b.id)?.name ?? 'Player'} line={lines.get(b.id)} energy={b.energy} fouls={b.fouls} out={b.out} />
          </button>
        ))}
      </div>
      <Toggle checked={view.state.auto_subs} disabled={locked} onChange={onAutoSubs}>
        Staff substitutions
      </Toggle>
    </Section>
  );
}

function ManFacts({ name, line, energy, fouls, out }: { name: string; line?: LiveBoxLine; energy: number; fouls: number; out?: boolean }) {
  const text = out ? 'Fouled out' : line ? `${line.pts} PTS · ${line.orb + line.drb} REB · ${line.ast} AST` : 'DNP';
  return (
    <>
      <span className="gd-man-text">
        <span className="gd-man-name">{name}</span>
        <span className={out ? 'gd-man-line bad' : 'gd-man-line faint'}>{text}</span>
      </span>
      <span className="gd-man-meters">
        <MiniBar value={energy} tone={energy < 60 ? 'bad' : undefined} width={36} />
        <span className={fouls >= 4 ? 'num bad' : 'num faint'}>{fouls} PF</span>
      </span>
    </>
  );
}
