// A number that counts from where it stood to a new target over a given time, on animation
// frames, or jumps there at once under reduced motion.
import { useEffect, useRef, useState } from 'react';

import { prefersReducedMotion } from '../../kit/index.ts';
import { countUpValue } from './pitch-model.ts';

export function useCountUp(target: number, duration: number, options: { from?: number; delay?: number; skip?: boolean } = {}): number {
  const { from, delay = 0, skip = false } = options;
  const [shown, setShown] = useState(from ?? target);
  const current = useRef(shown);
  current.current = shown;

  useEffect(() => {
    if (skip || prefersReducedMotion()) {
      setShown(target);
      return;
    }
    const start = current.current;
    if (start === target) return;
    let frame = 0;
    let began: number | null = null;
    const timer = setTimeout(() => {
      const tick = (now: number) => {
        began ??= now;
        const v = countUpValue(start, target, now - began, duration);
        setShown(v);
        if (v !== target) frame = requestAnimationFrame(tick);
      };
      frame = requestAnimationFrame(tick);
    }, delay);
    return () => {
      clearTimeout(timer);
      cancelAnimationFrame(frame);
    };
  }, [target, duration, delay, skip]);

  return shown;
}
