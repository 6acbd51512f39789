// The columns of the roster table, shared by every table of rostered players.
import type { RosterPlayer } from '../../api/index.ts';
import { RATING_KEYS, RATING_LABELS, RATING_SHORT_LABELS } from '../../kit/labels.ts';
import { formatHeight, GradeBadge, PositionTag, Rating, type Column } from '../../kit/index.ts';
import { PlayerLink } from './PlayerLink.tsx';
import { ROSTER_SORTS } from './roster-model.ts';

const ratingColumns: Column<RosterPlayer>[] = RATING_KEYS.map((key, i) => ({
  key,
  label: RATING_SHORT_LABELS[i]!,
  title: RATING_LABELS[key],
  align: 'right',
  render: (p) => <Rating value={p.ratings[i] ?? null} />,
  sort: (p) => p.ratings[i] ?? null,
}));

export const ROSTER_COLUMNS: Column<RosterPlayer>[] = [
  {
    key: 'pos',
    label: 'Pos',
    width: 48,
    render: (p) => <PositionTag pos={p.position} quiet />,
    sort: ROSTER_SORTS.pos,
  },
  {
    key: 'name',
    label: 'Name',
    render: (p) => (
      <div className="cell-name">
        <strong className="name">
          <PlayerLink id={p.id}>
            {p.first_name} {p.last_name}
          </PlayerLink>
        </strong>
        <span className="sub">{[p.hometown, p.home_state].filter(Boolean).join(', ')}</span>
      </div>
    ),
    sort: ROSTER_SORTS.name,
  },
  {
    key: 'yr',
    label: 'Yr',
    render: (p) => <span className="muted">{p.class}</span>,
    sort: ROSTER_SORTS.yr,
  },
  {
    key: 'ht',
    label: 'Ht',
    hide: 1,
    render: (p) => <span className="muted num">{formatHeight(p.height)}</span>,
    sort: ROSTER_SORTS.ht,
  },
  {
    key: 'ovr',
    label: 'OVR',
    align: 'right',
    render: (p) => <Rating value={p.ovr} />,
    sort: ROSTER_SORTS.ovr,
  },
  {
    key: 'pot',
    label: 'Pot',
    title: 'Potential',
    align: 'center',
    render: (p) => (
      <span title="Potential">
        <GradeBadge grade={p.potential} />
      </span>
    ),
    sort: ROSTER_SORTS.pot,
  },
  ...ratingColumns,
];
