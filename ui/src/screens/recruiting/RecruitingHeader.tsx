// The recruiting page's header: the week's budget (pitches per coach, scouts, open spots) or,
// on and after Signing Day, the class as it fills; the primer's "?" and "CPU Finish Week".
import type { ReactNode } from 'react';

import type { RecruitingState } from '../../api/index.ts';
import { Button, PageHeader } from '../../kit/index.ts';
import { budgetLeft, coachLeft, coachOrder, isPitchingWeek, SIGNING_WEEK } from './recruiting-model.ts';

function BudgetItem({ label, value, of, pips, spent }: { label: string; value: number; of?: number; pips?: ReactNode; spent?: boolean }) {
  return (
    <div className={spent ? 'budget-item spent' : 'budget-item'}>
      <span className="eyebrow">{label}</span>
      <span className="budget-value num">
        <b>{value}</b>
        {of !== undefined && <span className="faint"> / {of}</span>}
      </span>
      {pips}
    </div>
  );
}

const pipGroup = (left: number, max: number, title?: string, key?: number) => (
  <span key={key} className="pip-group" title={title}>
    {Array.from({ length: max }, (_, i) => (
      <span key={i} className={i < left ? 'pip on' : 'pip'} />
    ))}
  </span>
);

export function RecruitingHeader({
  eyebrow,
  actions,
  week,
  state,
  busy,
  onPrimer,
  onFinishWeek,
}: {
  eyebrow: string;
  actions: ReactNode;
  week: number;
  state: RecruitingState | undefined;
  busy: boolean;
  onPrimer: () => void;
  onFinishWeek: () => void;
}) {
  const left = state ? budgetLeft(state) : null;
  const primerLabel = week === SIGNING_WEEK ? 'How Signing Day works' : 'How recruiting works';
  return (
    <PageHeader eyebrow={eyebrow} title={week === SIGNING_WEEK ? 'Signing Day' : 'Recruiting'}>
      {state && left && (
        <div className="budget-items">
          {isPitchingWeek(week) ? (
            <>
              <BudgetItem
                label="Pitches left"
                value={left.pitches}
                of={left.pitchesMax}
                spent={left.pitches === 0}
                pips={<span className="pip-groups">{coachOrder(state.coaches).map((c) => pipGroup(coachLeft(c), c.max, `${c.name}: ${coachLeft(c)}/${c.max}`, c.coach_id))}</span>}
              />
              <BudgetItem label="Scouts left" value={left.scouts} of={state.scouts_max} spent={left.scouts === 0} pips={pipGroup(left.scouts, state.scouts_max)} />
              <BudgetItem label="Open spots" value={state.open_slots} />
            </>
          ) : (
            <>
              <BudgetItem label="Signed" value={state.signed} of={state.signed + state.open_slots} />
              <BudgetItem label="Spots left" value={state.open_slots} />
            </>
          )}
        </div>
      )}
      {week <= SIGNING_WEEK && (
        <Button variant="quiet" aria-label={primerLabel} title={primerLabel} onClick={onPrimer}>
          ?
        </Button>
      )}
      {isPitchingWeek(week) && (
        <Button disabled={busy || !left || (left.pitches === 0 && left.scouts === 0)} onClick={onFinishWeek}>
          CPU Finish Week
        </Button>
      )}
      {actions}
    </PageHeader>
  );
}
