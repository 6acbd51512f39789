// The selected player of the development report: who he is, where he ended up, and how each
// factor moved him there.
import type { DevelopmentReportRow, GrowthBreakdown, RosterView } from '../../api/index.ts';
import {
  DetailPane,
  displayRating,
  EmptyState,
  GradeBadge,
  PositionTag,
  RosterPortrait,
  Section,
  StatTile,
  TileGrid,
  WaterfallChart,
  ageStep,
} from '../../kit/index.ts';
import { className, formulaParts, waterfall } from './development-report.ts';
import { DevelopmentRatingChanges } from './DevelopmentRatingChanges.tsx';
import { GainDelta } from './DevelopmentTable.tsx';
import { OvrBySeason } from './OvrBySeason.tsx';
import { PlayerLink } from './PlayerLink.tsx';

function HowHeGotThere({ row, factors }: { row: DevelopmentReportRow; factors: GrowthBreakdown }) {
  const chart = waterfall(factors);
  return (
    <Section label="How he got there">
      <WaterfallChart steps={chart.steps} total={chart.total} />
      <p className="dev-formula">
        {formulaParts(row, factors).map((part, i) => (part.bold ? <b key={i}>{part.text}</b> : <span key={i}>{part.text}</span>))}
      </p>
    </Section>
  );
}

export function DevelopmentDetail({ row, roster, version }: { row: DevelopmentReportRow | null; roster: RosterView; version: number }) {
  if (!row) {
    return (
      <DetailPane>
        <EmptyState title="No growth recorded" />
      </DetailPane>
    );
  }
  return (
    <DetailPane>
      <div className="dev-head">
        <RosterPortrait roster={roster} id={row.player_id} size={92} year={ageStep(row.class)} />
        <div className="dev-who">
          <span className="dev-tags">
            <PositionTag pos={row.position} />
            <span className="muted">{className(row.class)}</span>
          </span>
          <span className="dev-name">
            <PlayerLink id={row.player_id}>{row.name}</PlayerLink>
          </span>
        </div>
      </div>
      <TileGrid columns={3}>
        <StatTile label="OVR" value={displayRating(row.ovr_after)} rating={row.ovr_after} sub={`From ${displayRating(row.ovr_before)}`} numeric />
        <StatTile label="Gain" value={<GainDelta row={row} />} numeric />
        <StatTile
          label="Potential"
          value={<GradeBadge grade={row.potential} />}
          sub={row.expected === null ? undefined : `Avg +${row.expected.toFixed(1)}`}
        />
      </TileGrid>
      {row.factors && <HowHeGotThere row={row} factors={row.factors} />}
      <DevelopmentRatingChanges row={row} />
      <OvrBySeason playerId={row.player_id} version={version} />
    </DetailPane>
  );
}
