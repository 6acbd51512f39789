// The roles board: every player of the rotation with the ratings roles lean on, his role and
// shot freedom, and what the projection gives him against the staff's style.
import type { Freedom, PlayerRole, Real, Role, StrategyPlayer, StrategyProjection } from '../../api/index.ts';
import {
  displayRating,
  formatHeight,
  RATING_KEYS,
  RATING_LABELS,
  RATING_SHORT_LABELS,
  ratingBand,
  SegmentedControl,
  Select,
} from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { FREEDOM_CHOICES, ROLE_CHOICES, roleChanged, roleSlot, signedDifference } from './strategy-model.ts';

// Handle, Passing, Three, Mid-range, Finishing, Post.
const ROLE_RATINGS = [5, 6, 3, 2, 0, 1] as const;
const NO_ROLE: PlayerRole = { player_id: 0, role: 'auto', freedom: 'normal' };

export interface StrategyRolesProps {
  players: readonly StrategyPlayer[];
  roles: readonly PlayerRole[];
  projection: StrategyProjection | null;
  stale: boolean;
  onRole: (id: number, role: Role) => void;
  onFreedom: (id: number, freedom: Freedom) => void;
}

export function StrategyRoles({ players, roles, projection, stale, onRole, onFreedom }: StrategyRolesProps) {
  const mine = new Map(projection?.yours.players.map((p) => [p.player_id, p]) ?? []);
  const staff = new Map(projection?.staff.players.map((p) => [p.player_id, p]) ?? []);
  return (
    <section className="strategy-card roles-card">
      <div className="section-head">
        <span className="eyebrow">Roles</span>
      </div>
      <div className="roles-wrap">
        <table className="roles-table">
          <thead>
            <tr>
              <th className="roles-slot" />
              <th className="roles-name">Player</th>
              <th className="roles-min num">Min</th>
              {ROLE_RATINGS.map((r) => (
                <th key={r} className="roles-rating" title={RATING_LABELS[RATING_KEYS[r]]}>
                  {RATING_SHORT_LABELS[r]}
                </th>
              ))}
              <th>Role</th>
              <th>Shots</th>
              <th className="num" title="Projected points per game, against the staff's style">
                PPG
              </th>
              <th className="num" title="Projected shots per game, against the staff's style">
                FGA
              </th>
            </tr>
          </thead>
          <tbody>
            {players.map((p, i) => {
              const role = roles.find((r) => r.player_id === p.player_id) ?? NO_ROLE;
              const cls = [p.minutes <= 0 ? 'out' : '', roleChanged(role) ? 'changed' : ''].filter(Boolean).join(' ');
              const yours = mine.get(p.player_id);
              const theirs = staff.get(p.player_id);
              return (
                <tr key={p.player_id} className={cls || undefined}>
                  <td className="roles-slot faint">{roleSlot(p, i)}</td>
                  <td className="roles-name">
                    <PlayerLink id={p.player_id}>{p.name}</PlayerLink>
                    <span className="roles-meta faint">
                      {p.slot && p.slot !== p.listed ? `Listed ${p.listed}` : p.listed} · {formatHeight(p.height)}
                    </span>
                  </td>
                  <td className="roles-min num">{p.minutes}</td>
                  {ROLE_RATINGS.map((r) => (
                    <td key={r} className="roles-rating">
                      <span className={`rating ${ratingBand(p.ratings[r] ?? 0)}`}>{displayRating(p.ratings[r] ?? 0)}</span>
                    </td>
                  ))}
                  <td>
                    <Select<Role>
                      value={role.role}
                      options={ROLE_CHOICES}
                      onChange={(v) => onRole(p.player_id, v)}
                      label={`${p.name} role`}
                      search={false}
                      compact
                    />
                  </td>
                  <td>
                    <SegmentedControl<Freedom>
                      size="sm"
                      label={`${p.name} shot freedom`}
                      value={role.freedom}
                      onChange={(v) => onFreedom(p.player_id, v)}
                      options={FREEDOM_CHOICES}
                    />
                  </td>
                  <Projected value={yours?.ppg} staff={theirs?.ppg} stale={stale} shown={projection !== null} />
                  <Projected value={yours?.fga} staff={theirs?.fga} stale={stale} shown={projection !== null} />
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
    </section>
  );
}

function Projected({ value, staff, stale, shown }: { value: Real | undefined; staff: Real | undefined; stale: boolean; shown: boolean }) {
  if (!shown || value === null || value === undefined) return <td className="num roles-proj faint">{'\u2014'}</td>;
  const diff = staff === null || staff === undefined ? null : signedDifference('per', value - staff);
  return (
    <td className={stale ? 'num roles-proj stale' : 'num roles-proj'}>
      {value.toFixed(1)}
      {diff !== null && diff !== '0' && <span className={`roles-diff ${value > staff! ? 'good' : 'muted'}`}>{diff}</span>}
    </td>
  );
}
