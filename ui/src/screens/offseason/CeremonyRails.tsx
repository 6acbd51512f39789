// Beside the stage: the sixteen steps on two rails, each with its winner once announced, and the
// honours the user's program has collected so far.
import type { AwardCeremony } from '../../api/history.ts';
import { Section } from '../../kit/index.ts';
import { coachHonour, coachStage, honourCounts, honourLabel, playerStage, programHonours, type CeremonyStep } from './ceremony-model.ts';

function winnerOf(ceremony: AwardCeremony, step: CeremonyStep): { name: string; program: number } | null {
  const w = step.shape === 'coach' ? coachStage(ceremony, step.conferenceId).winner : step.shape === 'individual' ? playerStage(ceremony, step).winner : null;
  return w ? { name: w.name, program: w.program_id } : null;
}

function Rail({
  title,
  steps,
  ceremony,
  at,
  revealed,
  programId,
  onJump,
}: {
  title: string;
  steps: readonly CeremonyStep[];
  ceremony: AwardCeremony;
  at: number;
  revealed: ReadonlySet<string>;
  programId: number;
  onJump: (index: number) => void;
}) {
  return (
    <div className="ceremony-rail">
      <span className="eyebrow">{title}</span>
      <ol>
        {steps.map((s) => {
          const shown = revealed.has(s.key);
          const winner = shown ? winnerOf(ceremony, s) : null;
          let result = <span className="faint">—</span>;
          if (shown && s.shape === 'team') result = <span className="good">✓</span>;
          else if (winner) result = <span className={winner.program === programId ? 'ceremony-mine' : undefined}>{winner.name}</span>;
          return (
            <li key={s.key}>
              <button type="button" className="ceremony-step" aria-current={s.index === at ? 'step' : undefined} onClick={() => onJump(s.index)}>
                <span className="ceremony-step-label">{s.label}</span>
                <span className="ceremony-step-result">{result}</span>
              </button>
            </li>
          );
        })}
      </ol>
    </div>
  );
}

export function CeremonyRails({
  ceremony,
  steps,
  at,
  revealed,
  programId,
  conference,
  onJump,
}: {
  ceremony: AwardCeremony;
  steps: readonly CeremonyStep[];
  at: number;
  revealed: ReadonlySet<string>;
  programId: number;
  conference: string;
  onJump: (index: number) => void;
}) {
  const honours = programHonours(ceremony, programId, revealed);
  const lines = [
    ...honours.coach.map((c) => `${c.name} · ${coachHonour(c)}`),
    ...honours.players.map((p) => `${p.player.name}: ${p.honours.map((h) => honourLabel(h, conference)).join(' · ')}`),
  ];
  const rail = { ceremony, at, revealed, programId, onJump };
  return (
    <aside className="ceremony-side">
      <Rail title="National" steps={steps.slice(0, 8)} {...rail} />
      <Rail title={conference} steps={steps.slice(8)} {...rail} />
      <Section label="Your honors" count={honourCounts(honours).honors}>
        {lines.length === 0 ? (
          <span className="faint">None yet</span>
        ) : (
          <ul className="ceremony-honours">
            {lines.map((l) => (
              <li key={l}>{l}</li>
            ))}
          </ul>
        )}
      </Section>
    </aside>
  );
}
