// The report's summary over the whole roster, and the program's own multipliers beneath it.
import type { DevelopmentReport, DevelopmentReportRow } from '../../api/index.ts';
import { StatTile, TileGrid } from '../../kit/index.ts';
import { programTiles, summaryTiles } from './development-report.ts';
import { PlayerLink } from './PlayerLink.tsx';

export function DevelopmentTiles({ players, program }: { players: readonly DevelopmentReportRow[]; program: DevelopmentReport['program'] }) {
  const tiles = summaryTiles(players);
  return (
    <div className="dev-tiles">
      <TileGrid columns={tiles.length}>
        {tiles.map((t) => (
          <StatTile
            key={t.label}
            label={t.label}
            value={t.value}
            numeric
            sub={t.player ? <PlayerLink id={t.player.id}>{t.player.name}</PlayerLink> : t.sub}
          />
        ))}
      </TileGrid>
      {program && (
        <TileGrid columns={4} dense>
          {programTiles(program).map((t) => (
            <StatTile key={t.label} label={t.label} value={t.value} tone={t.tone} numeric />
          ))}
        </TileGrid>
      )}
    </div>
  );
}
