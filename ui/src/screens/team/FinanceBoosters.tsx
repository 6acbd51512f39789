// The boosters: what they gave and could give, how keen they are, who joined, left or saw a
// wish met, and each one with his wish.
import type { ReactNode } from 'react';

import type { BoosterRow, BudgetView } from '../../api/index.ts';
import { DataTable, Delta, formatMoney, LevelBar, Money, Section, StatTile, TileGrid, type Column } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';

function BoosterName({ b }: { b: BoosterRow }) {
  return b.player_id !== null ? <PlayerLink id={b.player_id}>{b.name}</PlayerLink> : <>{b.name}</>;
}

const COLUMNS: Column<BoosterRow>[] = [
  {
    key: 'booster',
    label: 'Booster',
    render: (b) => (
      <div className="cell-name">
        <strong className="name">
          <BoosterName b={b} />
          {b.new && <span className="fin-badge good">New</span>}
        </strong>
        <span className="sub">{b.background}</span>
      </div>
    ),
    sort: (b) => b.name,
  },
  { key: 'wants', label: 'Wants', render: (b) => b.wish, sort: (b) => b.wish },
  {
    key: 'enthusiasm',
    label: 'Enthusiasm',
    render: (b) => (
      <span className="booster-enthusiasm">
        <LevelBar value={b.enthusiasm} />
        {b.enthusiasm_change !== null && <Delta value={b.enthusiasm_change} />}
      </span>
    ),
    sort: (b) => b.enthusiasm,
  },
  {
    key: 'gave',
    label: 'Gave',
    align: 'right',
    render: (b) => (
      <span className="booster-gave">
        {b.prior_gift !== null && b.prior_gift !== b.last_gift && <Delta value={b.last_gift - b.prior_gift} asMoney />}
        <Money value={b.last_gift} />
      </span>
    ),
    sort: (b) => b.last_gift,
  },
  { key: 'capacity', label: 'Capacity', align: 'right', render: (b) => <Money value={b.capacity} />, sort: (b) => b.capacity },
];

function Move({ kind, name, children }: { kind: string; name: ReactNode; children: ReactNode }) {
  return (
    <li>
      <span className="eyebrow">{kind}</span>
      <strong>{name}</strong>
      <span className="muted">{children}</span>
    </li>
  );
}

export function FinanceBoosters({ page }: { page: BudgetView }) {
  const { boosters, departed, current, previous } = page;
  const gave = current ? current.boosters : boosters.reduce((a, b) => a + b.last_gift, 0);
  const capacity = boosters.reduce((a, b) => a + b.capacity, 0);
  const changes = boosters.filter((b) => b.enthusiasm_change !== null);
  const average = boosters.length ? Math.round(boosters.reduce((a, b) => a + b.enthusiasm, 0) / boosters.length) : 0;
  const averageChange = changes.length ? Math.round(changes.reduce((a, b) => a + (b.enthusiasm_change ?? 0), 0) / changes.length) : null;
  const joined = boosters.filter((b) => b.new);
  const met = boosters.filter((b) => b.met !== null);
  return (
    <Section label="Boosters" count={boosters.length}>
      <TileGrid columns={4} dense>
        <StatTile label="Gave" value={formatMoney(gave)} sub={current && previous ? <Delta value={current.boosters - previous.boosters} asMoney /> : undefined} numeric />
        <StatTile
          label="Enthusiasm"
          value={average}
          sub={
            averageChange !== null ? (
              <>
                <Delta value={averageChange} />
                {current ? ` after ${current.year}` : ''}
              </>
            ) : undefined
          }
          numeric
        />
        <StatTile label="Capacity" value={formatMoney(capacity)} sub={capacity > gave ? `${formatMoney(capacity - gave)} untapped` : undefined} numeric />
        <StatTile
          label="Boosters"
          value={boosters.length}
          sub={
            joined.length > 0 || departed.length > 0 ? (
              <>
                {joined.length > 0 && <span className="good">{joined.length} new</span>}
                {joined.length > 0 && departed.length > 0 && ' · '}
                {departed.length > 0 && <span className="bad">{departed.length} left</span>}
              </>
            ) : undefined
          }
          numeric
        />
      </TileGrid>
      {(met.length > 0 || joined.length > 0 || departed.length > 0) && (
        <ul className="booster-moves">
          {met.map((b) => (
            <Move key={`m${b.id}`} kind="Wish met" name={<BoosterName b={b} />}>
              {b.met}
            </Move>
          ))}
          {joined.map((b) => (
            <Move key={`j${b.id}`} kind="Joined" name={<BoosterName b={b} />}>
              {b.background} · Up to {formatMoney(b.capacity)} a year
            </Move>
          ))}
          {departed.map((b) => (
            <Move key={`l${b.id}`} kind="Left" name={<BoosterName b={b} />}>
              Enthusiasm {b.enthusiasm} · Gave {formatMoney(b.last_gift)}
            </Move>
          ))}
        </ul>
      )}
      {boosters.length > 0 && <DataTable compact columns={COLUMNS} rows={boosters} rowKey={(b) => b.id} />}
    </Section>
  );
}
