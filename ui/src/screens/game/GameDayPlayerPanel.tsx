// The player picked on the court: his line today, his overall at each position, his ratings and
// his make chances.
import type { GameDayView } from '../../api/game_day.ts';
import { Button, formatHeight, POSITIONS, Rating, RATING_SHORT_LABELS, RatingTiles, Section, StatTile, TileGrid } from '../../kit/index.ts';

export function GameDayPlayerPanel({ view, id, onClose }: { view: GameDayView; id: number; onClose: () => void }) {
  const p = view.players[String(id)];
  if (!p) return null;
  const line = view.state.teams.flatMap((t) => t.lines).find((l) => l.player_id === id);
  const odds = view.state.odds.find((o) => o.id === id)?.odds.make;
  const facts = [`${p.listed} · ${formatHeight(p.height)}`];
  if (line) facts.push(`${line.pts} PTS · ${line.orb + line.drb} REB · ${line.ast} AST · ${line.fgm}-${line.fga} FG`);
  return (
    <Section
      label={p.name}
      actions={
        <Button size="sm" variant="quiet" onClick={onClose}>
          Close
        </Button>
      }
    >
      <p className="gd-player-line">{facts.join(' · ')}</p>
      <TileGrid columns={5} dense>
        {POSITIONS.map((pos, i) => (
          <StatTile key={pos} label={pos} value={<Rating value={p.ovr[i] ?? 0} />} />
        ))}
      </TileGrid>
      <RatingTiles labels={RATING_SHORT_LABELS} values={p.ratings} columns={5} dense />
      {odds && (
        <p className="gd-player-odds num">
          Rim {Math.round(odds[0] * 100)}% · Mid {Math.round(odds[1] * 100)}% · Three {Math.round(odds[2] * 100)}%
        </p>
      )}
    </Section>
  );
}
