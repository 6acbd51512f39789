// Above the board: the unit tiles of the working card, the minutes line with its total and the
// ratings switch, and the bar of everybody's minutes.
import type { Card, CardUnits, RotationPlayer } from '../../api/index.ts';
import { Button, displayRating, SegmentedControl, StatTile, TileGrid } from '../../kit/index.ts';
import { cardTotal, GAME_MINUTES, lastName, minutesNote, STARTERS } from './rotation-model.ts';

const UNITS: readonly [keyof CardUnits, string][] = [
  ['offense', 'Offense'],
  ['defense', 'Defense'],
  ['rebounding', 'Rebounding'],
  ['bench', 'Bench'],
  ['power', 'Power'],
];

// Figures only for a card that can play: without 200 minutes the tiles ask for them.
export function UnitTiles({ units, valid }: { units: CardUnits | null; valid: boolean }) {
  return (
    <div className="rotation-units">
      <TileGrid columns={5} dense>
        {UNITS.map(([key, label]) => {
          const v = units?.[key];
          if (v === null || v === undefined || !valid)
            return <StatTile key={key} label={label} value={'\u2014'} sub={valid ? undefined : 'Set 200 minutes'} numeric />;
          const r = Math.round(v);
          return <StatTile key={key} label={label} value={displayRating(r)} rating={r} numeric />;
        })}
      </TileGrid>
    </div>
  );
}

export function RotationMinutes({
  card,
  byId,
  selectedId,
  bySpot,
  onBySpot,
  onFit,
  onPress,
}: {
  card: Card;
  byId: ReadonlyMap<number, RotationPlayer>;
  selectedId: number | null;
  bySpot: boolean;
  onBySpot: (on: boolean) => void;
  onFit: () => void;
  onPress: (slot: number) => void;
}) {
  const total = cardTotal(card);
  const left = GAME_MINUTES - total;
  return (
    <>
      <div className="rotation-minutes" role="status">
        <span className="eyebrow">Minutes</span>
        <span className={total === GAME_MINUTES ? 'rotation-total num' : 'rotation-total num bad'}>
          {total} / {GAME_MINUTES}
        </span>
        <span className="muted">{minutesNote(card)}</span>
        {total !== GAME_MINUTES && total !== 0 && (
          <Button size="sm" onClick={onFit}>
            Fit to 200
          </Button>
        )}
        <span className="rotation-shown">
          <span className="eyebrow">Ratings shown</span>
          <SegmentedControl
            size="sm"
            label="Ratings shown"
            value={bySpot ? 'spot' : 'all'}
            onChange={(v) => onBySpot(v === 'spot')}
            options={[
              { value: 'spot', label: 'By spot', title: "Fade ratings that count little at each player's spot" },
              { value: 'all', label: 'All ratings' },
            ]}
          />
        </span>
      </div>
      <div className="rotation-bar">
        {card.order.map((id, slot) => {
          const m = card.minutes[slot] ?? 0;
          if (m <= 0) return null;
          const name = byId.get(id)?.name ?? String(id);
          const cls = ['rotation-seg', slot >= STARTERS ? 'bench' : '', id === selectedId ? 'selected' : ''].filter(Boolean).join(' ');
          return (
            <button
              key={id}
              type="button"
              className={cls}
              style={{ flexGrow: m }}
              title={`${name} · ${m} min`}
              aria-label={`${name}, ${m} minutes`}
              onClick={() => onPress(slot)}
            >
              {lastName(name)}
            </button>
          );
        })}
        {left > 0 && <span className="rotation-seg open" style={{ flexGrow: left }} title={`${left} min left`} />}
      </div>
    </>
  );
}
