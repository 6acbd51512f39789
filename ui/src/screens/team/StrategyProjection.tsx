// The projection beside the plan: the season the analysts see for the working plan against the
// staff's style, as three headline tiles and a table by group, with this season's real figures.
import type { Figure, Projection, StrategyProjection } from '../../api/index.ts';
import { Button, DetailPane, formatStat, Section } from '../../kit/index.ts';
import { differenceTone, signedDifference } from './strategy-model.ts';

const HEADLINE = ['win', 'margin', 'net'] as const;
const GROUPS: readonly [Figure['group'], string][] = [
  ['season', 'Season'],
  ['offense', 'Offense'],
  ['shots', 'Shot profile'],
  ['defense', 'Defense'],
];
// Figures whose direction is no verdict: more or less of them is a style, not a gain.
const UNTONED = new Set(['pace', 'three_rate']);

const valueText = (f: Figure): string => {
  if (f.value === null) return '\u2014';
  return f.key === 'margin' ? signedDifference(f.kind, f.value) : formatStat(f.kind, f.value);
};

export interface StrategyProjectionPanelProps {
  projection: StrategyProjection | null;
  actual: Projection | null;
  stale: boolean;
  left: number;
  busy: boolean;
  onRecalculate: () => void;
}

export function StrategyProjectionPanel({ projection, actual, stale, left, busy, onRecalculate }: StrategyProjectionPanelProps) {
  const yours = projection?.yours ?? null;
  const staffBy = new Map(projection?.staff.figures.map((f) => [f.key, f]) ?? []);
  const actualBy = new Map(actual?.figures.map((f) => [f.key, f]) ?? []);
  const season = actual !== null && actual.games > 0;
  const diff = (f: Figure): number | null => {
    const s = staffBy.get(f.key)?.value;
    return f.value === null || s === null || s === undefined ? null : f.value - s;
  };

  return (
    <DetailPane>
      <div className={stale ? 'proj-panel stale' : 'proj-panel'}>
        <Section
          label="Projection"
          actions={
            <Button size="sm" busy={busy} disabled={left <= 0} title={`${left} left this season`} onClick={onRecalculate}>
              Recalculate · {left}
            </Button>
          }
        >
          <p className="proj-line muted">
            {yours ? "What your analysts project, against the staff's style." : 'Not run yet.'}
            {stale && ' Settings changed since.'}
          </p>
          {yours && (
            <div className="proj-tiles">
              {HEADLINE.map((key) => {
                const f = yours.figures.find((x) => x.key === key);
                if (!f) return null;
                const d = diff(f);
                const text = d === null ? '' : signedDifference(f.kind, d);
                const tone = d === null ? 'even' : differenceTone(f, d);
                return (
                  <div key={key} className="proj-tile">
                    <span className="proj-label" title={f.title}>
                      {f.label}
                    </span>
                    <span className="proj-value num">{valueText(f)}</span>
                    <span className={`proj-diff num ${tone === 'even' ? 'faint' : tone}`}>{text === '0' ? 'Even' : text}</span>
                  </div>
                );
              })}
            </div>
          )}
          {yours && (
            <table className="proj-table">
              <thead>
                <tr>
                  <th />
                  <th className="num">Yours</th>
                  <th className="num">vs Staff</th>
                  {season && (
                    <th className="num" title={`This season, ${actual.games} games`}>
                      Season
                    </th>
                  )}
                </tr>
              </thead>
              {GROUPS.map(([group, title]) => {
                const rows = yours.figures.filter((f) => f.group === group && !(HEADLINE as readonly string[]).includes(f.key));
                if (rows.length === 0) return null;
                return (
                  <tbody key={group}>
                    <tr className="proj-group">
                      <th colSpan={season ? 4 : 3}>{title}</th>
                    </tr>
                    {rows.map((f) => {
                      const d = diff(f);
                      const text = d === null ? '' : signedDifference(f.kind, d);
                      const tone = d === null || group === 'shots' || UNTONED.has(f.key) ? 'even' : differenceTone(f, d);
                      const real = actualBy.get(f.key);
                      return (
                        <tr key={f.key}>
                          <th title={f.title}>{f.label}</th>
                          <td className="num">{valueText(f)}</td>
                          <td className={`num ${tone === 'even' ? '' : tone}`}>{text === '0' ? '\u2013' : text}</td>
                          {season && <td className="num faint">{real && real.value !== null ? formatStat(real.kind, real.value) : '\u2014'}</td>}
                        </tr>
                      );
                    })}
                  </tbody>
                );
              })}
            </table>
          )}
        </Section>
      </div>
    </DetailPane>
  );
}
