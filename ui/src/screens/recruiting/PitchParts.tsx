// The pieces of the pitch dialog: a card of the hand, the budget meter and the result panel.
import type { CSSProperties } from 'react';

import type { CardRange, Pitch, PitchCard as Card } from '../../api/index.ts';
import { formatOrdinal, SchoolDot } from '../../kit/index.ts';
import {
  budgetCells,
  bustChance,
  bustLabel,
  cardName,
  climbText,
  finalGain,
  forecastText,
  ladderWindow,
  rangeText,
  type Projection,
} from './pitch-model.ts';
import { useCountUp } from './useCountUp.ts';

export function PitchCardButton({
  card,
  index,
  left,
  disabled,
  onPlay,
  onPreview,
}: {
  card: Card;
  index: number;
  left: number;
  disabled: boolean;
  onPlay: () => void;
  onPreview: (on: boolean) => void;
}) {
  const chance = bustChance(left, card.cost);
  const bust = bustLabel(chance);
  return (
    <button
      type="button"
      className={`pitch-card tx-pitch-card ${bust.tone}`}
      disabled={disabled}
      onClick={onPlay}
      onMouseEnter={() => onPreview(true)}
      onMouseLeave={() => onPreview(false)}
      onFocus={() => onPreview(true)}
      onBlur={() => onPreview(false)}
    >
      <span className="kbd">{index + 1}</span>
      <span className="pc-name">{cardName(card)}</span>
      <span className="pc-effect num good">+{rangeText(card.effect)}</span>
      <span className="pc-cost num">{rangeText(card.cost)}</span>
      <span className="pc-bust">
        <span className="pc-bust-bar">
          <span style={{ width: `${Math.round(chance * 100)}%` }} />
        </span>
        <span className="pc-bust-label">{bust.text}</span>
      </span>
    </button>
  );
}

export function PitchBudgetMeter({ pitch, preview }: { pitch: Pitch; preview: CardRange | null }) {
  const cells = budgetCells(pitch, preview);
  const forecast = preview ? forecastText(pitch.remaining, preview) : null;
  return (
    <div className="pitch-budget">
      <div className="pitch-budget-head">
        <span className="eyebrow">Budget</span>
        <span className="num">
          <b>{Math.max(0, pitch.remaining)}</b> / {pitch.budget}
          {forecast && (
            <>
              {' → '}
              <span className={forecast.bad ? 'bad forecast' : 'forecast'}>{forecast.text}</span>
            </>
          )}
        </span>
      </div>
      <div
        className="pitch-cells"
        role="meter"
        aria-label="Pitch budget"
        aria-valuemin={0}
        aria-valuemax={pitch.budget}
        aria-valuenow={pitch.remaining}
      >
        {cells.map((c, i) => (
          <span key={i} className={`pitch-cell ${c}${c === 'spent just' ? ' anim-cell-burn' : ''}`} />
        ))}
      </div>
    </div>
  );
}

export function PitchResult({ pitch, projection, startRank }: { pitch: Pitch; projection: Projection | null; startRank: number }) {
  const busted = pitch.status === 'busted';
  const gain = busted ? pitch.gained : finalGain(pitch);
  const shown = useCountUp(gain, 700, { from: 0 });
  if (busted) {
    return (
      <div className="pitch-result busted">
        <span className="pitch-stamp anim-stamp-slam">Busted</span>
        <p className="bad">
          <span className="num">+{shown}</span> lost{startRank <= 10 ? ` · holds ${formatOrdinal(startRank)}` : ''}
        </p>
      </div>
    );
  }
  const climb = projection ? climbText(projection, startRank) : null;
  const ladder = projection ? ladderWindow(projection) : [];
  return (
    <div className="pitch-result">
      <span className="pitch-stamp anim-stamp">+{shown}</span>
      <span className="eyebrow">{pitch.status === 'exhausted' ? 'Budget spent' : 'Interest'}</span>
      {climb && (
        <p className="pitch-climb anim-last-in climb">
          {climb.text}
          {climb.up !== null && <span className="good"> ▲{climb.up}</span>}
        </p>
      )}
      {ladder.length > 0 && (
        <ol className="pitch-ladder">
          {ladder.map((r) => (
            <li
              key={`${r.place}-${r.school}`}
              className={['anim-ladder-move', r.you ? 'you' : '', r.passed ? 'passed' : ''].filter(Boolean).join(' ')}
              style={{ '--from': r.you ? projection!.passed : r.passed ? -1 : 0 } as CSSProperties}
            >
              <span className="num place">{r.place}</span>
              {r.program_id !== null && !r.you ? <SchoolDot id={r.program_id} /> : <span className="you-dot" />}
              <span className="ladder-school">{r.school}</span>
              <span className="num">{r.total}</span>
            </li>
          ))}
        </ol>
      )}
    </div>
  );
}
