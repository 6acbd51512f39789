// The pieces around the hometown map: the summary tiles, the list of the states that send the
// most players, and the map beside that list with the state in focus.
import { useState, type ReactNode } from 'react';

import type { HometownMap as HometownData, HometownPlayer } from '../../api/index.ts';
import { StatTile, TileGrid } from '../../kit/index.ts';
import { plural } from './coach-career.ts';
import { HometownMap, type HometownMapProps } from './HometownMap.tsx';
import { hometownSummary, stateCounts } from './hometown-model.ts';

export function HometownSummary({ data, players, lead }: { data: HometownData; players: readonly HometownPlayer[]; lead?: ReactNode }) {
  const s = hometownSummary(data, players);
  return (
    <TileGrid columns={4}>
      {lead ?? <StatTile label="Players" value={s.players} sub={plural(s.states, 'state')} numeric />}
      <StatTile label="In-state" value={s.inState.share} sub={`${s.inState.count} from ${s.inState.state}`} numeric />
      <StatTile label="Within 250 mi" value={s.near.share} sub={plural(s.near.count, 'player')} numeric />
      <StatTile label="Median distance" value={s.median} sub={`Farthest ${s.farthest}`} numeric />
    </TileGrid>
  );
}

export function StateList({
  players,
  limit = 12,
  focus,
  onFocus,
}: {
  players: readonly HometownPlayer[];
  limit?: number;
  focus: string | null;
  onFocus?: ((state: string | null) => void) | null;
}) {
  const states = stateCounts(players).slice(0, limit);
  const top = states[0]?.count ?? 1;
  return (
    <ol className="hm-states" aria-label="Home states">
      {states.map((s) => (
        <li key={s.state}>
          <button
            type="button"
            className="hm-state"
            aria-pressed={s.state === focus}
            disabled={!onFocus}
            onClick={() => onFocus?.(s.state === focus ? null : s.state)}
          >
            <span className="hm-state-code">{s.state}</span>
            <span className="hm-state-bar">
              <span style={{ width: `${(s.count / top) * 100}%` }} />
            </span>
            <span className="num">{s.count}</span>
          </button>
        </li>
      ))}
    </ol>
  );
}

export interface HometownLayoutProps extends Omit<HometownMapProps, 'focus'> {
  stateLimit?: number;
}

export function HometownLayout({ data, players, selectedId, onSelect, school, showYears, stateLimit }: HometownLayoutProps) {
  const [chosen, setChosen] = useState<string | null>(null);
  // A focus lasts only while some shown player is from that state.
  const focus = chosen !== null && players.some((p) => p.home_state === chosen) ? chosen : null;
  return (
    <div className="hm-layout">
      <HometownMap data={data} players={players} selectedId={selectedId} onSelect={onSelect} school={school} showYears={showYears} focus={focus} />
      <StateList players={players} limit={stateLimit} focus={focus} onFocus={setChosen} />
    </div>
  );
}
