// A player's overall rating at the end of each season he played, as bars by year. One season
// is not a history, and a failed request simply leaves the section out.
import { commandClient } from '../../api/index.ts';
import { OvrChart, Section, useViewData } from '../../kit/index.ts';

export function OvrBySeason({ playerId, version }: { playerId: number; version: number }) {
  // The answer carries its player so another player's bars never show while his own load.
  const history = useViewData(
    () => commandClient.playerHistory(playerId).then((points) => ({ playerId, points })),
    [playerId, version],
  );
  const points = history.error === undefined && history.data?.playerId === playerId ? history.data.points : [];
  if (points.length < 2) return null;
  return (
    <Section label="OVR by season">
      <OvrChart points={points.map((p) => ({ label: String(p.year), value: p.ovr }))} />
    </Section>
  );
}
