// The year's awards as a ceremony: one award at a time, finalists first and then the winner,
// the national awards before the user's conference; then a summary of his honours and every
// winner. Whether this save's ceremony of the year has been seen is kept in local storage, so
// it plays once and later visits open on the summary.
import { useEffect, useRef, useState } from 'react';

import { commandClient } from '../../api/index.ts';
import type { AwardCeremony } from '../../api/history.ts';
import { Button, Loaded, PageHeader, prefersReducedMotion, useViewData } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { CeremonyRails } from './CeremonyRails.tsx';
import { CeremonyStage } from './CeremonyStage.tsx';
import { CeremonySummary } from './CeremonySummary.tsx';
import { candidateCount, ceremonySteps, conferenceAbbrev, shownKey, STEP_COUNT, stepControls } from './ceremony-model.ts';

const SUMMARY = STEP_COUNT + 1;

function readShown(key: string): boolean {
  try {
    return localStorage.getItem(key) === '1';
  } catch {
    return false;
  }
}

function writeShown(key: string) {
  try {
    localStorage.setItem(key, '1');
  } catch {
    // Storage may be off or full; the ceremony then simply plays again next time.
  }
}

function Ceremony({ ceremony, programId, storeKey }: { ceremony: AwardCeremony; programId: number; storeKey: string }) {
  const steps = ceremonySteps(ceremony.conference_id);
  const everything = () => new Set(steps.map((s) => s.key));
  const [seen] = useState(() => readShown(storeKey));
  const [at, setAt] = useState(seen ? SUMMARY : 1);
  const [revealed, setRevealed] = useState<ReadonlySet<string>>(() => (seen ? everything() : new Set()));
  const [changes, setChanges] = useState(0);
  const primary = useRef<HTMLButtonElement>(null);
  const main = useRef<HTMLDivElement>(null);
  const announced = useRef(false);
  const conference = conferenceAbbrev(ceremony);

  // After each change the primary button takes the focus where it stands (the toolbar stays in
  // view): an announcement brings the winner's card into view, often the fifth card and below the
  // fold; any other change brings back the top of the new stage when it was scrolled past.
  useEffect(() => {
    if (changes === 0) return;
    primary.current?.focus({ preventScroll: true });
    const el = main.current;
    const behavior = prefersReducedMotion() ? 'auto' : 'smooth';
    const winner = announced.current ? el?.querySelector('.award-stage .award-card.winner') : null;
    announced.current = false;
    if (winner) winner.scrollIntoView({ block: 'nearest', behavior });
    else if (el && el.getBoundingClientRect().top < (el.closest('.page-scroll')?.getBoundingClientRect().top ?? 0)) {
      el.scrollIntoView({ block: 'start', behavior });
    }
  }, [changes]);

  const go = (next: number, reveal: ReadonlySet<string>, announce = false) => {
    announced.current = announce;
    setRevealed(reveal);
    setAt(next);
    setChanges((n) => n + 1);
    if (next >= SUMMARY) writeShown(storeKey);
  };
  const step = steps[at - 1];
  const withStep = () => (step ? new Set([...revealed, step.key]) : revealed);

  const toolbar =
    at >= SUMMARY || !step ? (
      <div className="toolbar ceremony-toolbar">
        <Button ref={primary} onClick={() => go(1, new Set())}>
          Replay
        </Button>
      </div>
    ) : (
      (() => {
        const shown = revealed.has(step.key);
        const controls = stepControls(steps, at, candidateCount(ceremony, step), shown);
        return (
          <div className="toolbar ceremony-toolbar">
            <span className="ceremony-progress num">{`${at} of ${STEP_COUNT}`}</span>
            <Button variant="quiet" onClick={() => go(SUMMARY, everything())}>
              Skip to Winners
            </Button>
            <span className="toolbar-end ceremony-go">
              {controls.announce && <Button onClick={() => go(at + 1, withStep())}>Skip</Button>}
              <Button ref={primary} variant="primary" onClick={() => (controls.announce ? go(at, withStep(), true) : go(at + 1, withStep()))}>
                {controls.primary}
              </Button>
            </span>
          </div>
        );
      })()
    );

  return (
    <div className={at >= SUMMARY ? 'ceremony done' : 'ceremony'}>
      <div className="ceremony-main" ref={main}>
        {toolbar}
        {at >= SUMMARY || !step ? (
          <CeremonySummary ceremony={ceremony} programId={programId} conference={conference} />
        ) : (
          <CeremonyStage key={step.key} ceremony={ceremony} step={step} revealed={revealed.has(step.key)} programId={programId} conference={conference} />
        )}
      </div>
      {at < SUMMARY && (
        <CeremonyRails
          ceremony={ceremony}
          steps={steps}
          at={at}
          revealed={revealed}
          programId={programId}
          conference={conference}
          onJump={(i) => {
            setAt(i);
            setChanges((n) => n + 1);
          }}
        />
      )}
    </div>
  );
}

export function AwardsCeremonyPage({ programId, eyebrow, actions, version, game }: ViewProps) {
  const year = game.year;
  const state = useViewData(() => commandClient.awardCeremony(year), [year, version]);
  return (
    <>
      <PageHeader eyebrow={eyebrow} title={`${year} Awards`}>
        {actions}
      </PageHeader>
      <Loaded state={state}>
        {(ceremony) => (
          // Keyed by the save and year: another ceremony starts from its own memory.
          <Ceremony key={shownKey(game.save_id, year)} ceremony={ceremony} programId={programId} storeKey={shownKey(game.save_id, year)} />
        )}
      </Loaded>
    </>
  );
}
