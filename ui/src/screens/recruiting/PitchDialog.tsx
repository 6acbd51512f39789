// One coach's pitch to one recruit as a short card game: the hand with each card's chance to
// bust, the budget as cells, the interest at stake and where the program would stand if it
// banked now; once the pitch is over, its result. Only a finished pitch can be closed.
import { useEffect, useRef, useState } from 'react';

import type { CardRange, Pitch } from '../../api/index.ts';
import { Button, Modal, prefersReducedMotion } from '../../kit/index.ts';
import { lastPlayText, projectStanding, standingText, type PitchSnapshot } from './pitch-model.ts';
import { PitchBudgetMeter, PitchCardButton, PitchResult } from './PitchParts.tsx';
import { useCountUp } from './useCountUp.ts';

export interface PitchDialogProps {
  pitch: Pitch;
  recruitName: string;
  coachName: string;
  snapshot: PitchSnapshot;
  programId: number;
  busy: boolean;
  onPlay: (card: number | null) => void;
  onClose: () => void;
}

export function PitchDialog({ pitch, recruitName, coachName, snapshot, programId, busy, onPlay, onClose }: PitchDialogProps) {
  const open = pitch.status === 'open';
  const busted = pitch.status === 'busted';
  const [preview, setPreview] = useState<{ index: number; cost: CardRange } | null>(null);
  const projection = projectStanding(snapshot, programId, pitch.gained, busted);
  const standing = standingText(projection, snapshot.rank);
  const stake = useCountUp(pitch.gained, 450);
  const last = pitch.plays[pitch.plays.length - 1];

  // Every play clears the preview; the hand is new.
  const plays = pitch.plays.length;
  useEffect(() => setPreview(null), [plays]);

  const latest = useRef({ open, busy, onPlay, onClose, hand: pitch.hand?.length ?? 0 });
  latest.current = { open, busy, onPlay, onClose, hand: pitch.hand?.length ?? 0 };
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      const s = latest.current;
      if (e.altKey || e.ctrlKey || e.metaKey || e.repeat) return;
      const onButton = document.activeElement instanceof HTMLButtonElement;
      if (!s.open) {
        if (e.key === 'Enter' && !onButton) {
          e.preventDefault();
          s.onClose();
        }
        return;
      }
      if (s.busy) return;
      const n = ['1', '2', '3'].indexOf(e.key);
      if (n >= 0 && n < s.hand) {
        e.preventDefault();
        s.onPlay(n);
      } else if (e.key === 'b' || e.key === 'B') {
        e.preventDefault();
        s.onPlay(null);
      }
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, []);

  const tone = busted ? ' busted anim-shake' : !open ? ' pitch-won' : '';
  return (
    <Modal label={`Pitch to ${recruitName}`} className={`pitch-dialog${tone}`} onClose={() => !open && onClose()}>
      {!open && !prefersReducedMotion() && <span className={busted ? 'anim-flash bust' : 'anim-flash'} aria-hidden="true" />}
      <header className="pitch-head">
        <span className="eyebrow">Pitch · {coachName}</span>
        <h2>{recruitName}</h2>
        {open && (
          <p className="pitch-standing">
            <span className={standing.better ? 'good' : undefined}>{standing.rank}</span>
            {standing.note && <span className="faint"> · {standing.note}</span>}
          </p>
        )}
      </header>
      {(open || busted) && (
        <div className="pitch-stake">
          <span className="eyebrow">{busted ? 'Lost' : 'At stake'}</span>
          <span key={busted ? 'lost' : plays} className={`num stake-value ${busted ? 'anim-stake-drop' : plays > 0 ? 'anim-stake-bump' : ''}`}>
            +{stake}
          </span>
          {open && last && (
            <span key={`f${plays}`} className="anim-float-up good num" aria-hidden="true">
              +{last.effect}
            </span>
          )}
        </div>
      )}
      <PitchBudgetMeter pitch={pitch} preview={open ? (preview?.cost ?? null) : null} />
      {open && pitch.hand ? (
        <div className="pitch-hand" key={plays}>
          <div className="pitch-hand-head" aria-hidden="true">
            <span />
            <span>Card</span>
            <span>Interest</span>
            <span>Cost</span>
            <span>Bust</span>
          </div>
          {pitch.hand.map((card, i) => (
            <PitchCardButton
              key={i}
              card={card}
              index={i}
              left={pitch.remaining}
              disabled={busy}
              onPlay={() => onPlay(i)}
              onPreview={(on) => setPreview((p) => (on ? { index: i, cost: card.cost } : p?.index === i ? null : p))}
            />
          ))}
        </div>
      ) : (
        <PitchResult pitch={pitch} projection={projection} startRank={snapshot.rank} />
      )}
      <footer className="pitch-foot">
        {open ? (
          <>
            <span key={plays} className="pitch-last anim-last-in">
              {lastPlayText(pitch)}
            </span>
            <Button variant="primary" size="lg" disabled={busy} onClick={() => onPlay(null)}>
              {pitch.gained > 0 ? `Bank +${pitch.gained}` : 'End Pitch'} <span className="kbd">B</span>
            </Button>
          </>
        ) : (
          <Button variant="primary" size="lg" onClick={onClose}>
            Done <span className="kbd">↵</span>
          </Button>
        )}
      </footer>
    </Modal>
  );
}
