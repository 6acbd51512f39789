// A recruit's line on Signing Day as a chain of chips: those who went out, each school ahead in
// its colours with its open spots, "You", and the school behind. Given a previous line, the chain
// shows it first and then moves to the new one.
import { useEffect, useState, type CSSProperties, type ReactNode } from 'react';

import type { RecruitStanding } from '../../api/index.ts';
import { prefersReducedMotion } from '../../kit/index.ts';
import { chainChange, chainItems, type ChainItem } from './signing-model.ts';

const chip = (colors: { primary: string }) => ({ '--chip': colors.primary }) as CSSProperties;

function Chip({ item, change, youOpen }: { item: ChainItem; change: ReturnType<typeof chainChange> | null; youOpen?: number }) {
  switch (item.kind) {
    case 'out':
      return (
        <span className={change?.bumped ? 'lc-out anim-lc-bump' : 'lc-out'} title="Passed on him or filled up">
          {item.count} out
        </span>
      );
    case 'school': {
      const entering = change?.entering.includes(item.school.school);
      return (
        <span className={entering ? 'lc-chip anim-lc-enter' : 'lc-chip'} style={chip(item.school.colors)} title={`${item.school.school} · ${item.school.open} open`}>
          {item.school.school} <span className="faint num">{item.school.open}</span>
        </span>
      );
    }
    case 'more':
      return <span className="lc-more">+{item.count}</span>;
    case 'you':
      return (
        <span className={['lc-chip you', item.leading ? 'leading' : '', item.leading && change && change.leaving.length > 0 ? 'anim-lc-you-up' : ''].filter(Boolean).join(' ')}>
          You
          {youOpen !== undefined && <span className="faint num"> {youOpen}</span>}
        </span>
      );
    case 'next':
      return (
        <span className="lc-chip lc-next" style={chip(item.school.colors)} title={item.title}>
          {item.school.school}
          {youOpen !== undefined && <span className="faint num"> {item.school.open}</span>}
        </span>
      );
  }
}

export function LineChain({
  line,
  previous,
  delay = 600,
  skip = false,
  tail = true,
  maxAhead,
  youOpen,
}: {
  line: RecruitStanding;
  previous?: RecruitStanding | null;
  delay?: number;
  skip?: boolean;
  tail?: boolean;
  maxAhead?: number;
  // The user's own open spots, shown on his chip where a line is explained; the school behind
  // then shows its open spots as well, like every school ahead.
  youOpen?: number;
}) {
  const animated = previous != null && !skip && !prefersReducedMotion();
  const [moved, setMoved] = useState(!animated);
  useEffect(() => {
    if (!animated) {
      setMoved(true);
      return;
    }
    const timer = setTimeout(() => setMoved(true), delay);
    return () => clearTimeout(timer);
  }, [animated, delay]);

  const shown = moved || !previous ? line : previous;
  const change = moved && previous && animated ? chainChange(previous, line) : null;
  const items = chainItems(shown, { tail, maxAhead });
  const leaving = change ? previous!.ahead.filter((a) => change.leaving.includes(a.school)) : [];
  const parts: ReactNode[] = [];
  leaving.forEach((s) =>
    parts.push(
      <span key={`gone-${s.school}`} className="lc-chip anim-lc-leave" style={chip(s.colors)} aria-hidden="true">
        {s.school}
      </span>,
    ),
  );
  items.forEach((item, i) => {
    if (parts.length > 0) parts.push(<span key={`sep-${i}`} className="lc-sep" aria-hidden="true">›</span>);
    parts.push(<Chip key={`${item.kind}-${i}`} item={item} change={change} youOpen={youOpen} />);
  });
  return <span className="line-chain">{parts}</span>;
}
