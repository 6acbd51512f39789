// What a signing wave brought, staged one part after another: the user's signees, the class
// rank, the lines that moved him forward, those he lost, and the signings around the nation.
import { useEffect, useRef, useState, type CSSProperties } from 'react';

import type { RecruitRow, SigningReport } from '../../api/index.ts';
import { Button, formatOrdinal, GradeBadge, Modal, PositionTag, prefersReducedMotion, Rating, SchoolSwatch, Section, Stars } from '../../kit/index.ts';
import { LineChain } from './LineChain.tsx';
import { classMove, resultsEyebrow, resultsHeading, resultsTiming } from './signing-model.ts';
import { useCountUp } from './useCountUp.ts';

const at = (ms: number) => ({ '--d': `${Math.round(ms)}ms` }) as CSSProperties;

function splitName(name: string): [string, string] {
  const space = name.indexOf(' ');
  return space < 0 ? [name, ''] : [name.slice(0, space), name.slice(space + 1)];
}

function ClassBlock({ report, delay, skip }: { report: SigningReport; delay: number; skip: boolean }) {
  const before = report.class_before;
  const after = report.class_after;
  const fromRank = before.points > 0 && before.rank !== after.rank ? before.rank : after.rank;
  const rank = useCountUp(after.rank, 800, { from: fromRank, delay, skip });
  const points = useCountUp(after.points, 800, { from: before.points, delay, skip });
  const move = classMove(before, after);
  return (
    <div className="ws-class anim-ws-in" style={at(delay)}>
      <span className="eyebrow">Class rank</span>
      <span className="ws-class-rank num">{formatOrdinal(rank)}</span>
      <span className="num">{points} pts</span>
      {move && <span className={move.up ? 'good' : 'bad'}>{move.text}</span>}
    </div>
  );
}

export function SigningResults({ report, rows, onClose }: { report: SigningReport; rows: readonly RecruitRow[]; onClose: () => void }) {
  const [skipped, setSkipped] = useState(() => prefersReducedMotion());
  const byId = new Map(rows.map((r) => [r.id, r]));
  const classShown = report.class_after.points > 0;
  const t = resultsTiming(report, classShown);
  const close = useRef(onClose);
  close.current = onClose;

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (document.activeElement instanceof HTMLButtonElement || e.repeat) return;
      if (e.key === ' ') {
        e.preventDefault();
        setSkipped(true);
      } else if (e.key === 'Enter') {
        e.preventDefault();
        close.current();
      }
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, []);

  return (
    <Modal label="Signing results" className={skipped ? 'wave-show skipped' : 'wave-show'} onClose={onClose}>
      <div className="ws-body" onClick={() => setSkipped(true)}>
        <span className="eyebrow">{resultsEyebrow(report)}</span>
        <h2>{resultsHeading(report)}</h2>
        {report.signed.length > 0 && (
          <div className="signee-grid">
            {report.signed.map((s, i) => {
              const row = byId.get(s.recruit_id);
              const [first, rest] = splitName(s.name);
              const d = t.signees.start + i * t.signees.step;
              return (
                <div key={s.recruit_id} className="signee-card anim-ws-in" style={at(d)}>
                  <span className="signee-tags">
                    <PositionTag pos={s.position} />
                    <Stars count={s.stars} />
                  </span>
                  <span className="signee-first">{first}</span>
                  <b className="signee-name">{rest}</b>
                  {s.national_rank !== null && <span className="faint">#{s.national_rank} nationally</span>}
                  {row && (
                    <span className="signee-est">
                      <Rating value={row.ovr ? [row.ovr.lo, row.ovr.hi] : null} /> <GradeBadge grade={row.potential} />
                    </span>
                  )}
                  <span className="signee-stamp anim-signee-stamp" style={at(d)}>
                    Signed
                  </span>
                </div>
              );
            })}
          </div>
        )}
        {classShown && <ClassBlock report={report} delay={t.classBlock} skip={skipped} />}
        {report.moves.length > 0 && (
          <Section label={<span className="anim-ws-in" style={at(t.moves.start)}>Moving up</span>}>
            {report.moves.map((m, i) => {
              const d = t.moves.start + i * t.moves.step;
              return (
                <div key={m.recruit_id} className="ws-move anim-ws-in" style={at(d)}>
                  <span>
                    <PositionTag pos={m.position} /> {m.name}
                  </span>
                  <Stars count={m.stars} />
                  <LineChain line={m.after} previous={m.before} delay={d + 450} skip={skipped} />
                  <span className={m.after.place === 1 ? 'good anim-ws-in' : 'anim-ws-in'} style={at(d + 900)}>
                    {m.after.place === 1 ? "You're up" : `${formatOrdinal(m.after.place)} in line`}
                  </span>
                </div>
              );
            })}
          </Section>
        )}
        {report.lost.length > 0 && (
          <Section label={<span className="anim-ws-in" style={at(t.lost.start)}>Signed elsewhere</span>}>
            <ul className="ws-list stack-list">
              {report.lost.map((l, i) => (
                <li key={l.recruit_id} className="anim-ws-in" style={at(t.lost.start + i * t.lost.step)}>
                  <PositionTag pos={l.position} /> <span className="name">{l.name}</span> <Stars count={l.stars} />
                  <span className="closest">
                    <SchoolSwatch colors={l.colors} size="sm" /> {l.school}
                  </span>
                  {l.passed && <span className="faint">You passed</span>}
                </li>
              ))}
            </ul>
          </Section>
        )}
        {report.national.length > 0 && (
          <Section label={<span className="anim-ws-in" style={at(t.national.start)}>Around the nation</span>}>
            <ul className="ws-list stack-list national">
              {report.national.map((n, i) => (
                <li
                  key={n.recruit_id}
                  className={report.signed.some((s) => s.recruit_id === n.recruit_id) ? 'me anim-ws-in' : 'anim-ws-in'}
                  style={at(t.national.start + i * t.national.step)}
                >
                  <span className="num faint">{n.national_rank !== null ? `#${n.national_rank}` : ''}</span>
                  <PositionTag pos={n.position} /> <span className="name">{n.name}</span> <Stars count={n.stars} />
                  <span className="closest">
                    <SchoolSwatch colors={n.colors} size="sm" /> {n.school}
                  </span>
                </li>
              ))}
            </ul>
          </Section>
        )}
      </div>
      <footer className="modal-foot">
        <span className="faint">{report.done ? 'Board cleared. Walk-ons fill open spots.' : skipped ? 'New leads are up.' : 'Space to skip'}</span>
        <Button variant="primary" onClick={onClose}>
          {report.done ? 'Done' : 'Next Wave'}
        </Button>
      </footer>
    </Modal>
  );
}
