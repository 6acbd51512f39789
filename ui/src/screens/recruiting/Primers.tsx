// The two primers, stepped dialogs that explain recruiting and Signing Day with small live
// illustrations drawn on three real schools of the save.
import { useEffect, useRef, useState, type CSSProperties, type ReactNode } from 'react';

import { commandClient } from '../../api/index.ts';
import { Button, Modal, PositionTag, prefersReducedMotion, SchoolSwatch, Stars, useViewData } from '../../kit/index.ts';
import { LineChain } from './LineChain.tsx';
import {
  BAR_SCALE,
  RECRUITING_STEPS,
  SAMPLE_INTEREST,
  SAMPLE_PITCH,
  SAMPLE_RECRUIT,
  SAMPLE_WEEKS,
  SAMPLE_YOU,
  sampleSchools,
  SIGNING_STEPS,
  type SampleSchool,
} from './primer-content.ts';

function SampleCard() {
  return (
    <div className="primer-recruit">
      <PositionTag pos={SAMPLE_RECRUIT.position} />
      <b>{SAMPLE_RECRUIT.name}</b>
      <Stars count={SAMPLE_RECRUIT.stars} />
    </div>
  );
}

function Bars({ rows }: { rows: { name: string; value: number; you?: boolean; colors?: SampleSchool['colors'] }[] }) {
  const sorted = [...rows].sort((a, b) => b.value - a.value);
  return (
    <ol className="primer-bars stack-list">
      {sorted.map((r, i) => (
        <li key={r.name} className={r.you ? 'tx-primer-row you' : 'tx-primer-row'}>
          <span className="num faint">{i + 1}</span>
          {r.colors ? <SchoolSwatch colors={r.colors} size="sm" /> : <span className="you-dot" />}
          <span className="primer-bar-name">{r.name}</span>
          <span className="primer-bar">
            <span className="tx-primer-bar" style={{ width: `${Math.min(100, (r.value / BAR_SCALE) * 100)}%` }} />
          </span>
          <span className="num">{r.value}</span>
        </li>
      ))}
    </ol>
  );
}

const schoolRows = (schools: readonly SampleSchool[], values: readonly number[], you: number) => [
  ...schools.map((s, i) => ({ name: s.school, value: values[i] ?? 0, colors: s.colors })),
  { name: 'You', value: you, you: true },
];

function PitchDemo({ schools }: { schools: SampleSchool[] }) {
  const [pitched, setPitched] = useState(false);
  return (
    <>
      <Bars rows={schoolRows(schools, SAMPLE_INTEREST, pitched ? SAMPLE_YOU + SAMPLE_PITCH : SAMPLE_YOU)} />
      {pitched ? (
        <p className="good anim-ws-in">
          +{SAMPLE_PITCH} interest. Past {schools[1]!.school}, up to 2nd.
        </p>
      ) : (
        <Button onClick={() => setPitched(true)}>Pitch</Button>
      )}
    </>
  );
}

function TargetsDemo() {
  const [added, setAdded] = useState(false);
  const names = ['Cade Rollins', 'Marcus Bell', ...(added ? ['Devin Cole', 'Jalen Ross'] : [])];
  return (
    <>
      <ul className="primer-list stack-list">
        {names.map((n, i) => (
          <li key={n} className={i >= 2 ? 'anim-ws-in' : undefined}>
            <span>◉</span> {n}
          </li>
        ))}
      </ul>
      {!added && <Button onClick={() => setAdded(true)}>Add Suggested</Button>}
    </>
  );
}

const SCOUT_SAMPLES = [
  { name: 'Cade Rollins', stars: 4, before: '58–72', after: '59–63', grade: 'C+', verdict: 'Overrated' },
  { name: 'Marcus Bell', stars: 2, before: '45–60', after: '56–60', grade: 'B+', verdict: 'Sleeper' },
];

function ScoutDemo() {
  const [seen, setSeen] = useState<string[]>([]);
  return (
    <ul className="primer-list stack-list">
      {SCOUT_SAMPLES.map((s) => {
        const done = seen.includes(s.name);
        return (
          <li key={s.name}>
            <b>{s.name}</b> <Stars count={s.stars} /> <span className="num">{done ? s.after : s.before}</span>
            {done ? (
              <span className="anim-ws-in">
                {s.grade} · <b className={s.verdict === 'Sleeper' ? 'good' : 'bad'}>{s.verdict}</b>
              </span>
            ) : (
              <Button size="sm" onClick={() => setSeen((x) => [...x, s.name])}>
                Scout
              </Button>
            )}
          </li>
        );
      })}
    </ul>
  );
}

function WeeksDemo({ schools }: { schools: SampleSchool[] }) {
  const still = prefersReducedMotion();
  const [at, setAt] = useState(still ? SAMPLE_WEEKS.length - 1 : 0);
  useEffect(() => {
    if (at >= SAMPLE_WEEKS.length - 1) return;
    const timer = setTimeout(() => setAt((n) => n + 1), at === 0 ? 700 : 1000);
    return () => clearTimeout(timer);
  }, [at]);
  const w = SAMPLE_WEEKS[at]!;
  return (
    <>
      <span className="eyebrow">Week {at + 1}</span>
      <Bars rows={schoolRows(schools, w.slice(0, 3), w[3]!)} />
      {at === SAMPLE_WEEKS.length - 1 && <span className="primer-lock anim-signee-stamp lock">Locked</span>}
    </>
  );
}

// A line of the three sample schools with "You" at a given place.
function sampleLine(ahead: SampleSchool[], out: number, next: SampleSchool | null) {
  return { place: ahead.length + 1, out, ahead: ahead.map((s) => ({ ...s })), next };
}

function SignDemo({ schools }: { schools: SampleSchool[] }) {
  const [choice, setChoice] = useState<'sign' | 'pass' | null>(null);
  if (choice === 'sign')
    return (
      <div className="signee-card anim-ws-in">
        <PositionTag pos={SAMPLE_RECRUIT.position} /> <Stars count={SAMPLE_RECRUIT.stars} />
        <b>{SAMPLE_RECRUIT.name}</b>
        <span className="faint">#{SAMPLE_RECRUIT.rank} nationally</span>
        <span className="signee-stamp anim-signee-stamp">Signed</span>
      </div>
    );
  if (choice === 'pass')
    return (
      <p className="anim-ws-in">
        Signs with {schools[2]!.school} <span className="faint">You passed</span>
      </p>
    );
  return (
    <div className="empty-actions">
      <Button variant="primary" onClick={() => setChoice('sign')}>
        Sign
      </Button>
      <Button onClick={() => setChoice('pass')}>Pass</Button>
    </div>
  );
}

function illustration(kind: 'recruiting' | 'signing', step: number, s: SampleSchool[]): ReactNode {
  if (s.length < 3) return null;
  const [a, b, c] = s as [SampleSchool, SampleSchool, SampleSchool];
  if (kind === 'recruiting') {
    switch (step) {
      case 0:
        return <Bars rows={schoolRows(s, SAMPLE_INTEREST, SAMPLE_YOU)} />;
      case 1:
        return <PitchDemo schools={s} />;
      case 2:
        return <TargetsDemo />;
      case 3:
        return <ScoutDemo />;
      case 4:
        return <WeeksDemo schools={s} />;
      default:
        return (
          <>
            <LineChain line={sampleLine([], 1, b)} previous={sampleLine([a], 0, b)} />
            <p className="anim-ws-in" style={{ '--d': '700ms' } as CSSProperties}>
              {a.school} signs other players and fills up. He falls to the next school on his list: you.
            </p>
          </>
        );
    }
  }
  switch (step) {
    case 0:
      return <LineChain line={sampleLine([a, b], 0, c)} youOpen={2} />;
    case 1:
      return (
        <>
          <LineChain line={sampleLine([a], 1, c)} previous={sampleLine([a, b], 0, c)} />
          <p className="anim-ws-in">{b.school} fills its roster. Out.</p>
        </>
      );
    case 2:
      return (
        <>
          <LineChain line={sampleLine([], 2, c)} previous={sampleLine([a], 1, c)} />
          <p className="anim-ws-in">{a.school} passes. You're first in line.</p>
        </>
      );
    case 3:
      return <SignDemo schools={s} />;
    default:
      return <LineChain line={sampleLine([], 2, c)} />;
  }
}

export function Primer({
  kind,
  week,
  programId,
  conference,
  onClose,
}: {
  kind: 'recruiting' | 'signing';
  week: number;
  programId: number;
  conference: string | null;
  onClose: () => void;
}) {
  const steps = kind === 'recruiting' ? RECRUITING_STEPS : SIGNING_STEPS;
  const label = kind === 'recruiting' ? 'How recruiting works' : 'How Signing Day works';
  const doneLabel = kind === 'recruiting' && week === 1 ? 'Start Recruiting' : 'Done';
  const [step, setStep] = useState(0);
  const programs = useViewData(commandClient.listPrograms, []);
  const schools = sampleSchools(programs.data ?? [], programId, conference);
  const last = step === steps.length - 1;
  const latest = useRef({ step, last, onClose });
  latest.current = { step, last, onClose };

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (document.activeElement instanceof HTMLButtonElement || e.repeat || e.altKey || e.ctrlKey || e.metaKey) return;
      const s = latest.current;
      if (e.key === 'Enter' || e.key === 'ArrowRight') {
        e.preventDefault();
        if (s.last) s.onClose();
        else setStep(s.step + 1);
      } else if (e.key === 'ArrowLeft' && s.step > 0) {
        e.preventDefault();
        setStep(s.step - 1);
      }
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, []);

  const current = steps[step]!;
  const withCard = kind === 'recruiting' && step !== 2 && step !== 3;
  return (
    <Modal label={label} className="primer" onClose={onClose}>
      <span className="eyebrow">
        {label} · {step + 1}/{steps.length}
      </span>
      <h2>{current.title}</h2>
      <p>{current.text}</p>
      <div className="primer-art" key={step}>
        {withCard && schools.length >= 3 && <SampleCard />}
        {illustration(kind, step, schools)}
      </div>
      <footer className="modal-foot">
        <span className="primer-dots" aria-hidden="true">
          {steps.map((_, i) => (
            <span key={i} className={i === step ? 'pip on' : 'pip'} />
          ))}
        </span>
        {step > 0 && <Button onClick={() => setStep(step - 1)}>Back</Button>}
        <Button variant="primary" onClick={() => (last ? onClose() : setStep(step + 1))}>
          {last ? doneLabel : 'Next'}
        </Button>
      </footer>
    </Modal>
  );
}
