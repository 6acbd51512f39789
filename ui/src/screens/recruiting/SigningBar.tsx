// Signing Day's bar over the lists: how many pick the user first, the roster spots the picks
// would fill, and the one button that signs the picks and passes on the rest.
import type { RecruitingState, RecruitRow } from '../../api/index.ts';
import { Button, Meter } from '../../kit/index.ts';
import { signingBar, spotsOpenText } from './signing-model.ts';

export function SigningBar({
  state,
  leads,
  picks,
  onPicks,
  busy,
  onSign,
}: {
  state: RecruitingState;
  leads: readonly RecruitRow[];
  picks: ReadonlySet<number>;
  onPicks: (p: ReadonlySet<number>) => void;
  busy: boolean;
  onSign: () => void;
}) {
  const picked = leads.filter((r) => picks.has(r.id)).length;
  const bar = signingBar(state, leads.length, picked);
  const recommended = new Set(state.recommended_signings);
  const same = picks.size === recommended.size && [...picks].every((id) => recommended.has(id));
  return (
    <section className="sign-wave-head">
      <div className="sign-wave-title">
        <span className="eyebrow">{bar.eyebrow}</span>
        <h2>{bar.heading}</h2>
      </div>
      <div className="sign-wave-meter">
        <Meter label="Roster spots" value={bar.meter.value + (bar.over ? picked - state.open_slots : 0)} max={bar.meter.max} ticks />
        {bar.over && <p className="error">{spotsOpenText(state.open_slots)}</p>}
      </div>
      <div className="sign-wave-actions">
        {leads.length > 0 && (
          <>
            <Button disabled={busy || same} onClick={() => onPicks(new Set(state.recommended_signings))}>
              Suggested
            </Button>
            <Button disabled={busy || picks.size === 0} onClick={() => onPicks(new Set())}>
              Clear
            </Button>
          </>
        )}
        <Button variant="primary" disabled={busy || bar.over} busy={busy} onClick={onSign}>
          {bar.button}
        </Button>
      </div>
    </section>
  );
}
