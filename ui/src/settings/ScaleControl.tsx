// The UI-scale buttons, following the scale wherever it is changed.
import { useEffect, useState } from 'react';

import { UI_SCALE_EVENT } from '../kit/index.ts';
import { readUiScale, setUiScale, steppedScale, UI_SCALES } from './preferences.ts';

export function useUiScale(): number {
  const [scale, setScale] = useState(readUiScale);
  useEffect(() => {
    const update = () => setScale(readUiScale());
    window.addEventListener(UI_SCALE_EVENT, update);
    return () => window.removeEventListener(UI_SCALE_EVENT, update);
  }, []);
  return scale;
}

export function ScaleControl({ compact }: { compact?: boolean }) {
  const scale = useUiScale();
  const percent = Math.round(scale * 100);
  return (
    <div className="scale-control" role="group" aria-label="UI scale" title={`UI scale ${percent}% · Ctrl+0 resets`}>
      <button type="button" aria-label="Smaller" disabled={scale === UI_SCALES[0]} onClick={() => setUiScale(steppedScale(scale, -1))}>
        A−
      </button>
      {!compact && (
        <button type="button" className="scale-percent" title="Reset (Ctrl+0)" onClick={() => setUiScale(1)}>
          {percent}%
        </button>
      )}
      <button
        type="button"
        aria-label="Larger"
        disabled={scale === UI_SCALES[UI_SCALES.length - 1]}
        onClick={() => setUiScale(steppedScale(scale, 1))}
      >
        A+
      </button>
    </div>
  );
}
