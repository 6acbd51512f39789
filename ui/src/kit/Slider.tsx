// A value on a track with step buttons that repeat while held, a marker of the saved value and
// labelled marks.
import { useEffect, useRef, type CSSProperties, type ReactNode } from 'react';

import { Icon } from './Icon.tsx';

export const HOLD_FIRST_MS = 400;
export const HOLD_REPEAT_MS = 70;

export interface SliderProps {
  label: string;
  value: number;
  min: number;
  max: number;
  step: number;
  onChange: (value: number) => void;
  format?: (value: number) => string;
  saved?: number;
  marks?: ReadonlyArray<{ at: number; label: string }>;
  disabled?: boolean;
  sub?: ReactNode;
}

// The track's thumb travels 10 px in from each end.
export function trackPosition(value: number, min: number, max: number): string {
  const f = (value - min) / Math.max(1, max - min);
  return `calc(10px + (100% - 20px) * ${f})`;
}

export function Slider({ label, value, min, max, step, onChange, format = String, saved, marks, disabled, sub }: SliderProps) {
  // The latest value and handler, read by the repeat timer between renders.
  const live = useRef({ value, onChange, min, max });
  live.current = { value, onChange, min, max };
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const stop = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  };
  useEffect(() => stop, []);
  useEffect(() => {
    if (disabled) stop();
  }, [disabled]);

  const stepBy = (delta: number): number => {
    const { value: v, onChange: change, min: lo, max: hi } = live.current;
    const next = Math.min(hi, Math.max(lo, v + delta));
    if (next !== v) {
      live.current.value = next;
      change(next);
    }
    return next;
  };

  const hold = (delta: number) => {
    stop();
    const next = stepBy(delta);
    const repeat = (wait: number) => {
      timer.current = setTimeout(() => {
        const v = stepBy(delta);
        if (v > live.current.min && v < live.current.max) repeat(HOLD_REPEAT_MS);
        else timer.current = null;
      }, wait);
    };
    if (next > min && next < max) repeat(HOLD_FIRST_MS);
  };

  const lower = label.toLowerCase();
  const fill = (value - min) / Math.max(1, max - min);
  const stepButton = (sign: 1 | -1) => {
    const one = format(step);
    const four = format(4 * step);
    const atEnd = sign < 0 ? value <= min : value >= max;
    return (
      <button
        type="button"
        className="slider-step"
        aria-label={`${sign < 0 ? 'Less' : 'More'} ${lower}`}
        title={sign < 0 ? `\u2212${one} · Shift \u2212${four}` : `+${one} · Shift +${four}`}
        disabled={atEnd}
        onPointerDown={(e) => {
          if (e.button !== 0) return;
          e.preventDefault();
          e.currentTarget.setPointerCapture?.(e.pointerId);
          hold(sign * step * (e.shiftKey ? 4 : 1));
        }}
        onPointerUp={stop}
        onPointerCancel={stop}
        onLostPointerCapture={stop}
        onKeyDown={(e) => {
          if (e.key === 'Enter' || e.key === ' ') {
            e.preventDefault();
            if (!e.repeat) stepBy(sign * step * (e.shiftKey ? 4 : 1));
          }
        }}
      >
        <Icon name={sign < 0 ? 'minus' : 'plus'} size={14} />
      </button>
    );
  };

  return (
    <div className={disabled ? 'slider disabled' : 'slider'}>
      <div className="slider-head">
        <span className="eyebrow">{label}</span>
        <span className="slider-value num">{format(value)}</span>
      </div>
      <div className="slider-body">
        {!disabled && stepButton(-1)}
        <div className="slider-track" style={{ '--fill': `${fill * 100}%` } as CSSProperties}>
          <div className="slider-bar" />
          {saved !== undefined && saved !== value && (
            <span className="slider-saved" title={`Now ${format(saved)}`} style={{ left: trackPosition(saved, min, max) }} />
          )}
          <input
            type="range"
            aria-label={label}
            aria-valuetext={format(value)}
            min={min}
            max={max}
            step={step}
            value={value}
            disabled={disabled}
            onChange={(e) => {
              const next = Number(e.target.value);
              if (next !== value) onChange(next);
            }}
          />
        </div>
        {!disabled && stepButton(1)}
      </div>
      {marks && marks.length > 0 && (
        <div className="slider-marks">
          {marks.map((m) => (
            <span key={m.at} className="slider-mark" style={{ left: trackPosition(m.at, min, max) }}>
              {m.label}
            </span>
          ))}
        </div>
      )}
      {sub && <div className="slider-sub">{sub}</div>}
    </div>
  );
}
