// The bench's controls while the game runs: the next call, auto play, timeouts, the two
// simulations, playback speed, and the staff's advice.
import { useEffect, useRef } from 'react';

import type { GameDayView, PlayCall } from '../../api/game_day.ts';
import { Button, ConfirmButton, Icon, prefersReducedMotion, SegmentedControl, Toggle } from '../../kit/index.ts';
import { actionText, CALL_LABELS, shownCall, SPEEDS, type Speed } from './game-day-model.ts';

export interface ControlsProps {
  view: GameDayView;
  busy: boolean;
  auto: boolean;
  staging: boolean;
  call: PlayCall;
  speed: Speed;
  pause: boolean;
  status: string;
  onCall: (call: PlayCall) => void;
  onNext: () => void;
  onAuto: (on: boolean) => void;
  onSkip: () => void;
  onTimeout: () => void;
  onSim: (until: 'half' | 'end') => void;
  onSpeed: (speed: Speed) => void;
  onPause: (on: boolean) => void;
  onFollow: () => void;
  onStaff: () => void;
}

export function GameDayControls(p: ControlsProps) {
  const s = p.view.state;
  const locked = p.busy || p.auto || !p.view.started || s.over;
  const timeouts = s.teams[p.view.user_side]!.timeouts;
  const call = shownCall(p.call, s.calls);
  const box = useRef<HTMLDivElement>(null);
  // Auto play stopped: the reason and the staff's advice sit under the court, below the fold of
  // a short window, so the controls are brought into view with them.
  useEffect(() => {
    if (p.status !== '') box.current?.scrollIntoView({ block: 'nearest', behavior: prefersReducedMotion() ? 'auto' : 'smooth' });
  }, [p.status]);
  return (
    <div className="gd-controls" ref={box}>
      <div className="gd-controls-row">
        <SegmentedControl
          label={s.ball === p.view.user_side ? 'Offensive call' : 'Defensive call'}
          size="sm"
          options={s.calls.map((c) => ({ value: c, label: CALL_LABELS[c]?.short ?? c, title: CALL_LABELS[c]?.long }))}
          value={call}
          onChange={p.onCall}
        />
        <Button variant="primary" disabled={p.busy || p.auto} onClick={p.onNext}>
          <Icon name="play" size={14} /> Next Possession
        </Button>
      </div>
      <div className="gd-controls-row">
        <Button disabled={p.busy && !p.auto} onClick={() => p.onAuto(!p.auto)}>
          {p.auto ? 'Pause' : 'Auto Play'}
        </Button>
        {p.staging && (
          <Button variant="quiet" onClick={p.onSkip}>
            Skip
          </Button>
        )}
        <Button disabled={locked || timeouts <= 0} onClick={p.onTimeout}>
          Timeout ({timeouts})
        </Button>
        <ConfirmButton confirm="Sim to the half" disabled={locked} onConfirm={() => p.onSim('half')}>
          Sim Half
        </ConfirmButton>
        <ConfirmButton confirm="Finish this game" disabled={locked} onConfirm={() => p.onSim('end')}>
          Sim to End
        </ConfirmButton>
        <span className="gd-controls-end">
          <SegmentedControl label="Playback speed" size="sm" options={SPEEDS} value={p.speed} onChange={p.onSpeed} />
          <Toggle checked={p.pause} onChange={p.onPause}>
            Pause for decisions
          </Toggle>
        </span>
      </div>
      {p.status !== '' && (
        <p className="gd-status" role="status">
          {p.status}
        </p>
      )}
      {s.advice && (
        <div className="gd-advice">
          <span>Staff: {actionText(s.advice, p.view.players)}</span>
          <Button size="sm" variant="primary" disabled={locked} onClick={p.onFollow}>
            Follow Advice
          </Button>
          <Button size="sm" disabled={locked} onClick={p.onStaff}>
            Staff Possession
          </Button>
        </div>
      )}
    </div>
  );
}
