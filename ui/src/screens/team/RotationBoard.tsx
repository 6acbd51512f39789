// The rotation board: a header with the weights of the spot in view, the two profile rows, and
// one row per slot with its player's ratings, his fit at every position, his minutes and the
// swap toggle, in the starting five, the bench and those out of the rotation.
import type { MouseEvent } from 'react';

import type { Card, RotationPlayer } from '../../api/index.ts';
import { displayRating, formatHeight, Icon, POSITIONS, RATING_KEYS, RATING_LABELS, RATING_SHORT_LABELS, ratingBand } from '../../kit/index.ts';
import {
  fiveAverage,
  FULL_WEIGHT,
  LITTLE_WEIGHT,
  MAX_MINUTES,
  minutesAverage,
  spotOf,
  STARTERS,
  type ProfileRow,
  type SlotInfo,
} from './rotation-model.ts';

export const RATING_GROUPS: readonly { label: string; items: readonly number[] }[] = [
  { label: 'Scoring', items: [0, 1, 2, 3, 4] },
  { label: 'Playmaking', items: [5, 6, 7] },
  { label: 'Boards', items: [8, 9] },
  { label: 'Defense', items: [10, 11] },
  { label: 'Body', items: [12, 13] },
];

export interface RotationBoardProps {
  card: Card;
  slots: readonly SlotInfo[];
  byId: ReadonlyMap<number, RotationPlayer>;
  weights: readonly (readonly number[])[];
  selectedId: number | null;
  armedSlot: number;
  armedSpot: number | null;
  bySpot: boolean;
  busy: boolean;
  onPress: (slot: number) => void;
  onToggleSwap: (slot: number) => void;
  onMinutes: (slot: number, minutes: number) => void;
}

const stop = (e: MouseEvent) => e.stopPropagation();

export function RotationBoard(props: RotationBoardProps) {
  const { card, slots, byId, weights, selectedId, armedSpot } = props;
  const selectedSlot = selectedId === null ? -1 : card.order.indexOf(selectedId);
  const selected = byId.get(selectedId ?? -1);
  // The header's bars weigh the armed spot, else the selected player's.
  const headSpot = armedSpot ?? (selected && selectedSlot >= 0 ? spotOf(selectedSlot, selected.listed) : 0);
  const bench = slots.filter((s) => s.kind === 'bench').length;
  const out = slots.filter((s) => s.kind === 'out').length;
  const rows = (from: number, to: number) =>
    card.order.slice(from, to).map((id, i) => <BoardRow key={id} {...props} slot={from + i} player={byId.get(id)} />);

  return (
    <div className="rotation-board">
      <div className="rb-rows" role="table" aria-label="Rotation">
        <div className="rb-row rb-head" role="row">
          <span className="rb-slot" />
          <span className="rb-name">Player</span>
          <span className="rb-ovr">OVR</span>
          {RATING_GROUPS.map((g) => (
            <span key={g.label} className="rb-group">
              <span className="rb-group-label">{g.label}</span>
              <span className="rb-cells">
                {g.items.map((r) => {
                  const w = weights[headSpot]?.[r] ?? 0;
                  return (
                    <span key={r} className="rb-cell rb-weight" title={`${RATING_LABELS[RATING_KEYS[r]!]} · weight ${w} at ${POSITIONS[headSpot]}`}>
                      {RATING_SHORT_LABELS[r]}
                      <span className="rb-wbar">
                        <span style={{ width: `${Math.min(100, (w / FULL_WEIGHT) * 100)}%` }} />
                      </span>
                    </span>
                  );
                })}
              </span>
            </span>
          ))}
          <span className="rb-group rb-fit">
            <span className="rb-group-label">{armedSpot !== null ? `OVR at · to ${POSITIONS[armedSpot]}` : 'OVR at'}</span>
            <span className="rb-cells">
              {POSITIONS.map((p) => (
                <span key={p} className="rb-cell">
                  {p}
                </span>
              ))}
            </span>
          </span>
          <span className="rb-min">Min</span>
          <span className="rb-swap" />
        </div>
        <Profile label="Five average" row={fiveAverage(card, byId)} />
        <Profile label="Rotation, by minutes" row={minutesAverage(card, byId)} />
        <div className="rb-section">Starting five</div>
        {rows(0, STARTERS)}
        <div className="rb-section">Bench {bench}</div>
        {rows(STARTERS, STARTERS + bench)}
        {out > 0 && <div className="rb-section">Out of rotation {out}</div>}
        {out > 0 && rows(STARTERS + bench, card.order.length)}
      </div>
    </div>
  );
}

function Profile({ label, row }: { label: string; row: ProfileRow }) {
  return (
    <div className="rb-row rb-profile" role="row">
      <span className="rb-slot" />
      <span className="rb-name">{label}</span>
      <span className="rb-ovr">
        <Chip value={row.ovr} />
      </span>
      {RATING_GROUPS.map((g) => (
        <span key={g.label} className="rb-group">
          <span className="rb-cells">
            {g.items.map((r) => (
              <span key={r} className="rb-cell">
                <Chip value={row.ratings[r] ?? 0} />
              </span>
            ))}
          </span>
        </span>
      ))}
      <span className="rb-group rb-fit" />
      <span className="rb-min" />
      <span className="rb-swap" />
    </div>
  );
}

function Chip({ value, faded, title }: { value: number; faded?: boolean; title?: string }) {
  return (
    <span className={`rating ${ratingBand(value)}${faded ? ' rb-faded' : ''}`} title={title}>
      {displayRating(value)}
    </span>
  );
}

function BoardRow({
  card,
  slots,
  slot,
  player,
  weights,
  selectedId,
  armedSlot,
  armedSpot,
  bySpot,
  busy,
  onPress,
  onToggleSwap,
  onMinutes,
}: RotationBoardProps & { slot: number; player: RotationPlayer | undefined }) {
  const id = card.order[slot]!;
  const name = player?.name ?? `Player ${id}`;
  const minutes = card.minutes[slot] ?? 0;
  const info = slots[slot]!;
  const spot = spotOf(slot, player?.listed ?? 'PG');
  const armed = slot === armedSlot;
  const target = armedSlot >= 0 && !armed;
  // While a swap is armed every other row is seen at the armed spot.
  const shownSpot = target && armedSpot !== null ? armedSpot : spot;
  const ovr = player?.ovr_at[shownSpot] ?? 0;
  const offListed = slot < STARTERS && player && POSITIONS[slot] !== player.listed;
  const cls = ['rb-row', id === selectedId ? 'selected' : '', armed ? 'armed' : '', target ? 'swap-target' : '', info.kind === 'out' ? 'out' : '']
    .filter(Boolean)
    .join(' ');

  return (
    <div className={cls} role="row" onClick={() => onPress(slot)}>
      <span className="rb-slot">{info.label}</span>
      <span className="rb-name">
        <button type="button" className="rb-pick" aria-label={target ? `Swap in ${name}` : `Inspect ${name}`} onClick={(e) => (stop(e), onPress(slot))}>
          {name}
        </button>
        <span className="rb-meta faint">
          {offListed ? `Listed ${player.listed}` : (player?.listed ?? '')}
          {player && ` · ${formatHeight(player.height)}`}
          {player && player.condition < 100 && (
            <span className={player.condition < 90 ? 'bad' : undefined} title="Condition for the next game">
              {` · ${player.condition}%`}
            </span>
          )}
        </span>
      </span>
      <span className="rb-ovr" title={`OVR at ${POSITIONS[shownSpot]}`}>
        <Chip value={ovr} />
      </span>
      {RATING_GROUPS.map((g) => (
        <span key={g.label} className="rb-group">
          <span className="rb-cells">
            {g.items.map((r) => {
              const w = weights[spot]?.[r] ?? 0;
              const v = player?.ratings[r] ?? 0;
              return (
                <span key={r} className="rb-cell">
                  <Chip
                    value={v}
                    faded={bySpot && w < LITTLE_WEIGHT}
                    title={`${RATING_LABELS[RATING_KEYS[r]!]} ${displayRating(v)} · weight ${w} at ${POSITIONS[spot]}`}
                  />
                </span>
              );
            })}
          </span>
        </span>
      ))}
      <span className="rb-group rb-fit">
        <span className="rb-cells">
          {POSITIONS.map((p, i) => (
            <span key={p} className={i === shownSpot ? 'rb-cell rb-in-use' : 'rb-cell'} title={`OVR at ${p}`}>
              <Chip value={player?.ovr_at[i] ?? 0} faded={i !== shownSpot} />
            </span>
          ))}
        </span>
      </span>
      <span className="rb-min" onClick={stop}>
        <button
          type="button"
          className="rb-step"
          aria-label={`${name}: fewer minutes`}
          title={'\u22121 · Shift \u22124'}
          disabled={busy || minutes <= 0}
          onClick={(e) => onMinutes(slot, minutes - (e.shiftKey ? 4 : 1))}
        >
          <Icon name="minus" size={12} />
        </button>
        <span className="rb-min-value">
          <span className="num">{minutes}</span>
          <span className="rb-min-bar">
            <span style={{ width: `${(minutes / MAX_MINUTES) * 100}%` }} />
          </span>
        </span>
        <button
          type="button"
          className="rb-step"
          aria-label={`${name}: more minutes`}
          title="+1 · Shift +4"
          disabled={busy || minutes >= MAX_MINUTES}
          onClick={(e) => onMinutes(slot, minutes + (e.shiftKey ? 4 : 1))}
        >
          <Icon name="plus" size={12} />
        </button>
      </span>
      <span className="rb-swap" onClick={stop}>
        <button
          type="button"
          className="rb-swap-toggle"
          aria-pressed={armed}
          aria-label={armed ? 'Cancel swap' : `Swap ${name}`}
          title={armed ? 'Cancel swap' : 'Swap'}
          onClick={() => onToggleSwap(slot)}
        >
          {'\u21c4'}
        </button>
      </span>
    </div>
  );
}
