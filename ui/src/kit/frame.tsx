// The page frame: navigation on the left or on top, the body with its wash and detail pane, the
// school block, the year's cycle, and page headers.
import { useEffect, useState, type CSSProperties, type ReactNode } from 'react';

import { phaseLabel } from './labels.ts';
import { ConferenceLink } from './schools.tsx';
import { teamColorVars, type SchoolColors } from './team-colors.ts';
import { NAVIGATION_EVENT, NAVIGATION_KEY, readNavigationPosition, type NavigationPosition } from './zoom.ts';

// Follows the navigation position as the settings change it, here or in another window.
export function useNavigationPosition(): NavigationPosition {
  const [position, setPosition] = useState(readNavigationPosition);
  useEffect(() => {
    const update = () => setPosition(readNavigationPosition());
    const onStorage = (e: StorageEvent) => {
      if (e.key === null || e.key === NAVIGATION_KEY) update();
    };
    window.addEventListener(NAVIGATION_EVENT, update);
    window.addEventListener('storage', onStorage);
    return () => {
      window.removeEventListener(NAVIGATION_EVENT, update);
      window.removeEventListener('storage', onStorage);
    };
  }, []);
  return position;
}

export function Frame({ sidebar, children }: { sidebar: ReactNode; children: ReactNode }) {
  const position = useNavigationPosition();
  return (
    <div className={`frame nav-${position}`}>
      {sidebar}
      {children}
    </div>
  );
}

export function FrameBody({ children, detail, school }: { children: ReactNode; detail?: ReactNode; school?: SchoolColors | null }) {
  const style = school ? ({ '--wash': teamColorVars(school.primary, school.secondary)['--team'] } as CSSProperties) : undefined;
  return (
    <div className={detail ? 'frame-body with-detail' : 'frame-body'} style={style}>
      {children}
      {detail}
    </div>
  );
}

export function Sidebar({ children }: { children: ReactNode }) {
  return <aside className="sidebar">{children}</aside>;
}

// A school whose longest word would not fit the block at full size is set smaller, so that
// ordinary long names stay whole; only a name longer than the block itself is broken.
const LONG_WORD = 9;
const longestWord = (text: string) => Math.max(0, ...text.split(/\s+/).map((w) => w.length));

export function TeamBlock({ conference, school, nickname }: { conference: string; school: string; nickname: string }) {
  return (
    <div className="team-block">
      <span className="conf">
        <ConferenceLink conference={conference} />
      </span>
      <span className={longestWord(school) > LONG_WORD ? 'school long' : 'school'} title={school}>
        {school}
      </span>
      <span className="sizer" aria-hidden="true">
        Peachtree Institute of Technology
      </span>
      <span className="nickname">{nickname}</span>
    </div>
  );
}

export function CycleTracker({ phases, current, year }: { phases: readonly string[]; current: string; year: number }) {
  const at = phases.indexOf(current);
  const state = (i: number) => (i < at ? 'done' : i === at ? 'current' : '');
  return (
    <section className="section cycle-block">
      <span className="label">{year} cycle</span>
      <div className="cycle-compact">
        <div className="cycle-line">
          <b>{phaseLabel(current)}</b>
          <span className="num">
            {at + 1}/{phases.length}
          </span>
        </div>
        <div className="marks">
          {phases.map((p, i) => (
            <span key={p} className={`mark ${state(i)}`.trim()} title={phaseLabel(p)} />
          ))}
        </div>
      </div>
      <ol className="cycle">
        {phases.map((p, i) => (
          <li key={p} className={state(i) || undefined} aria-current={i === at ? 'step' : undefined}>
            <span className="dot" />
            {phaseLabel(p)}
          </li>
        ))}
      </ol>
    </section>
  );
}

export function PageHeader({
  eyebrow,
  title,
  school,
  nickname,
  children,
}: {
  eyebrow?: ReactNode;
  title: ReactNode;
  school?: SchoolColors | null;
  nickname?: ReactNode;
  children?: ReactNode;
}) {
  const style = school ? teamColorVars(school.primary, school.secondary) : undefined;
  return (
    <header className="page-header">
      <div className={school ? 'page-header-text school-band' : 'page-header-text'} style={style}>
        {eyebrow !== undefined && <span className="eyebrow">{eyebrow}</span>}
        <h1 className="display">{title}</h1>
        {school && nickname !== undefined && <span className="nickname">{nickname}</span>}
      </div>
      {children !== undefined && <div className="page-header-actions">{children}</div>}
    </header>
  );
}
