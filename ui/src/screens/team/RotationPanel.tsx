// The chosen player beside the board: who he is and where he plays, his minutes, what his spot
// asks of him, who else could play it, his fit at every position and his season so far.
import type { Card, RosterView, RotationPlayer } from '../../api/index.ts';
import {
  DetailPane,
  displayRating,
  formatHeight,
  formatSigned,
  POSITIONS,
  PositionTag,
  RATING_KEYS,
  RATING_LABELS,
  ratingBand,
  RosterPortrait,
  Section,
  Slider,
  StatTile,
  TileGrid,
} from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { bestAt, FULL_WEIGHT, MAX_MINUTES, spotAsks, spotOf, type SlotInfo } from './rotation-model.ts';

export interface RotationPanelProps {
  player: RotationPlayer;
  slot: number;
  slots: readonly SlotInfo[];
  card: Card;
  byId: ReadonlyMap<number, RotationPlayer>;
  roster: RosterView | null;
  weights: readonly (readonly number[])[];
  // His minutes in the card in force, while the working card differs from it.
  saved: number | undefined;
  busy: boolean;
  onMinutes: (minutes: number) => void;
  onSwapWith: (slot: number) => void;
}

const perGame = (total: number, games: number) => (total / games).toFixed(1);

export function RotationPanel({ player, slot, slots, card, byId, roster, weights, saved, busy, onMinutes, onSwapWith }: RotationPanelProps) {
  const info = slots[slot]!;
  const spot = spotOf(slot, player.listed);
  const pos = POSITIONS[spot]!;
  const ovr = player.ovr_at[spot] ?? 0;
  const minutes = card.minutes[slot] ?? 0;
  const stats = player.stats && player.stats.g > 0 ? player.stats : null;
  const { asks, positionAndSize } = spotAsks(player.ratings, weights[spot] ?? [], ovr);

  return (
    <DetailPane>
      <div className="rotation-panel-head">
        {roster && <RosterPortrait roster={roster} id={player.player_id} size={72} />}
        <div className="rotation-panel-id">
          <span className="rotation-panel-slot">
            <PositionTag pos={info.label} />
            <span className="muted">{info.text}</span>
          </span>
          <h2 className="rotation-panel-name">
            <PlayerLink id={player.player_id}>{player.name}</PlayerLink>
          </h2>
          <span className="muted">
            {player.listed} · {formatHeight(player.height)}
          </span>
        </div>
      </div>
      <TileGrid columns={stats ? 3 : 2} dense={!stats}>
        <StatTile label={`OVR at ${pos}`} value={displayRating(ovr)} rating={ovr} numeric />
        <StatTile label="Condition" value={`${player.condition}%`} tone={player.condition < 90 ? 'bad' : undefined} numeric />
        {stats && <StatTile label="MPG" value={perGame(stats.min ?? 0, stats.g)} sub={`plan ${minutes}`} numeric />}
      </TileGrid>
      <Section label="Minutes">
        <Slider
          label={`${player.name} minutes`}
          value={minutes}
          min={0}
          max={MAX_MINUTES}
          step={1}
          format={(n) => `${n} min`}
          saved={saved}
          disabled={busy}
          onChange={onMinutes}
        />
      </Section>
      <Section label={`What ${pos} asks`}>
        <ul className="rotation-asks">
          {asks.map((a) => (
            <li key={a.rating}>
              <span className="rotation-ask-name">{RATING_LABELS[RATING_KEYS[a.rating]!]}</span>
              <span className="rb-wbar" title={`Weight ${a.weight}`}>
                <span style={{ width: `${Math.min(100, (a.weight / FULL_WEIGHT) * 100)}%` }} />
              </span>
              <span className="num">{displayRating(a.value)}</span>
              <span className={`num ${a.contribution > 0.05 ? 'good' : a.contribution < -0.05 ? 'bad' : 'faint'}`}>{formatSigned(a.contribution, 1)}</span>
            </li>
          ))}
          {positionAndSize !== null && (
            <li className="rotation-ask-size">
              <span className="rotation-ask-name">Position and size</span>
              <span />
              <span />
              <span className="num bad">{formatSigned(positionAndSize, 1)}</span>
            </li>
          )}
        </ul>
      </Section>
      <Section label={`Best at ${pos}`}>
        <ul className="rotation-alts">
          {bestAt(card, byId, player.player_id, spot).map((alt) => {
            const other = byId.get(alt.id)!;
            return (
              <li key={alt.id}>
                <button type="button" disabled={busy} onClick={() => onSwapWith(alt.slot)} title={`Swap with ${player.name}`}>
                  {roster && <RosterPortrait roster={roster} id={alt.id} size={28} crop="head" />}
                  <span className="rotation-alt-text">
                    <span className="rotation-alt-name">{other.name}</span>
                    <span className="faint">
                      {slots[alt.slot]!.text} · {card.minutes[alt.slot] ?? 0} min
                    </span>
                  </span>
                  <span className={`num ${alt.ovr > ovr ? 'good' : alt.ovr < ovr ? 'bad' : 'faint'}`}>{formatSigned(alt.ovr - ovr)}</span>
                  <span className={`rating ${ratingBand(alt.ovr)}`}>{displayRating(alt.ovr)}</span>
                </button>
              </li>
            );
          })}
        </ul>
      </Section>
      <Section label="Position fit">
        <TileGrid columns={5} dense>
          {POSITIONS.map((p, i) => (
            <StatTile key={p} label={p} value={displayRating(player.ovr_at[i] ?? 0)} rating={player.ovr_at[i] ?? 0} numeric />
          ))}
        </TileGrid>
      </Section>
      {stats && (
        <Section label="This season">
          <TileGrid columns={3} dense>
            <StatTile label="PPG" value={perGame(stats.pts, stats.g)} numeric />
            <StatTile label="RPG" value={perGame(stats.orb + stats.drb, stats.g)} numeric />
            <StatTile label="APG" value={perGame(stats.ast, stats.g)} numeric />
          </TileGrid>
        </Section>
      )}
    </DetailPane>
  );
}
