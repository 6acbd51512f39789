// The athletic director's mandate, the job-security meter and the skill-point spender: the
// pieces the home, career and evaluation views place.
import { useEffect, useState } from 'react';

import { commandClient, type SkillSplit } from '../api/index.ts';
import { Button, ErrorLine, formatOrdinal, useAction, useViewData } from '../kit/index.ts';
import {
  effectLine,
  firingLine,
  goalLong,
  PACE_LABELS,
  pointsLine,
  SECURITY_LABELS,
  SECURITY_ZONES,
  SKILLS,
  type CoachSkillsView,
  type Tone,
} from './mandate-labels.ts';

const toneClass = (tone: Tone) => tone;

export function MandateCard({ version }: { version: number }) {
  // A coach without a mandate, or a failed read, shows no card.
  const { data: mandate, error } = useViewData(commandClient.mandate, [version]);
  if (!mandate || error !== undefined) return null;
  const pace = mandate.net !== null && mandate.pace !== null ? mandate.pace : null;
  const [status, statusTone] = SECURITY_LABELS[mandate.status];
  return (
    <section className={pace ? 'card mandate' : 'card mandate two'} aria-label="Mandate">
      <div className="mandate-goal goal">
        <span className="eyebrow">Mandate</span>
        <b>{goalLong(mandate.goal)}</b>
        {mandate.goal.kind !== 'net' && <span className="faint">NET top {mandate.goal.net}</span>}
      </div>
      {pace && mandate.net !== null && (
        <div className="mandate-pace">
          <span className="eyebrow">Now</span>
          <b>NET {formatOrdinal(mandate.net)}</b>
          <span className={toneClass(PACE_LABELS[pace][1])}>{PACE_LABELS[pace][0]}</span>
        </div>
      )}
      <div className="mandate-security">
        <span className="eyebrow">Job security</span>
        <span>
          <b className={toneClass(statusTone)}>{status}</b> <span className="faint num">{mandate.security}</span>
        </span>
        <span className="faint">{firingLine(mandate)}</span>
      </div>
    </section>
  );
}

export function SecurityMeter({ value, before }: { value: number; before?: number }) {
  const pct = (v: number) => `${Math.min(100, Math.max(0, v))}%`;
  return (
    <div className="security-meter" role="meter" aria-label="Job security" aria-valuemin={0} aria-valuemax={100} aria-valuenow={value}>
      <div className="security-track">
        {SECURITY_ZONES.map((z, i) => {
          const end = SECURITY_ZONES[i + 1]?.from ?? 100;
          return (
            <span key={z.status} className={`security-zone zone-${z.status}`} style={{ left: pct(z.from), width: pct(end - z.from) }}>
              {SECURITY_LABELS[z.status][0]}
            </span>
          );
        })}
        {before !== undefined && before !== value && <span className="security-mark earlier was" style={{ left: pct(before) }} />}
        <span className="security-mark" style={{ left: pct(value) }} />
      </div>
    </div>
  );
}

const ZERO: SkillSplit = [0, 0, 0];

export function CoachPoints({ coach, onSpent }: { coach: CoachSkillsView; onSpent: (coach: CoachSkillsView) => void }) {
  const current: SkillSplit = [coach.recruiting, coach.scouting, coach.development];
  const [added, setAdded] = useState<SkillSplit>(ZERO);
  const key = current.join(',');
  const next: SkillSplit = [current[0] + added[0], current[1] + added[1], current[2] + added[2]];
  const at = (split: SkillSplit, i: number) => split[i] ?? 0;
  const nextKey = next.join(',');

  useEffect(() => setAdded(ZERO), [key, coach.points]);
  const nowEffects = useViewData(() => commandClient.coachEffects(current), [key]);
  const thenEffects = useViewData(() => commandClient.coachEffects(next), [nextKey]);
  const now = nowEffects.data;
  const then = thenEffects.data;
  const action = useAction();
  const error = action.error ?? nowEffects.error ?? thenEffects.error;

  const used = added[0] + added[1] + added[2];
  const left = coach.points - used;
  const change = (i: number, by: number) =>
    setAdded((a) => a.map((v, j) => (j === i ? v + by : v)) as unknown as SkillSplit);
  const place = async () => {
    const spent = await action.run(() => commandClient.spendCoachPoints(added));
    if (spent) onSpent(spent);
  };

  return (
    <section className="coach-points" aria-label="Skill points">
      {SKILLS.map((s, i) => {
        const value = at(next, i);
        const plus = at(added, i);
        return (
          <div key={s.key} className="coach-rating">
            <div className="coach-rating-head">
              <span className="eyebrow">{s.label}</span>
              <b className="num">{value}</b>
              {plus > 0 && <span className="good num">+{plus}</span>}
            </div>
            <div className="coach-rating-bar" role="meter" aria-label={s.label} aria-valuemin={0} aria-valuemax={99} aria-valuenow={value}>
              <span className="base" style={{ width: `${(at(current, i) / 99) * 100}%` }} />
              <span className="added" style={{ width: `${(plus / 99) * 100}%` }} />
            </div>
            {coach.points > 0 && (
              <span className="coach-rating-steps">
                <Button size="sm" variant="quiet" aria-label={`Less ${s.label}`} disabled={plus <= 0} onClick={() => change(i, -1)}>
                  −
                </Button>
                <Button size="sm" variant="quiet" aria-label={`More ${s.label}`} disabled={left <= 0 || value >= 99} onClick={() => change(i, 1)}>
                  +
                </Button>
              </span>
            )}
            <span className="coach-rating-effect">
              {now && then
                ? effectLine(s.key, now, then).map((p, k) => (
                    <span key={k} className={p.up ? 'good' : p.faint ? 'faint' : undefined}>
                      {p.text}
                    </span>
                  ))
                : s.line}
            </span>
          </div>
        );
      })}
      {coach.points > 0 && (
        <div className="coach-points-foot">
          <span>{pointsLine(left, 'to place')}</span>
          <Button size="sm" variant="primary" disabled={used === 0} busy={action.busy} onClick={() => void place()}>
            Place {used} {used === 1 ? 'Point' : 'Points'}
          </Button>
        </div>
      )}
      <ErrorLine error={error} />
    </section>
  );
}
