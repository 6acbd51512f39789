// The program at a glance: its record with the point differential of every game, its NET path
// and its mandate.
import type { Mandate, ScheduleGame } from '../../api/index.ts';
import { formatOrdinal, formatSigned } from '../../kit/index.ts';
import { firingLine, goalShort, PACE_LABELS, SECURITY_LABELS } from '../../shell/mandate-labels.ts';
import { diffBars, formOf, mandateFill, sparkline } from './home-model.ts';

export function RecordTile({ record, games }: { record: string; games: readonly ScheduleGame[] }) {
  const form = formOf(games);
  const { bars, total } = diffBars(games);
  return (
    <div className="stat home-tile" data-tile="Record">
      <span className="label">Record</span>
      <span className="value num">{record}</span>
      {form && (
        <span className="sub">
          {form.last}
          <span className={form.streak > 0 ? 'good' : 'bad'}>{form.streak > 0 ? ` · W${form.streak}` : ` · L${-form.streak}`}</span>
        </span>
      )}
      {bars.length > 0 && (
        <>
          <div className="diff-chart" role="img" aria-label={`Point differential by game, ${formatSigned(total)} overall`}>
            {bars.map((b, i) => (
              <span key={i} className="diff-slot" title={b.title}>
                <span className={b.up ? 'diff-col up' : 'diff-col down'} style={{ height: `${b.height / 2}%` }} />
              </span>
            ))}
          </div>
          <span className="sub">
            Point differential <span className={total > 0 ? 'good num' : total < 0 ? 'bad num' : 'num'}>{formatSigned(total)}</span>
          </span>
        </>
      )}
    </div>
  );
}

export function NetTile({ rank, move, path }: { rank: number | null; move: number; path: readonly number[] }) {
  const points = sparkline(path);
  const tone = move > 0 ? 'good' : move < 0 ? 'bad' : 'muted';
  const last = points[points.length - 1];
  return (
    <div className="stat home-tile" data-tile="NET">
      <span className="label">NET</span>
      <span className="value num">{rank ?? '—'}</span>
      {move !== 0 && <span className={`sub ${tone}`}>{move > 0 ? `▲${move} this week` : `▼${-move} this week`}</span>}
      {last && (
        <svg className={`net-spark ${tone}`} width={120} height={44} viewBox="0 0 120 44" role="img" aria-label={`NET by week: ${path.join(', ')}`}>
          {points.length > 1 && <polyline points={points.map(([x, y]) => `${x},${y}`).join(' ')} fill="none" strokeWidth={2} />}
          <circle cx={last[0]} cy={last[1]} r={3.5} />
        </svg>
      )}
    </div>
  );
}

export function MandateTile({ mandate, programs }: { mandate: Mandate; programs: number }) {
  const target = mandate.goal.net;
  const pace = mandate.pace ? PACE_LABELS[mandate.pace] : null;
  const [status, statusTone] = SECURITY_LABELS[mandate.status];
  return (
    <div className="stat home-tile" data-tile="Mandate">
      <span className="label">Mandate · {goalShort(mandate.goal)}</span>
      <span className={pace?.[1] ? `value ${pace[1]}` : 'value'}>{pace ? pace[0] : `NET top ${target}`}</span>
      <span className="sub">{mandate.net === null ? `Needs NET top ${target}` : `NET ${formatOrdinal(mandate.net)} · needs top ${target}`}</span>
      <div className="mandate-track" role="img" aria-label={`NET ${mandate.net ?? 'unranked'}, target top ${target}`}>
        <span className="mandate-fill" style={{ width: `${mandateFill(mandate.net, programs)}%` }} />
        <span className="mandate-goal-mark" style={{ left: `${mandateFill(target, programs)}%` }} />
      </div>
      <span className="sub">
        Job security <b className={statusTone}>{status}</b> <span className="num">{mandate.security}</span> · {firingLine(mandate)}
      </span>
    </div>
  );
}
